#include "TObj_User.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "db/StoredProc.h"
#include "db/UserRights.h"

#include <QCoreApplication>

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
    ObjID = found ? query.value(QStringLiteral("userID")).toString() : QString();
    Password.clear();
    UserName = found ? query.value(QStringLiteral("userName")).toString() : QString();
    Admin = found && query.value(QStringLiteral("admin")).toBool();
}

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

void TObj_User::DoModify()
{
    storeAccount(QStringLiteral("usp_SaveUser;1"), Password.isEmpty() ? QVariant() : QVariant(Password));
}

void TObj_User::DoDelete()
{
    DbConnection::Transaction unit(connection());
    UserRights::lockUsers(connection());
    UserRights::requireAdministrator(connection(), ActingUser);
    // judged on the stored IDs, which the database may match in more ways than the given text shows
    SqlQuery stored(connection(), QStringLiteral("select userID from users where ") + idMatches());
    stored.bind(QStringLiteral("userID"), ObjID);
    stored.exec();
    while (stored.next()) {
        if (UserRights::isProtectedAccount(stored.value(0).toString()))
            throw DbError(QCoreApplication::translate("TObj_User", "系统管理员账户“%1”不能删除。")
                              .arg(stored.value(0).toString()));
    }
    SqlQuery query(connection(), QStringLiteral("delete from users\nwhere ") + idMatches());
    query.bind(QStringLiteral("userID"), ObjID);
    query.exec();
    unit.commit();
}

void TObj_User::DoAddNew()
{
    storeAccount(QStringLiteral("usp_AddUser;1"), Password);
}

bool TObj_User::CheckLogin()
{
    StoredProc proc(connection(), QStringLiteral("usp_CheckUser;1"));
    proc.setParam(QStringLiteral("@UserID"), ObjID);
    proc.setParam(QStringLiteral("@Password"), Password);
    proc.execute();
    return proc.paramValue(QStringLiteral("@CheckResult")).toBool();
}

bool TObj_User::ChangePwd(const QString &newPassword)
{
    if (!CheckLogin())
        return false;
    StoredProc proc(connection(), QStringLiteral("usp_ChangePwd;1"));
    proc.setParam(QStringLiteral("@UserID"), ObjID);
    proc.setParam(QStringLiteral("@Password"), newPassword);
    proc.setParam(QStringLiteral("@ActingUserID"), ActingUser);
    proc.setParam(QStringLiteral("@OldPassword"), Password);
    proc.execute();
    return true;
}
