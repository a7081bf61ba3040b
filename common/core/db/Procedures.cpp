/*
 * Runs the program's named procedures as C++ handlers over a DbConnection. `all()` lists each
 * procedure's name, its parameter list in calling order, and its handler. A handler reads inputs
 * through ProcCall and writes outputs with setOut. The account procedures hash the new password
 * first, then open a transaction, call lockUsers and the rights check, write, and commit. A throw
 * rolls the transaction back. The delivery note procedure takes counter values until it finds a
 * note number no existing head uses.
 */
#include "Procedures.h"

#include "DbConnection.h"
#include "DbError.h"
#include "IdMatch.h"
#include "PasswordHash.h"
#include "SqlQuery.h"
#include "UserRights.h"

#include <QCoreApplication>
#include <QDate>

namespace {

// The name of the SignGlbl row that holds the delivery note counter.
const QString kNoteCounter = QStringLiteral("SendNoteNum");

ProcParamDef returnValue()
{
    // Every parameter list begins with this entry.
    return {QStringLiteral("@RETURN_VALUE"), QMetaType::Int, 0, ParamDirection::ReturnValue};
}

ProcParamDef text(const char *name, int size, ParamDirection direction = ParamDirection::Input)
{
    return {QString::fromUtf8(name), QMetaType::QString, size, direction};
}

ProcParamDef flag(const char *name, ParamDirection direction = ParamDirection::Input)
{
    return {QString::fromUtf8(name), QMetaType::Bool, 0, direction};
}

QVariant passwordHashOf(const QVariant &password)
{
    // A NULL password is hashed as the empty text.
    return PasswordHash::hash(password.isValid() ? password.toString() : QString());
}

QString userMatches(DbConnection &db)
{
    return IdMatch::condition(db, QStringLiteral("userID"), QStringLiteral("userID"));
}

void checkUser(DbConnection &db, ProcCall &call)
{
    // The stored userPwd is an Argon2id hash, and the ID is matched case-blind and without
    // trailing blanks.
    SqlQuery q(db, QStringLiteral("select userPwd from users where ") + userMatches(db));
    q.bind(QStringLiteral("userID"), call.in(QStringLiteral("@UserID")));
    q.exec();
    const QString password = call.text(QStringLiteral("@Password"));
    bool matches = false;
    if (q.next())
        matches = PasswordHash::verify(q.value(0).toString(), password);
    else
        PasswordHash::spendVerificationTime(password);
    call.setOut(QStringLiteral("@CheckResult"), matches);
}

// The account writes run in one transaction with the check of the acting user's rights. Passwords are
// hashed before it starts, so the users table is not held for that time.
void addUser(DbConnection &db, ProcCall &call)
{
    const QVariant passwordHash = passwordHashOf(call.in(QStringLiteral("@Password")));
    // Any throw before commit() leaves the transaction uncommitted, so it rolls back.
    DbConnection::Transaction unit(db);
    UserRights::lockUsers(db);
    UserRights::requireAdministrator(db, call.in(QStringLiteral("@ActingUserID")));
    SqlQuery existing(db, QStringLiteral("select userID from users where ") + userMatches(db));
    existing.bind(QStringLiteral("userID"), call.in(QStringLiteral("@UserID")));
    existing.exec();
    // Matching is case-blind, so "ABC " conflicts with a stored "abc". The message quotes the
    // stored ID, not the typed one.
    if (existing.next())
        throw DbError(QCoreApplication::translate("Procedures", "用户ID“%1”已存在。")
                          .arg(existing.value(0).toString()));
    SqlQuery q(db, QStringLiteral("insert into users (userID, userPwd, admin, userName) "
                                  "values (:userID, :userPwd, :admin, :userName)"));
    q.bind(QStringLiteral("userID"), call.in(QStringLiteral("@UserID")));
    q.bind(QStringLiteral("userPwd"), passwordHash);
    q.bind(QStringLiteral("admin"), call.in(QStringLiteral("@admin")));
    q.bind(QStringLiteral("userName"), call.in(QStringLiteral("@userName")));
    q.exec();
    unit.commit();
}

// A NULL password keeps the stored one: the stored value is a hash that no screen can show or send back.
void saveUser(DbConnection &db, ProcCall &call)
{
    const QVariant password = call.in(QStringLiteral("@Password"));
    // Without a password nothing is hashed, and the statement below leaves userPwd out of the SET
    // list.
    const QVariant passwordHash = password.isValid() ? passwordHashOf(password) : QVariant();
    DbConnection::Transaction unit(db);
    UserRights::lockUsers(db);
    UserRights::requireAdministrator(db, call.in(QStringLiteral("@ActingUserID")));
    SqlQuery q(db, QStringLiteral("update users set ") +
                       (password.isValid() ? QStringLiteral("userPwd = :userPwd, ") : QString()) +
                       QStringLiteral("admin = :admin, userName = :userName where ") + userMatches(db));
    if (password.isValid())
        q.bind(QStringLiteral("userPwd"), passwordHash);
    q.bind(QStringLiteral("admin"), call.in(QStringLiteral("@admin")));
    q.bind(QStringLiteral("userName"), call.in(QStringLiteral("@userName")));
    q.bind(QStringLiteral("userID"), call.in(QStringLiteral("@UserID")));
    q.exec();
    unit.commit();
}

void changePassword(DbConnection &db, ProcCall &call)
{
    const QVariant passwordHash = passwordHashOf(call.in(QStringLiteral("@Password")));
    DbConnection::Transaction unit(db);
    UserRights::lockUsers(db);
    // Gets the acting user, the target user and the old password, in that order.
    UserRights::requirePasswordChange(db, call.in(QStringLiteral("@ActingUserID")),
                                      call.in(QStringLiteral("@UserID")),
                                      call.in(QStringLiteral("@OldPassword")));
    SqlQuery q(db, QStringLiteral("update users set userPwd = :userPwd where ") + userMatches(db));
    q.bind(QStringLiteral("userPwd"), passwordHash);
    q.bind(QStringLiteral("userID"), call.in(QStringLiteral("@UserID")));
    q.exec();
    unit.commit();
}

// Takes the next value of the note counter. Each statement commits by itself, so the counter row is
// locked only for the moment of the update and concurrent callers get distinct values.
qint64 nextCounterValue(DbConnection &db)
{
    // With no counter row, the update returns nothing, and the insert starts the counter at 1. If
    // two clients insert at once, one insert fails; that client loops, and its next update returns
    // 2. The loop gives up after five rounds.
    for (int attempt = 0; attempt < 5; ++attempt) {
        SqlQuery bump(db, QStringLiteral("update SignGlbl set SignValue = SignValue + 1 "
                                         "where SignName = :name returning SignValue"));
        bump.bind(QStringLiteral("name"), kNoteCounter);
        bump.exec();
        if (bump.next())
            return bump.value(0).toLongLong();
        try {
            SqlQuery create(db,
                            QStringLiteral("insert into SignGlbl (SignName, SignValue) values (:name, 1)"));
            create.bind(QStringLiteral("name"), kNoteCounter);
            create.exec();
            return 1;
        } catch (const DbError &) {
            // another client created the counter at the same moment: take the next value from it
        }
    }
    throw DbError(QCoreApplication::translate("Procedures", "无法取得新的送货单号。"));
}

bool noteNumberTaken(DbConnection &db, const QString &number)
{
    SqlQuery q(db, QStringLiteral("select 1 from SendNoteHeads where 送货单号 = :number"));
    q.bind(QStringLiteral("number"), number);
    q.exec();
    return q.next();
}

void addSendNoteHead(DbConnection &db, ProcCall &call)
{
    // Numbers already present (for example from an imported data set) are skipped.
    QString number;
    // Each round uses one counter value, so skipped numbers are used up. The loop gives up after
    // 1000 candidates.
    for (int attempt = 0; number.isEmpty(); ++attempt) {
        if (attempt == 1000)
            throw DbError(QCoreApplication::translate("Procedures", "无法取得新的送货单号。"));
        // Counter 42 gives the day as yyyyMMdd followed by "-000042". rightJustified does not
        // truncate, so values beyond six digits keep all their digits.
        const QString candidate = Procedures::noteNumber(QDate::currentDate(), nextCounterValue(db));
        if (!noteNumberTaken(db, candidate))
            number = candidate;
    }
    // 货款已收 is set to the literal 0 and is not bound from a parameter.
    SqlQuery q(db, QStringLiteral(
                       "insert into SendNoteHeads (送货单号, 数量单位, 重量单位, 计价单位, 货币, 用户ID, "
                       "货款已收, 说明, 客户编号, 送货人) values (:number, :countUnit, :weightUnit, "
                       ":jiJiaUnit, :huoBi, :userID, 0, :memo, :custID, :sendor)"));
    q.bind(QStringLiteral("number"), number);
    q.bind(QStringLiteral("countUnit"), call.in(QStringLiteral("@CountUnit")));
    q.bind(QStringLiteral("weightUnit"), call.in(QStringLiteral("@WeightUnit")));
    q.bind(QStringLiteral("jiJiaUnit"), call.in(QStringLiteral("@JiJiaUnit")));
    q.bind(QStringLiteral("huoBi"), call.in(QStringLiteral("@HuoBi")));
    q.bind(QStringLiteral("userID"), call.in(QStringLiteral("@UserID")));
    q.bind(QStringLiteral("memo"), call.in(QStringLiteral("@Memo")));
    q.bind(QStringLiteral("custID"), call.in(QStringLiteral("@custID")));
    q.bind(QStringLiteral("sendor"), call.in(QStringLiteral("@Sendor")));
    q.exec();
    // The chosen number goes back through the InputOutput parameter @SendNoteNum.
    call.setOut(QStringLiteral("@SendNoteNum"), number);
}

// The acting user's ID follows the parameters the procedures were first called with, so that callers
// that fill parameters by position keep working.
QList<ProcParamDef> userParams()
{
    // The order is @UserID, @Password, @admin, @userName, @ActingUserID. A caller that fills
    // parameters by position depends on it.
    return {returnValue(),  text("@UserID", 50),   text("@Password", 50),
            flag("@admin"), text("@userName", 50), text("@ActingUserID", 50)};
}

} // namespace

namespace Procedures {

QString noteNumber(const QDate &day, qint64 counter)
{
    return day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
           QString::number(counter).rightJustified(6, QLatin1Char('0'));
}

const QList<ProcDefinition> &all()
{
    // Built once on the first call. Each entry is the procedure name, its parameters with type,
    // size and direction, and the handler that runs it.
    static const QList<ProcDefinition> procedures = {
        {QStringLiteral("usp_CheckUser"),
         {returnValue(), text("@UserID", 50), text("@Password", 50),
          flag("@CheckResult", ParamDirection::InputOutput)},
         checkUser},
        {QStringLiteral("usp_AddUser"), userParams(), addUser},
        {QStringLiteral("usp_SaveUser"), userParams(), saveUser},
        {QStringLiteral("usp_ChangePwd"),
         {returnValue(), text("@UserID", 50), text("@Password", 50), text("@ActingUserID", 50),
          text("@OldPassword", 50)},
         changePassword},
        {QStringLiteral("usp_AddSendNoteHead"),
         {returnValue(), text("@CountUnit", 10), text("@WeightUnit", 10), text("@JiJiaUnit", 10),
          text("@HuoBi", 10), text("@Sendor", 50), text("@UserID", 10), text("@Memo", 100),
          text("@custID", 10), text("@SendNoteNum", 20, ParamDirection::InputOutput)},
         addSendNoteHead},
    };
    return procedures;
}

} // namespace Procedures
