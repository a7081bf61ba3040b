#pragma once

#include "ReportRowSet.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>

// The rows of an executed query, read in one go so that the row count is known before the report runs.
// Header only: the report layer itself needs no Qt Sql; a print library that reads the database links it.
class SqlRowSet : public ReportRowSet
{
public:
    explicit SqlRowSet(QSqlQuery &query)
    {
        while (query.next())
            m_records.append(query.record());
    }

    int rowCount() const override { return int(m_records.size()); }
    // QSqlRecord matches field names without regard to case.
    QVariant value(int row, const QString &field) const override
    {
        if (row < 0 || row >= m_records.size())
            return {};
        return m_records[row].value(field);
    }

private:
    QList<QSqlRecord> m_records;
};
