/*
 * Table model for the monthly takings grid. setRows swaps in the rows, year and month inside one
 * model reset. data() formats each cell through text(), and headerData() gives the translated
 * column titles.
 */
#include "MonthlyTakingsModel.h"

#include "util/AmountSum.h"

namespace {

// Formats one amount by adding it to an empty AmountSum and taking its plain text.
QString amountText(double amount)
{
    AmountSum sum;
    sum.add(amount);
    return sum.plainText();
}

} // namespace

MonthlyTakingsModel::MonthlyTakingsModel(QObject *parent) : QAbstractTableModel(parent) {}

void MonthlyTakingsModel::setRows(QList<MonthlyTakings::Row> rows, qint32 year, qint32 month)
{
    // The reset tells attached views to drop the old rows and query again. The year and month
    // change inside it because the Year and Month columns read them.
    beginResetModel();
    m_rows = std::move(rows);
    m_year = year;
    m_month = month;
    endResetModel();
}

int MonthlyTakingsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent gets zero rows, which keeps the model a flat table.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MonthlyTakingsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString MonthlyTakingsModel::text(const MonthlyTakings::Row &row, int column) const
{
    switch (column) {
    case CustName:
        return row.custName;
    case CustId:
        return row.custId;
    case Received:
        return amountText(row.received);
    case Outstanding:
        return amountText(row.outstanding);
    case Currency:
        return row.currency;
    // Year and Month hold the same value on every row, taken from the model rather than from the
    // row.
    case Year:
        return QString::number(m_year);
    case Month:
        return QString::number(m_month);
    default:
        return {};
    }
}

QVariant MonthlyTakingsModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and rows past the end give an empty QVariant.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const bool amount = index.column() == Received || index.column() == Outstanding;
    if (role == Qt::DisplayRole)
        return text(m_rows.at(index.row()), index.column());
    // Only the two amount columns are right-aligned; the others keep the view's default alignment.
    if (role == Qt::TextAlignmentRole && amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant MonthlyTakingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // QT_TR_NOOP only marks the titles for translation; tr() translates them at lookup. The array
    // is indexed by Column.
    static const char *const titles[ColumnCount] = {
        QT_TR_NOOP("客户姓名"), QT_TR_NOOP("客户ID"), QT_TR_NOOP("已收货款"), QT_TR_NOOP("未收货款"),
        QT_TR_NOOP("货币"),     QT_TR_NOOP("年"),     QT_TR_NOOP("月")};
    // Sections outside the columns give an empty QVariant.
    return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}
