#include "MemoryRowSet.h"

MemoryRowSet::MemoryRowSet(const QStringList &fields, const QList<QVariantList> &rows)
    : m_fields(fields), m_rows(rows)
{
}

void MemoryRowSet::addRow(const QVariantList &row)
{
    m_rows.append(row);
}

int MemoryRowSet::rowCount() const
{
    return int(m_rows.size());
}

QVariant MemoryRowSet::value(int row, const QString &field) const
{
    // Field names match without regard to case, as the database's column names do.
    qsizetype column = 0;
    while (column < m_fields.size() && m_fields[column].compare(field, Qt::CaseInsensitive) != 0)
        ++column;
    if (row < 0 || row >= m_rows.size() || column >= m_rows[row].size())
        return {};
    return m_rows[row][column];
}
