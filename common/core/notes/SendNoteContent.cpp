/*
 * Loads a note's goods lines and fees by number in one of two ways. load() prepares SqlQuery
 * statements on each call. On the embedded engine, EmbeddedNoteContentReader keeps two
 * SqliteStatements on the raw handle. Both paths pass their rows to the same readLines and
 * readCharges templates, which order them by id whatever order they arrive in.
 */
#include "SendNoteContent.h"

#include "db/DbConnection.h"
#include "db/SqlQuery.h"
#include "db/SqliteStatement.h"

#include <map>

const char *const SendNoteContent::kLineColumns =
    "id, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注";
const char *const SendNoteContent::kChargeColumns = "id, 费用说明, 金额";

namespace {

// The parameter is put into the text as given: a named ':n' for SqlQuery, a positional '?' for
// SqliteStatement.
QString selectOf(const char *columns, const char *table, const char *numberParameter)
{
    return QStringLiteral("select ") + QString::fromUtf8(columns) + QStringLiteral(" from ") +
           QLatin1String(table) + QStringLiteral(" where 送货单号 = ") + QLatin1String(numberParameter) +
           QStringLiteral(" order by id");
}

} // namespace

SendNoteContent SendNoteContent::load(DbConnection &db, const QString &noteNumber)
{
    SendNoteContent content;
    SqlQuery lines(db, selectOf(kLineColumns, "SendNoteItems", ":n"));
    lines.bind(QStringLiteral("n"), noteNumber);
    lines.exec();
    content.readLines(lines);
    SqlQuery charges(db, selectOf(kChargeColumns, "SendNoteFee", ":n"));
    charges.bind(QStringLiteral("n"), noteNumber);
    charges.exec();
    content.readCharges(charges);
    return content;
}

EmbeddedNoteContentReader::EmbeddedNoteContentReader(DbConnection &db) : m_db(db) {}

EmbeddedNoteContentReader::~EmbeddedNoteContentReader() = default;

SendNoteContent EmbeddedNoteContentReader::load(const QString &noteNumber)
{
    // When the connection reports a different session, the old statements are dropped and both are
    // prepared again on the current handle.
    if (m_preparedSession != m_db.session()) {
        m_lines.reset();
        m_charges.reset();
        m_lines = std::make_unique<SqliteStatement>(
            m_db.sqliteHandle(), selectOf(SendNoteContent::kLineColumns, "SendNoteItems", "?"));
        m_charges = std::make_unique<SqliteStatement>(
            m_db.sqliteHandle(), selectOf(SendNoteContent::kChargeColumns, "SendNoteFee", "?"));
        m_preparedSession = m_db.session();
    }
    // each statement is reset once read, so that none stays open within the caller's transaction
    SendNoteContent content;
    // Index 1 is the single '?' that selectOf put in each statement.
    m_lines->bindText(1, noteNumber);
    content.readLines(*m_lines);
    m_lines->reset();
    m_charges->bindText(1, noteNumber);
    content.readCharges(*m_charges);
    m_charges->reset();
    return content;
}

template <typename Rows> void SendNoteContent::readLines(Rows &rows)
{
    // Keyed by id, so the lines come out in ascending id; a repeated id keeps its first row, as
    // emplace ignores later ones.
    std::map<qint64, SendNoteLine> byId;
    while (rows.next())
        byId.emplace(rows.value(0).toLongLong(),
                     SendNoteLine{rows.value(1).toString(), rows.value(2).toString(),
                                  rows.value(3).toString(), rows.value(4).toInt(), rows.value(5).toDouble(),
                                  rows.value(6).toDouble(), rows.value(7).toInt(),
                                  rows.value(8).toString()});
    // Appends to whatever lines already holds; both loaders start from an empty content.
    for (const auto &[id, line] : byId)
        lines.append(line);
}

template <typename Rows> void SendNoteContent::readCharges(Rows &rows)
{
    std::map<qint64, SendNoteCharge> byId;
    while (rows.next())
        byId.emplace(rows.value(0).toLongLong(),
                     SendNoteCharge{rows.value(1).toString(), rows.value(2).toDouble()});
    for (const auto &[id, charge] : byId)
        charges.append(charge);
}

// The templates are defined only in this file, so each Rows type used elsewhere is instantiated
// here.
template void SendNoteContent::readLines(SqlQuery &);
template void SendNoteContent::readCharges(SqlQuery &);
template void SendNoteContent::readLines(SqliteStatement &);
template void SendNoteContent::readCharges(SqliteStatement &);
