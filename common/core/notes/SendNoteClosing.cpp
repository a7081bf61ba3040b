/*
 * Sets notes' 货款已收 flag through one prepared update whose owner condition lets a 高级管理员 user change
 * any note and anyone else only his own. Closer::actFor binds the acting user and his rights once.
 * Each write then binds the flag and number, and when no row changed, it asks whether the note
 * exists, to tell another user's note from a missing one. apply runs actFor and every write in one
 * transaction and commits only when none has thrown.
 */
#include "SendNoteClosing.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "db/UserRights.h"

#include <QCoreApplication>

namespace {

DbError noActingUser()
{
    return DbError(QCoreApplication::translate("SendNoteClosing", "没有当前用户，不能结单或取消结单。"));
}

} // namespace

namespace SendNoteClosing {

struct Closer::Statements
{
    explicit Statements(DbConnection &connection)
        : db(connection),
          update(db, QStringLiteral("update SendNoteHeads set 货款已收 = :flag where 送货单号 = :number "
                                    "and (:anyNote = 1 or ") +
                         IdMatch::condition(db, QStringLiteral("用户ID"), QStringLiteral("actingUser")) +
                         QLatin1Char(')')),
          exists(db, QStringLiteral("select 1 from SendNoteHeads where 送货单号 = :number"))
    {
    }

    DbConnection &db;
    SqlQuery update;
    SqlQuery exists; // asked only when the update found no row it may change
};

Closer::Closer(DbConnection &db) : m_statements(std::make_unique<Statements>(db)) {}

Closer::~Closer() = default;

void Closer::actFor(const QString &actingUser)
{
    // Cleared first, so that a failed call leaves write() refusing instead of running under an
    // earlier user's binding.
    m_decided = false;
    // Without a user, the owner condition would match notes whose writer is blank.
    if (actingUser.trimmed().isEmpty())
        throw noActingUser();
    SqlQuery &update = m_statements->update;
    update.bind(QStringLiteral("actingUser"), actingUser);
    update.bind(QStringLiteral("anyNote"),
                UserRights::isAdministrator(m_statements->db, actingUser) ? 1 : 0);
    m_decided = true;
}

void Closer::write(const QString &number, bool closed)
{
    if (!m_decided)
        throw noActingUser();
    SqlQuery &update = m_statements->update;
    update.bind(QStringLiteral("flag"), closed);
    update.bind(QStringLiteral("number"), number);
    update.exec();
    // A changed row means the update was allowed. With none, the note is either unknown, which is
    // skipped, or another user's, which throws.
    if (update.query().numRowsAffected() > 0)
        return;
    SqlQuery &exists = m_statements->exists;
    exists.bind(QStringLiteral("number"), number);
    exists.exec();
    const bool found = exists.next();
    // Releases the result so the statement can run again for the next number.
    exists.query().finish();
    if (found)
        throw DbError(QCoreApplication::translate("SendNoteClosing",
                                                  "送货单“%1”不属于您，您只能对自己的送货单结单或取消结单。")
                          .arg(number));
}

void apply(DbConnection &db, const QString &actingUser, const QList<Mark> &marks)
{
    if (marks.isEmpty())
        return;
    Closer closer(db);
    DbConnection::Transaction unit(db);
    closer.actFor(actingUser);
    for (const Mark &mark : marks)
        closer.write(mark.number, mark.closed);
    // Reached only when no write threw; any DbError leaves the transaction uncommitted.
    unit.commit();
}

} // namespace SendNoteClosing
