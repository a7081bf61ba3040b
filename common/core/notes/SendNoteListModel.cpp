/*
 * Backs the note list: a two-column table of note number and customer name, with a check box for
 * each note's 货款已收 flag, read from VIEW_SendNoteHeads as narrowed by a SendNoteFilter. search
 * turns each filter field that is set into one condition and one binding. It reads every row into
 * three local columns and swaps them into the model only after that, inside a reset, so a failing
 * statement leaves the old rows shown. Ticking a box changes only the flag held in memory.
 */
#include "SendNoteListModel.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "notes/MonthRange.h"

SendNoteListModel::SendNoteListModel(QObject *parent) : QAbstractTableModel(parent) {}

void SendNoteListModel::search(DbConnection &db, const SendNoteFilter &filter)
{
    std::optional<MonthRange> dates;
    if (filter.yearMonth) {
        dates = MonthRange::of(filter.yearMonth->first, filter.yearMonth->second);
        // A month that cannot be placed selects nothing, so the list is emptied without running a
        // statement.
        if (!dates) {
            clear();
            return;
        }
    }
    // An empty customer ID names no customer: no note was written for one.
    if (filter.custId && filter.custId->isEmpty()) {
        clear();
        return;
    }

    QStringList conditions;
    // A search for all users has no owner condition, and with no filter set the statement has no
    // where clause.
    if (!filter.allUsers)
        conditions.append(IdMatch::condition(db, QStringLiteral("用户ID"), QStringLiteral("userId")));
    if (filter.custId)
        conditions.append(QStringLiteral("客户编号 = :custId"));
    if (dates) {
        conditions.append(QStringLiteral("日期 >= :dateFrom"));
        if (!dates->to.isEmpty())
            conditions.append(QStringLiteral("日期 < :dateTo"));
    }
    if (filter.closed)
        conditions.append(QStringLiteral("货款已收 = :closed"));
    QString sql = QStringLiteral("select 送货单号, custName, 货款已收 from VIEW_SendNoteHeads");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by 送货单号");

    SqlQuery query(db, sql);
    // The bindings repeat the conditions above one for one; a name bound without its condition in
    // the text would not match the statement.
    if (!filter.allUsers)
        query.bind(QStringLiteral("userId"), filter.userId);
    if (filter.custId)
        query.bind(QStringLiteral("custId"), *filter.custId);
    if (dates) {
        query.bind(QStringLiteral("dateFrom"), dates->from);
        if (!dates->to.isEmpty())
            query.bind(QStringLiteral("dateTo"), dates->to);
    }
    if (filter.closed)
        query.bind(QStringLiteral("closed"), *filter.closed);
    query.exec();

    std::vector<QString> numbers;
    std::vector<QString> customerNames;
    std::vector<bool> checked;
    QSqlQuery &rows = query.query();
    // QSqlQuery::size() is -1 when the driver cannot tell the count beforehand, so space is
    // reserved only for a known positive count.
    if (rows.size() > 0) {
        numbers.reserve(rows.size());
        customerNames.reserve(rows.size());
        checked.reserve(rows.size());
    }
    while (rows.next()) {
        numbers.push_back(rows.value(0).toString());
        customerNames.push_back(rows.value(1).toString());
        checked.push_back(rows.value(2).toInt() != 0);
    }

    beginResetModel();
    // The three columns are swapped in together, so they always have the same length.
    m_numbers.swap(numbers);
    m_customerNames.swap(customerNames);
    m_checked.swap(checked);
    endResetModel();
}

void SendNoteListModel::clear()
{
    beginResetModel();
    m_numbers.clear();
    m_customerNames.clear();
    m_checked.clear();
    endResetModel();
}

QString SendNoteListModel::number(int row) const
{
    // at() throws std::out_of_range for a row outside the list instead of reading past it.
    return m_numbers.at(size_t(row));
}

bool SendNoteListModel::isChecked(int row) const
{
    return m_checked.at(size_t(row));
}

void SendNoteListModel::setChecked(int row, bool checked)
{
    m_checked.at(size_t(row)) = checked;
    const QModelIndex cell = index(row, 0);
    Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole});
}

int SendNoteListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no rows, and the root has one per note.
    return parent.isValid() ? 0 : int(m_numbers.size());
}

int SendNoteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant SendNoteListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end give no data.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const size_t row = size_t(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) // a long name is cut in its column
        return index.column() == 0 ? m_numbers[row] : m_customerNames[row];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked[row] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool SendNoteListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the check box of column 0 may be edited; other roles, columns and rows outside the list
    // are refused.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return false;
    // Any state but Checked, PartiallyChecked included, clears the flag.
    setChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags SendNoteListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant SendNoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Any section other than 0 gets the customer column's title.
    return section == 0 ? tr("送货单号") : tr("客户名称");
}
