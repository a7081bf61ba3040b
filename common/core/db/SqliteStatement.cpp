/*
 * Wraps one SQLite statement, prepared by the constructor and finalized by the destructor. Every
 * failing call becomes a DbError through fail(), which reads the handle's latest message. A run
 * binds, steps with next() until it returns false, and calls reset() before binding again.
 */
#include "SqliteStatement.h"

#include "DbError.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    // On failure the constructor throws, so the destructor does not run; prepare leaves the
    // statement null in that case.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::fail() const
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void SqliteStatement::bindText(int parameter, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when this
    // method returns.
    if (sqlite3_bind_text(m_statement, parameter, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        fail();
}

void SqliteStatement::reset()
{
    // The result of reset is ignored, and reset does not clear bindings, so values bound earlier
    // stay for the next run.
    sqlite3_reset(m_statement);
}

bool SqliteStatement::next()
{
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        // fail() never returns, so this branch needs no return value.
        fail();
    }
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT:
        // The length from sqlite3_column_bytes keeps any embedded NUL characters in the text.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        // SQL NULL gives an invalid QVariant.
        return {};
    }
}
