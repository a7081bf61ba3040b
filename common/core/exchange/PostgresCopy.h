#pragma once

#include "TableSink.h"
#include "TableSource.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

struct LibPq;
struct pg_conn;

// COPY in PostgreSQL's text format through libpq, on the connection under Qt's driver: the bulk path in
// both directions. Errors throw DbError with the server's message.

// Reads `copy (…) to stdout`: every value comes as text, null as a null cell.
class PostgresCopySource : public TableSource
{
public:
    PostgresCopySource(pg_conn *connection, const QString &copyTo);
    ~PostgresCopySource() override;

    bool next() override;
    ExchangeCell cell(int column) const override;

private:
    void splitRow(const char *line, int size);

    pg_conn *m_connection;
    const LibPq &m_pq;
    bool m_done = false;
    std::string m_row;                         // the current row, unescaped
    std::vector<std::pair<int, int>> m_fields; // offset and size in m_row; size -1 for null
};

// Writes `copy … from stdin`, sending the rows in large pieces.
class PostgresCopySink : public TableSink
{
public:
    PostgresCopySink(pg_conn *connection, const QString &table, const QString &columns, int columnCount);
    ~PostgresCopySink() override;

    void row(const ExchangeCell *cells) override;
    void finish() override;

private:
    void send();

    pg_conn *m_connection;
    const LibPq &m_pq;
    int m_columnCount;
    QByteArray m_buffer;
    bool m_open = true;
};
