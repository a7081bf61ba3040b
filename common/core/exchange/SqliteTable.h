#pragma once

#include "TableSink.h"
#include "TableSource.h"
#include "db/SqliteStatement.h"

#include <QString>

// Reads the rows of a query, values taken as SQLite holds them.
class SqliteTableSource : public TableSource
{
public:
    SqliteTableSource(sqlite3 *db, const QString &select);

    bool next() override;
    ExchangeCell cell(int column) const override;

private:
    SqliteStatement m_select;
};

// Inserts rows through one prepared statement, reused for every row.
class SqliteTableSink : public TableSink
{
public:
    SqliteTableSink(sqlite3 *db, const QString &table, const QString &columns, int columnCount);

    void row(const ExchangeCell *cells) override;
    void finish() override {}

private:
    SqliteStatement m_insert;
    int m_columnCount;
};
