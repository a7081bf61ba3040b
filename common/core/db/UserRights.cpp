/*
 * Answers the rights questions that guard writes to the users table, each with one parameterised
 * query on the connection it is given. ID comparisons go through IdMatch, so they follow the
 * engine's own way of matching IDs. requirePasswordChange applies its checks in order: an
 * administrator passes at once, and anyone else must name the own account and give the stored
 * password. Every refusal throws DbError carrying a translated message.
 */
#include "UserRights.h"

#include "DbConnection.h"
#include "DbError.h"
#include "IdMatch.h"
#include "PasswordHash.h"
#include "SqlQuery.h"

#include <QCoreApplication>

namespace {

struct Text
{
    // Gives the anonymous helpers tr() under the UserRights context, so their messages are
    // translated as that class's.
    Q_DECLARE_TR_FUNCTIONS(UserRights)
};

// Whether both IDs name one stored account, as the database compares IDs.
bool sameAccount(DbConnection &db, const QVariant &firstId, const QVariant &secondId)
{
    SqlQuery q(db, QStringLiteral("select 1 from users where ") +
                       IdMatch::condition(db, QStringLiteral("userID"), QStringLiteral("first")) +
                       QStringLiteral(" and ") +
                       IdMatch::condition(db, QStringLiteral("userID"), QStringLiteral("second")));
    q.bind(QStringLiteral("first"), firstId);
    q.bind(QStringLiteral("second"), secondId);
    q.exec();
    // True only when one row meets both conditions, that is when both IDs match the same stored
    // row; an unknown ID on either side gives false.
    return q.next();
}

bool passwordMatches(DbConnection &db, const QVariant &userId, const QVariant &password)
{
    SqlQuery q(db, QStringLiteral("select userPwd from users where ") +
                       IdMatch::condition(db, QStringLiteral("userID"), QStringLiteral("userID")));
    q.bind(QStringLiteral("userID"), userId);
    q.exec();
    // An unknown user or an invalid password QVariant gives false before any hash is checked;
    // otherwise the stored hash decides.
    return q.next() && password.isValid() &&
           PasswordHash::verify(q.value(0).toString(), password.toString());
}

} // namespace

namespace UserRights {

bool isAdministrator(DbConnection &db, const QVariant &userId)
{
    SqlQuery q(db, QStringLiteral("select 1 from users where admin = 1 and ") +
                       IdMatch::condition(db, QStringLiteral("userID"), QStringLiteral("userID")));
    q.bind(QStringLiteral("userID"), userId);
    q.exec();
    return q.next();
}

void lockUsers(DbConnection &db)
{
    // The lock lasts until the caller's transaction ends; on SQLite nothing is run.
    if (db.engine() == DbEngine::PostgreSQL)
        db.executeBatch(QStringLiteral("LOCK TABLE users IN SHARE ROW EXCLUSIVE MODE"));
}

void requireAdministrator(DbConnection &db, const QVariant &actingUserId)
{
    if (!isAdministrator(db, actingUserId))
        throw DbError(Text::tr("只有高级管理员才能新增、修改或删除用户。"));
}

void requirePasswordChange(DbConnection &db, const QVariant &actingUserId, const QVariant &userId,
                           const QVariant &oldPassword)
{
    if (isAdministrator(db, actingUserId))
        return;
    if (!sameAccount(db, actingUserId, userId))
        throw DbError(Text::tr("只有高级管理员才能修改其他用户的密码。"));
    if (!passwordMatches(db, userId, oldPassword))
        throw DbError(Text::tr("旧密码不正确，密码没有修改。"));
}

bool isProtectedAccount(const QString &storedId)
{
    QString id = storedId;
    // Trailing spaces are dropped before comparing, so a padded stored ID such as "admin  " still
    // counts.
    while (id.endsWith(QLatin1Char(' ')))
        id.chop(1);
    return id.toUpper() == QLatin1String("ADMIN");
}

} // namespace UserRights
