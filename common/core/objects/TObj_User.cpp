#include "TObj_User.h"

#include "db/SqlQuery.h"
#include "db/StoredProc.h"

void TObj_User::DoOpen()
{
    SqlQuery query(connection(), QStringLiteral("select * from users\nwhere userID = :userID"));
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
    proc.execute();
}

void TObj_User::DoModify()
{
    storeAccount(QStringLiteral("usp_SaveUser;1"), Password.isEmpty() ? QVariant() : QVariant(Password));
}

void TObj_User::DoDelete()
{
    SqlQuery query(connection(), QStringLiteral("delete from users\nwhere userID = :userID"));
    query.bind(QStringLiteral("userID"), ObjID);
    query.exec();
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
    proc.execute();
    return true;
}
