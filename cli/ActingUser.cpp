/*
 * Resolves the "--user" option into a stored account. takeId removes the option and its value from
 * the arguments and refuses when it is absent. find opens that ID and returns the ID as stored,
 * with the Admin flag.
 */
#include "ActingUser.h"

#include "CliCommand.h"
#include "objects/TObj_User.h"

#include <QCoreApplication>

QString ActingUser::takeId(QStringList &arguments)
{
    const QString id = takeOption(arguments, QStringLiteral("--user"));
    if (id.isEmpty())
        throw CliError(QCoreApplication::translate("ActingUser", "请用 --user 给出用户ID。"));
    return id;
}

ActingUser ActingUser::find(DbConnection &db, const QString &typedId)
{
    TObj_User user(db);
    user.ObjID = typedId;
    if (!user.Open())
        throw CliError(QCoreApplication::translate("ActingUser", "无法读取用户“%1”。").arg(typedId));
    // Open can succeed and still leave ObjID empty; that case is taken to mean there is no such
    // account.
    if (user.ObjID.isEmpty())
        throw CliError(QCoreApplication::translate("ActingUser", "找不到用户“%1”。").arg(typedId));
    return {user.ObjID, user.Admin};
}
