/*
 * Table model for the receivables-by-age grid. setRows replaces the rows in one model reset, and
 * setTotals turns per-currency totals into rows of the same shape. data() gives text columns as
 * strings and amount columns as numbers or two-decimal text, depending on the role.
 */
#include "ReceivablesAgingModel.h"

namespace {

// The amount as it is added up, in cents: the double nearest to its decimal value.
AmountSum exact(double amount)
{
    AmountSum sum;
    sum.add(amount);
    return sum;
}

} // namespace

ReceivablesAgingModel::ReceivablesAgingModel(QObject *parent) : QAbstractTableModel(parent) {}

void ReceivablesAgingModel::setRows(QList<ReceivablesAging::Row> rows)
{
    // The reset makes attached views discard the old rows and read again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void ReceivablesAgingModel::setTotals(const QList<ReceivablesAging::CurrencyTotal> &totals)
{
    QList<ReceivablesAging::Row> rows;
    for (const ReceivablesAging::CurrencyTotal &total : totals) {
        // A total row has an empty customer id and 合计 in the name column. Its amounts start
        // zeroed, and the loop below fills each bucket from the total's AmountSum value.
        ReceivablesAging::Row row{QString(), tr("合计"), total.currency, {}};
        for (int bucket = 0; bucket < ReceivablesAging::kBuckets; ++bucket)
            row.amounts[bucket] = total.amounts[bucket].value();
        rows.append(row);
    }
    // This replaces every row the model held, including any customer rows.
    setRows(std::move(rows));
}

int ReceivablesAgingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReceivablesAgingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReceivablesAgingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ReceivablesAging::Row &line = m_rows.at(index.row());
    const int column = index.column();
    // The three text columns give the same string for both the display and edit roles; any other
    // role gets nothing.
    if (column < FirstBucket) {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // The nested choice returns the id, the name, or else the currency, which is the last text
        // column.
        return column == CustId ? line.custId : column == CustName ? line.custName : line.currency;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Total uses the row's own total(). A bucket column indexes amounts by column minus
    // FirstBucket, so column 4 reads bucket 1.
    const AmountSum amount = column == Total ? line.total() : exact(line.amounts[column - FirstBucket]);
    if (role == Qt::EditRole)
        return amount.value();
    if (role == Qt::DisplayRole)
        return QString::number(amount.value(), 'f', 2);
    return {};
}

QVariant ReceivablesAgingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case CustId:
        return tr("客户ID");
    case CustName:
        return tr("客户姓名");
    case Currency:
        return tr("货币");
    case Total:
        return tr("合计");
    default:
        // The bucket columns take their titles from ReceivablesAging::bucketTitle, counted from
        // FirstBucket.
        return ReceivablesAging::bucketTitle(section - FirstBucket);
    }
}
