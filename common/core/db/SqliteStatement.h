#pragma once

#include <QString>
#include <QVariant>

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

    // Binds a text to the parameter (counted from 1) for the next run; reset() first after a run.
    void bindText(int parameter, const QString &text);
    void reset();
    // Steps to the next row: false when there is none.
    bool next();
    // A column of the current row as Qt's SQLite driver gives it: integer, real, text, blob or null.
    QVariant value(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};
