#pragma once

#include "TableSink.h"
#include "TableSource.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement on an SQLite handle, finalised with the object. Errors throw DbError with
// SQLite's message.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    sqlite3_stmt *handle() const { return m_statement; }
    [[noreturn]] void fail() const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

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
