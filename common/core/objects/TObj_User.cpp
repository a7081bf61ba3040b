/*
 * Reads and writes the users row for the account named by ObjID. Open remembers the row it found
 * in m_loaded. Modify and Delete each run in one write transaction, compare the remembered row
 * with the row as now locked, and then write. After the write, they arrange for the remembered row
 * to be replaced once the commit succeeds. Account writes go through stored procedures that
 * receive ActingUser. CheckLogin and ChangePwd call their own procedures outside any transaction
 * opened here.
 */
#include "TObj_User.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "db/StoredProc.h"
#include "db/UserRights.h"

#include <QCoreApplication>

// This is the where-condition that matches column userID against placeholder :userID as IdMatch
// builds it for this connection. Every query here binds ObjID to that placeholder.
QString TObj_User::idMatches() const
{
    return IdMatch::condition(connection(), QStringLiteral("userID"), QStringLiteral("userID"));
}

void TObj_User::DoOpen()
{
    SqlQuery query(connection(), QStringLiteral("select * from users\nwhere ") + idMatches());
    query.bind(QStringLiteral("userID"), ObjID);
    query.exec();
    const bool found = query.next();
    // The row is remembered under the ObjID that was asked for, before ObjID is overwritten below.
    m_loaded.remember(ObjID, RecordValues::read(query, found));
    // On a hit, ObjID takes the spelling stored in the row. On a miss, it becomes empty.
    ObjID = found ? query.value(QStringLiteral("userID")).toString() : QString();
    // Password is cleared whether or not a row was found, since Open never reads a password back.
    Password.clear();
    UserName = found ? query.value(QStringLiteral("userName")).toString() : QString();
    Admin = found && query.value(QStringLiteral("admin")).toBool();
}

// Add and save pass the same five parameters. Only the procedure name and the password value
// differ between them.
void TObj_User::storeAccount(const QString &procedure, const QVariant &password)
{
    StoredProc proc(connection(), procedure);
    proc.setParam(QStringLiteral("@UserID"), ObjID);
    proc.setParam(QStringLiteral("@Password"), password);
    proc.setParam(QStringLiteral("@admin"), Admin);
    proc.setParam(QStringLiteral("@userName"), UserName);
    proc.setParam(QStringLiteral("@ActingUserID"), ActingUser);
    proc.execute();
}

// The account ObjID as Open reads it, held against other writers until the transaction ends. The
// table lock comes first, as the account procedures take it, so that two writers never wait for each
// other's locks.
QVariantList TObj_User::lockedRow()
{
    UserRights::lockUsers(connection());
    SqlQuery query(connection(), QStringLiteral("select * from users\nwhere ") + idMatches() +
                                     RecordValues::lockClause(connection()));
    query.bind(QStringLiteral("userID"), ObjID);
    query.exec();
    const bool found = query.next();
    return RecordValues::read(query, found);
}

// The procedure joins this transaction, so that the account it writes is the one just compared.
void TObj_User::DoModify()
{
    // Everything up to commit runs inside this one write transaction. An exception from any step
    // leaves commit unreached.
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    // A difference from the remembered row stops the modify here, before the procedure runs.
    m_loaded.requireUnchanged(ObjID, [this] { return lockedRow(); });
    // An empty Password is sent as a null parameter. A non-empty one is sent as the new password.
    storeAccount(QStringLiteral("usp_SaveUser;1"), Password.isEmpty() ? QVariant() : QVariant(Password));
    // The row is read again after the procedure has run, so the remembered row matches what the
    // procedure stored.
    m_loaded.refreshOnCommit(connection(), ObjID, [this] { return lockedRow(); });
    unit.commit();
}

void TObj_User::DoDelete()
{
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    UserRights::lockUsers(connection());
    // The users table is locked before the acting user's rights are checked, the same order that
    // lockedRow follows.
    UserRights::requireAdministrator(connection(), ActingUser);
    m_loaded.requireUnchanged(ObjID, [this] { return lockedRow(); });
    // judged on the stored IDs, which the database may match in more ways than the given text shows
    SqlQuery stored(connection(), QStringLiteral("select userID from users where ") + idMatches());
    stored.bind(QStringLiteral("userID"), ObjID);
    stored.exec();
    // Every stored id that the condition matches is checked. A single protected account among them
    // stops the whole delete before anything is removed.
    while (stored.next()) {
        if (UserRights::isProtectedAccount(stored.value(0).toString()))
            throw DbError(QCoreApplication::translate("TObj_User", "系统管理员账户“%1”不能删除。")
                              .arg(stored.value(0).toString()));
    }
    SqlQuery query(connection(), QStringLiteral("delete from users\nwhere ") + idMatches());
    query.bind(QStringLiteral("userID"), ObjID);
    query.exec();
    // Once the commit succeeds, the object remembers an empty row for ObjID.
    m_loaded.refreshOnCommit(connection(), ObjID, [] { return QVariantList(); });
    unit.commit();
}

void TObj_User::DoAddNew()
{
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    // Unlike Modify, the password is sent exactly as given, even when it is empty.
    storeAccount(QStringLiteral("usp_AddUser;1"), Password);
    // lockedRow runs now, inside the transaction, and reads the row the procedure has just added.
    // That row is remembered only once the commit succeeds.
    m_loaded.rememberOnCommit(connection(), ObjID, lockedRow());
    unit.commit();
}

bool TObj_User::CheckLogin()
{
    StoredProc proc(connection(), QStringLiteral("usp_CheckUser;1"));
    proc.setParam(QStringLiteral("@UserID"), ObjID);
    proc.setParam(QStringLiteral("@Password"), Password);
    proc.execute();
    // The answer comes back in the output parameter @CheckResult. CheckLogin does not change ObjID
    // or Password.
    return proc.paramValue(QStringLiteral("@CheckResult")).toBool();
}

bool TObj_User::ChangePwd(const QString &newPassword)
{
    // A wrong old password returns false without writing anything. Otherwise the result is true
    // once the procedure has run, and Password still holds the old password afterwards.
    if (!CheckLogin())
        return false;
    StoredProc proc(connection(), QStringLiteral("usp_ChangePwd;1"));
    proc.setParam(QStringLiteral("@UserID"), ObjID);
    proc.setParam(QStringLiteral("@Password"), newPassword);
    proc.setParam(QStringLiteral("@ActingUserID"), ActingUser);
    // The old password goes to the procedure together with the new password and the acting user.
    proc.setParam(QStringLiteral("@OldPassword"), Password);
    proc.execute();
    return true;
}
