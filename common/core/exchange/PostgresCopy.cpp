/*
 * Moves table rows through PostgreSQL's COPY text format over libpq. The source runs the COPY TO
 * statement at construction, then reads one line per next(), unescaping it into one buffer with an
 * offset and size per field. The sink runs COPY FROM STDIN, escapes each row's cells into a buffer
 * sent in pieces of about 1 MiB, and finish() ends the copy and collects the server's verdict.
 * Each destructor drains or abandons a copy still open, so the connection can take later
 * statements.
 */
#include "PostgresCopy.h"

#include "db/DbError.h"
#include "db/LibPq.h"

#include <charconv>

namespace {

// Both classes keep the returned reference for their lifetime; with libpq absent their
// constructors throw before any COPY starts.
const LibPq &libPq()
{
    const LibPq *pq = LibPq::loaded();
    if (!pq)
        throw DbError(QStringLiteral("libpq is not loaded"));
    return *pq;
}

// Runs a COPY statement and checks that the server went into the expected copy state.
void startCopy(pg_conn *connection, const LibPq &pq, const QString &sql, ExecStatusType expected)
{
    // The message is copied before clear() because its text belongs to the result, and the result
    // is cleared before throwing so it is not leaked.
    PGresult *result = pq.exec(connection, sql.toUtf8().constData());
    const bool started = pq.resultStatus(result) == expected;
    const QString message = QString::fromUtf8(pq.resultErrorMessage(result)).trimmed();
    pq.clear(result);
    if (!started)
        throw DbError(message);
}

// Takes the results that end a COPY; throws with the server's message when it failed.
void endCopy(pg_conn *connection, const LibPq &pq)
{
    QString message;
    // getResult() must be called until it returns null, or the connection stays busy; only the
    // first failure's message is kept.
    while (PGresult *result = pq.getResult(connection)) {
        if (pq.resultStatus(result) != PGRES_COMMAND_OK && message.isEmpty())
            message = QString::fromUtf8(pq.resultErrorMessage(result)).trimmed();
        pq.clear(result);
    }
    if (!message.isEmpty())
        throw DbError(message);
}

// Maps the letter after a backslash to its control character; any other character stands for
// itself, so an escaped backslash gives one backslash.
char unescaped(char c)
{
    switch (c) {
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    default:
        return c;
    }
}

} // namespace

PostgresCopySource::PostgresCopySource(pg_conn *connection, const QString &copyTo)
    : m_connection(connection), m_pq(libPq())
{
    startCopy(m_connection, m_pq, copyTo, PGRES_COPY_OUT);
}

PostgresCopySource::~PostgresCopySource()
{
    // A copy left half-read is drained, so that the connection can take the next statement.
    char *line = nullptr;
    // m_done is set once next() has seen the end, so the drain only runs for a copy stopped early.
    while (!m_done && m_pq.getCopyData(m_connection, &line, 0) > 0)
        m_pq.freemem(line);
    if (!m_done) {
        while (PGresult *result = m_pq.getResult(m_connection))
            m_pq.clear(result);
    }
}

bool PostgresCopySource::next()
{
    char *line = nullptr;
    // getCopyData() gives the row's byte count, -1 at the copy's end and -2 on an error.
    const int size = m_pq.getCopyData(m_connection, &line, 0);
    if (size < 0) {
        m_done = true;
        if (size == -2)
            throw DbError(QString::fromUtf8(m_pq.errorMessage(m_connection)).trimmed());
        endCopy(m_connection, m_pq);
        return false;
    }
    splitRow(line, size);
    m_pq.freemem(line);
    return true;
}

// A row is fields separated by tabs and ended by a newline; "\N" is null and a backslash escapes the
// next character.
void PostgresCopySource::splitRow(const char *line, int size)
{
    // Dropping the trailing newline keeps it out of the last field.
    if (size > 0 && line[size - 1] == '\n')
        --size;
    m_row.clear();
    m_row.reserve(size_t(size));
    m_fields.clear();
    int start = 0;
    bool null = false;
    // Treating i == size as a tab records the last field; "a\tb\\tc\t\\N" gives "a", "b<tab>c" and
    // a null.
    for (int i = 0; i <= size; ++i) {
        if (i == size || line[i] == '\t') {
            m_fields.emplace_back(start, null ? -1 : int(m_row.size()) - start);
            start = int(m_row.size());
            null = false;
        } else if (line[i] == '\\' && i + 1 < size) {
            ++i;
            if (line[i] == 'N')
                null = true;
            else
                m_row.push_back(unescaped(line[i]));
        } else {
            m_row.push_back(line[i]);
        }
    }
}

ExchangeCell PostgresCopySource::cell(int column) const
{
    // at() throws std::out_of_range for a column the row does not have.
    const auto [offset, size] = m_fields.at(size_t(column));
    if (size < 0)
        return {};
    // The text points into m_row, which the next row overwrites.
    return ExchangeCell::ofText(m_row.data() + offset, size);
}

PostgresCopySink::PostgresCopySink(pg_conn *connection, const QString &table, const QString &columns,
                                   int columnCount)
    : m_connection(connection), m_pq(libPq()), m_columnCount(columnCount)
{
    startCopy(m_connection, m_pq,
              QStringLiteral("copy ") + table + QStringLiteral(" (") + columns +
                  QStringLiteral(") from stdin"),
              PGRES_COPY_IN);
    // Reserved to the size at which row() sends, so the buffer is not regrown while filling.
    m_buffer.reserve(1 << 20);
}

PostgresCopySink::~PostgresCopySink()
{
    // m_open is still true when finish() was never reached; a non-null message to putCopyEnd makes
    // the server fail the copy, discarding the rows sent.
    if (m_open) {
        m_pq.putCopyEnd(m_connection, "abandoned");
        while (PGresult *result = m_pq.getResult(m_connection))
            m_pq.clear(result);
    }
}

void PostgresCopySink::row(const ExchangeCell *cells)
{
    for (int column = 0; column < m_columnCount; ++column) {
        if (column > 0)
            m_buffer.append('\t');
        const ExchangeCell &cell = cells[column];
        char number[32];
        switch (cell.type) {
        case ExchangeCell::Integer:
            // 32 bytes hold any 64-bit integer or shortest double text.
            m_buffer.append(number,
                            std::to_chars(number, number + sizeof number, cell.integer).ptr - number);
            break;
        case ExchangeCell::Real:
            // the shortest text that reads back as the same double
            m_buffer.append(number, std::to_chars(number, number + sizeof number, cell.real).ptr - number);
            break;
        case ExchangeCell::Text:
            // Backslash, tab, newline and carriage return are escaped so they cannot end a field
            // or a row.
            for (const char *c = cell.text, *end = cell.text + cell.size; c != end; ++c) {
                switch (*c) {
                case '\\':
                    m_buffer.append("\\\\", 2);
                    break;
                case '\t':
                    m_buffer.append("\\t", 2);
                    break;
                case '\n':
                    m_buffer.append("\\n", 2);
                    break;
                case '\r':
                    m_buffer.append("\\r", 2);
                    break;
                default:
                    m_buffer.append(*c);
                }
            }
            break;
        default:
            // Nulls, and any other cell type such as a blob, are sent as \N.
            m_buffer.append("\\N", 2);
        }
    }
    m_buffer.append('\n');
    // Sends once the buffer reaches 1 MiB, so memory stays bounded on large tables.
    if (m_buffer.size() >= (1 << 20))
        send();
}

void PostgresCopySink::send()
{
    if (m_buffer.isEmpty())
        return;
    // putCopyData() returns 1 when the data was queued; anything else is an error.
    if (m_pq.putCopyData(m_connection, m_buffer.constData(), int(m_buffer.size())) != 1)
        throw DbError(QString::fromUtf8(m_pq.errorMessage(m_connection)).trimmed());
    m_buffer.clear();
}

void PostgresCopySink::finish()
{
    send();
    // Cleared before putCopyEnd so that, even when this throws, the destructor does not end the
    // copy a second time.
    m_open = false;
    if (m_pq.putCopyEnd(m_connection, nullptr) != 1)
        throw DbError(QString::fromUtf8(m_pq.errorMessage(m_connection)).trimmed());
    endCopy(m_connection, m_pq);
}
