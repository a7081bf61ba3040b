/*
 * Fits a prepared SQLite statement to the source and sink interfaces. The source steps a select
 * and turns each value's storage class into a cell; the sink binds one row of cells to an insert
 * with one placeholder per column, steps it and resets it for the next row.
 */
#include "SqliteTable.h"

#include "db/DbError.h"

#include <sqlite3.h>

SqliteTableSource::SqliteTableSource(sqlite3 *db, const QString &select) : m_select(db, select) {}

bool SqliteTableSource::next()
{
    return m_select.next();
}

ExchangeCell SqliteTableSource::cell(int column) const
{
    sqlite3_stmt *statement = m_select.handle();
    // Goes by the value's storage class, not the column's declared type, so a text column holding
    // a number gives an integer cell.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return {ExchangeCell::Integer, sqlite3_column_int64(statement, column)};
    case SQLITE_FLOAT:
        return {ExchangeCell::Real, 0, sqlite3_column_double(statement, column)};
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        // The byte count is taken after the text, so it measures that UTF-8 form without the
        // terminator.
        return ExchangeCell::ofText(text, sqlite3_column_bytes(statement, column));
    }
    case SQLITE_BLOB:
        // Only the type is carried; a blob's bytes are not read.
        return {ExchangeCell::Blob};
    default:
        return {};
    }
}

namespace {

// 3 gives "?, ?, ?".
QString placeholders(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return text;
}

} // namespace

SqliteTableSink::SqliteTableSink(sqlite3 *db, const QString &table, const QString &columns, int columnCount)
    : m_insert(db, QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns +
                       QStringLiteral(") values (") + placeholders(columnCount) + QLatin1Char(')')),
      m_columnCount(columnCount)
{
}

void SqliteTableSink::row(const ExchangeCell *cells)
{
    sqlite3_stmt *statement = m_insert.handle();
    for (int column = 0; column < m_columnCount; ++column) {
        const ExchangeCell &cell = cells[column];
        const int place = column + 1;
        switch (cell.type) {
        case ExchangeCell::Integer:
            sqlite3_bind_int64(statement, place, cell.integer);
            break;
        case ExchangeCell::Real:
            sqlite3_bind_double(statement, place, cell.real);
            break;
        case ExchangeCell::Text:
            // SQLITE_STATIC makes SQLite use the caller's bytes without copying, so the cell text
            // must stay valid until the step below, which it does within this call.
            sqlite3_bind_text(statement, place, cell.text, cell.size, SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_null(statement, place);
        }
    }
    if (sqlite3_step(statement) != SQLITE_DONE)
        m_insert.fail();
    // Resetting lets the same statement run again with the next row's bindings.
    sqlite3_reset(statement);
}
