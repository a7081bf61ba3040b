/*
 * Exercises the database's stored procedures through StoredProc: their parameter lists, password
 * hashing and checking, the rights of the acting user, and send-note numbering. The helpers in the
 * anonymous namespace fill a procedure's parameters by position, execute it and read output
 * parameters back. Position 0 is always the return value, so a procedure's own parameters start at
 * 1. initTestCase creates the database once, and init clears it before every test, leaving one
 * user, "admin", with the password "admin". The concurrency test opens its own connections from
 * the stored settings, one per thread.
 */
#include "TestSupport.h"

#include "settings/StoredConnection.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/PasswordHash.h"
#include "db/Procedures.h"
#include "db/SqlQuery.h"
#include "db/StoredProc.h"
#include "settings/TAppReg.h"

#include <QSet>
#include <thread>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

// The answer comes back in the third parameter, @CheckResult, so a refused login yields false
// rather than a DbError.
bool checkUser(DbConnection &db, const QString &id, const QString &password)
{
    StoredProc proc(db, "usp_CheckUser;1");
    proc.param(1).value = id;
    proc.param(2).value = password;
    proc.execute();
    return proc.param(3).value.toBool();
}

// actingUser defaults to "admin", the administrator that clearDatabase leaves, so tests that only
// need data can leave it out.
void addUser(DbConnection &db, const QString &id, const QVariant &password, bool admin, const QString &name,
             const QVariant &actingUser = "admin")
{
    StoredProc proc(db, "usp_AddUser;1");
    proc.param(1).value = id;
    proc.param(2).value = password;
    proc.param(3).value = admin;
    proc.param(4).value = name;
    proc.param(5).value = actingUser;
    proc.execute();
}

// oldPassword defaults to a null QVariant, which is what an administrator passes when changing any
// account.
void changePassword(DbConnection &db, const QString &id, const QString &password, const QVariant &actingUser,
                    const QVariant &oldPassword = {})
{
    StoredProc proc(db, "usp_ChangePwd;1");
    proc.param(1).value = id;
    proc.param(2).value = password;
    proc.param(3).value = actingUser;
    proc.param(4).value = oldPassword;
    proc.execute();
}

// @SendNoteNum at position 9 is written with previousNumber before the call, and the number the
// procedure assigned is read back from the same place afterwards.
QString addNoteHead(DbConnection &db, const QVariant &previousNumber = {})
{
    StoredProc proc(db, "usp_AddSendNoteHead;1");
    const QStringList values = {"个", "公斤", "重量", "人民币", "张三", "admin", "说明", "C1"};
    // Starts at i + 1 because position 0 is @RETURN_VALUE, which gives the eight inputs positions
    // 1 to 8.
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).value = values.at(i);
    proc.param(9).value = previousNumber;
    proc.execute();
    return proc.param(9).value.toString();
}

} // namespace

class tst_Procedures : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    // Clearing before each test keeps counts such as "two users after adding li" independent of
    // the tests that ran earlier.
    void init() { TestSupport::clearDatabase(*m_db); }

    // Each expected list starts with @RETURN_VALUE, followed by the parameters in positional
    // order.
    void parameterListsArePositional_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("check") << "usp_CheckUser;1"
                               << QStringList{"@RETURN_VALUE", "@UserID", "@Password", "@CheckResult"};
        const QStringList userParams = {"@RETURN_VALUE", "@UserID",   "@Password",
                                        "@admin",        "@userName", "@ActingUserID"};
        QTest::newRow("add user") << "usp_AddUser;1" << userParams;
        // The name is found without ";1" and in any letter case, and it gives the same list as
        // usp_AddUser.
        QTest::newRow("save user") << "USP_SAVEUSER" << userParams;
        QTest::newRow("change password")
            << "usp_ChangePwd;1"
            << QStringList{"@RETURN_VALUE", "@UserID", "@Password", "@ActingUserID", "@OldPassword"};
        QTest::newRow("add note") << "usp_AddSendNoteHead;1"
                                  << QStringList{"@RETURN_VALUE", "@CountUnit", "@WeightUnit", "@JiJiaUnit",
                                                 "@HuoBi", "@Sendor", "@UserID", "@Memo", "@custID",
                                                 "@SendNoteNum"};
    }

    void parameterListsArePositional()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, names);
        StoredProc proc(*m_db, procedure);
        // The count includes the return value: for example, 4 for usp_CheckUser.
        QCOMPARE(proc.paramCount(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(proc.param(i).def.name, names.at(i));
        QCOMPARE(proc.param(0).def.direction, ParamDirection::ReturnValue);
    }

    void unknownProcedureIsAnError()
    {
        // The parameter list is loaded in the constructor, so an unknown procedure throws before
        // any execute.
        QVERIFY_THROWS_EXCEPTION(DbError, StoredProc(*m_db, "usp_Nothing;1"));
    }

    // IDs match regardless of letter case and of trailing blanks, but leading blanks count and "%"
    // is no wildcard. Passwords match only exactly, letter case included.
    void checkUserVerifiesTheStoredHash_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "admin" << "admin" << true;
        QTest::newRow("id in other case") << "ADMIN" << "admin" << true;
        QTest::newRow("id with trailing blanks") << "Admin   " << "admin" << true;
        QTest::newRow("id with leading blanks") << " admin" << "admin" << false;
        QTest::newRow("like pattern as id") << "adm%" << "admin" << false;
        QTest::newRow("wrong password") << "admin" << "Admin" << false;
        QTest::newRow("empty password") << "admin" << "" << false;
        QTest::newRow("unknown user") << "nobody" << "admin" << false;
        // The quotes are taken as part of the ID text, so no user matches.
        QTest::newRow("quote in id") << "admin' or '1'='1" << "admin" << false;
    }

    void checkUserVerifiesTheStoredHash()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QCOMPARE(checkUser(*m_db, id, password), accepted);
    }

    void userProceduresStoreHashesOnly()
    {
        addUser(*m_db, "li", "pa55", false, "李四");
        // The column holds an Argon2id encoded hash, never the password itself.
        const QString stored = scalar(*m_db, "select userPwd from users where userID = 'li'").toString();
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(!stored.contains("pa55"));
        QVERIFY(checkUser(*m_db, "li", "pa55"));

        // setParam assigns by name, so the order of these calls does not matter.
        StoredProc save(*m_db, "usp_SaveUser;1");
        save.setParam("@ActingUserID", "admin");
        save.setParam("@UserID", "li");
        save.setParam("@Password", QVariant());   // no new password: the stored one stays
        save.setParam("@admin", true);
        save.setParam("@userName", "李四四");
        save.execute();
        QVERIFY(checkUser(*m_db, "li", "pa55"));
        QCOMPARE(scalar(*m_db, "select admin from users where userID = 'li'").toInt(), 1);
        QCOMPARE(scalar(*m_db, "select userName from users where userID = 'li'").toString(), QStringLiteral("李四四"));

        // The same object runs again. Only @Password changes; the other parameters keep the values
        // set above.
        save.setParam("@Password", "new");
        save.execute();
        QVERIFY(checkUser(*m_db, "li", "new"));

        // An empty password is hashed like any other: afterwards "" is accepted and "new" is
        // refused.
        changePassword(*m_db, "li", "", "admin");
        QVERIFY(checkUser(*m_db, "li", ""));
        QVERIFY(!checkUser(*m_db, "li", "new"));
    }

    // An ID that differs from "li" only in letter case or trailing blanks is the same user.
    void addUserRefusesADuplicateId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("letter case") << "LI";
        QTest::newRow("trailing blanks") << "li  ";
    }

    void addUserRefusesADuplicateId()
    {
        QFETCH(QString, id);
        addUser(*m_db, "li", "a", false, "");
        try {
            addUser(*m_db, id, "b", true, "x");
            QFAIL("the duplicate was added");
        } catch (const DbError &e) {
            // The message names the ID as stored ("li"), not the one that was passed.
            QCOMPARE(e.message(), QStringLiteral("用户ID“li”已存在。"));
        }
        // The two rows are admin and li. The refused call added nothing and left li's password
        // "a".
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 2);
        QVERIFY(checkUser(*m_db, "li", "a"));
    }

    // The procedures judge the acting user themselves: a caller that skips the user object gets no further.
    void accountProceduresNeedAnAdministrator_data()
    {
        QTest::addColumn<QVariant>("actingUser");
        QTest::newRow("normal user") << QVariant("li");
        QTest::newRow("unknown user") << QVariant("ghost");
        QTest::newRow("not given") << QVariant();
        QTest::newRow("like pattern") << QVariant("%");
    }

    void accountProceduresNeedAnAdministrator()
    {
        QFETCH(QVariant, actingUser);
        addUser(*m_db, "li", "pw", false, "李四");
        addUser(*m_db, "%x", "pw", true, "");    // an administrator that the pattern "%" would match
        // Each of the four acting users is refused: a normal user, an unknown ID, a null and the
        // pattern "%".
        QVERIFY_THROWS_EXCEPTION(DbError, addUser(*m_db, "wang", "pw", true, "", actingUser));

        StoredProc save(*m_db, "usp_SaveUser;1");
        save.param(1).value = "li";
        save.param(2).value = "taken";
        save.param(3).value = true;
        save.param(4).value = "李四";
        save.param(5).value = actingUser;
        // An attempt to make li an administrator with a new password must fail as well.
        QVERIFY_THROWS_EXCEPTION(DbError, save.execute());

        // Even with admin's right old password, a non-administrator cannot change admin's
        // password.
        QVERIFY_THROWS_EXCEPTION(DbError, changePassword(*m_db, "admin", "taken", actingUser, "admin"));

        // The three users are admin, li and "%x". Neither li's admin flag nor any password
        // changed.
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 3);
        QCOMPARE(scalar(*m_db, "select admin from users where userID = 'li'").toInt(), 0);
        QVERIFY(checkUser(*m_db, "li", "pw"));
        QVERIFY(checkUser(*m_db, "admin", "admin"));
    }

    // Users may change only their own password, and only with the right old one. An administrator
    // needs no old password for any account. IDs compare as at login, so "LI " is li and "Admin "
    // is admin.
    void changePwdRights_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QVariant>("oldPassword");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own, old password right") << "li" << "LI " << QVariant("pw") << true;
        QTest::newRow("own, old password wrong") << "li" << "li" << QVariant("PW") << false;
        QTest::newRow("own, old password not given") << "li" << "li" << QVariant() << false;
        QTest::newRow("another's, old password right") << "li" << "wang" << QVariant("pw") << false;
        // database creation sets the initial administrator's password this way
        QTest::newRow("administrator, any account") << "admin" << "admin" << QVariant() << true;
        QTest::newRow("administrator, another's") << "Admin " << "li" << QVariant() << true;
    }

    void changePwdRights()
    {
        QFETCH(QString, actingUser);
        QFETCH(QString, id);
        QFETCH(QVariant, oldPassword);
        QFETCH(bool, allowed);
        addUser(*m_db, "li", "pw", false, "");
        addUser(*m_db, "wang", "pw", false, "");
        if (allowed) {
            changePassword(*m_db, id, "new", actingUser, oldPassword);
        } else {
            QVERIFY_THROWS_EXCEPTION(DbError, changePassword(*m_db, id, "new", actingUser, oldPassword));
        }
        // The new password works only where the change was allowed, so a refusal leaves the stored
        // hash unchanged.
        QCOMPARE(checkUser(*m_db, id, "new"), allowed);
    }

    // PasswordHash::computations() counts hash computations. The difference is 1 for "ghost" and
    // "nobody" as well as for "admin", so the procedure hashes even when no user matches.
    void anUnknownIdCostsAVerificationAsAWrongPasswordDoes()
    {
        for (const char *id : {"ghost", "admin", "nobody"}) {
            const int before = PasswordHash::computations();
            QVERIFY(!checkUser(*m_db, id, "wrong"));
            QCOMPARE(PasswordHash::computations() - before, 1);
        }
    }

    // A 51-character ID and an 11-character @custID are too long for their parameters. Each raises
    // DbError, and no note row is written.
    void tooLongParameterIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, addUser(*m_db, QString(51, 'x'), "a", false, ""));
        StoredProc proc(*m_db, "usp_AddSendNoteHead;1");
        proc.setParam("@custID", "ABCDEFGHIJK");
        QVERIFY_THROWS_EXCEPTION(DbError, proc.execute());
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), 0);
    }

    void addSendNoteHeadStoresAnOpenNoteOfToday()
    {
        const QString before = QDate::currentDate().toString("yyyyMMdd");
        const QString number = addNoteHead(*m_db);
        const QString after = QDate::currentDate().toString("yyyyMMdd");    // midnight may pass in between
        QVERIFY(!number.isEmpty());
        // A note number is at most 20 characters and begins with the day's date as yyyyMMdd.
        QVERIFY(number.size() <= 20);
        QVERIFY2(number.startsWith(before) || number.startsWith(after), qPrintable(number));
        // The first eight columns follow the inputs of addNoteHead in order. The ninth, 货款已收, is 0
        // for a new note.
        SqlQuery q(*m_db, "select 数量单位, 重量单位, 计价单位, 货币, 送货人, 用户ID, 说明, 客户编号, 货款已收 "
                          "from SendNoteHeads where 送货单号 = :n");
        q.bind("n", number);
        q.exec();
        QVERIFY(q.next());
        const QStringList expected = {"个", "公斤", "重量", "人民币", "张三", "admin", "说明", "C1"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected.at(i));
        QCOMPARE(q.value(8).toInt(), 0);
    }

    void addSendNoteHeadAcceptsNulls()
    {
        // Parameters left unset go as nulls. A number is still assigned, and 客户编号 is stored as
        // null.
        StoredProc proc(*m_db, "usp_AddSendNoteHead;1");
        proc.execute();
        const QString number = proc.paramValue("@SendNoteNum").toString();
        QVERIFY(!number.isEmpty());
        QVERIFY(scalar(*m_db, "select 客户编号 from SendNoteHeads where 送货单号 = :n", {{"n", number}}).isNull());
    }

    // Passing the first number back in as @SendNoteNum must still produce a different number.
    void everyCallGetsANewNumber()
    {
        const QString first = addNoteHead(*m_db);
        const QString second = addNoteHead(*m_db, first);
        QVERIFY(first != second);
        // numbers already taken, for example by imported notes, are skipped
        exec(*m_db, "insert into SendNoteHeads (送货单号) values (:n)",
             {{"n", Procedures::noteNumber(QDate::currentDate(), 3)}});
        exec(*m_db, "delete from SignGlbl");    // an import may also bring no counter at all
        // Even with the number from Procedures::noteNumber for today and 3 already taken, and no
        // SignGlbl rows, the next two calls find free numbers. That makes four distinct numbers
        // and five rows in all.
        const QString third = addNoteHead(*m_db);
        const QString fourth = addNoteHead(*m_db);
        QCOMPARE(QSet<QString>({first, second, third, fourth}).size(), 4);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), 5);
    }

    // Six threads each open their own connection and add 15 notes. Errors are collected per thread
    // and checked on the test thread after all have joined.
    void concurrentClientsNeverShareANumber()
    {
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        const ConnectionSettings connection = StoredConnection::fromSettings(settings);
        constexpr int kClients = 6;
        constexpr int kNotesEach = 15;
        QList<QStringList> numbers(kClients);
        QList<QString> errors(kClients);
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            // Each thread writes only numbers[c] and errors[c], with c captured by value, so the
            // threads share no element.
            clients.emplace_back([&, c] {
                try {
                    auto db = DbConnection::open(connection, DbCatalog::Application);
                    for (int i = 0; i < kNotesEach; ++i)
                        numbers[c].append(addNoteHead(*db));
                } catch (const DbError &e) {
                    errors[c] = e.message();
                }
            });
        }
        // Every thread must finish before its results are read.
        for (std::thread &t : clients)
            t.join();
        QSet<QString> distinct;
        for (int c = 0; c < kClients; ++c) {
            QVERIFY2(errors.at(c).isEmpty(), qPrintable(errors.at(c)));
            for (const QString &n : numbers.at(c))
                distinct.insert(n);
        }
        // 90 distinct numbers and 90 rows mean no two calls received the same number and no insert
        // was lost.
        QCOMPARE(distinct.size(), kClients * kNotesEach);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), kClients * kNotesEach);
    }
};

QUARROW_TEST_MAIN(tst_Procedures)
#include "tst_Procedures.moc"
