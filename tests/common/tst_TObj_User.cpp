/*
 * Tests the user account object against a test database that is emptied before every case, leaving
 * one administrator account "admin" whose password is "admin". The cases check that IDs match
 * ignoring letter case and trailing blanks but not leading blanks, that Open never brings a
 * password back, and that account writes and password changes are decided by the acting user
 * rather than by the account the object stands for. Most failures return false and show one
 * critical box, which MsgBox::Recorder captures so the case can count and read it. ChangePwd on
 * another account by a non-administrator throws DbError instead.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "objects/TObj_User.h"
#include "ui/MsgBox.h"

using TestSupport::exec;
using TestSupport::scalar;

class tst_TObj_User : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    // Reads the stored password value directly, so a case can show that a refused write left it
    // exactly as before.
    QString storedHash(const QString &id)
    {
        return scalar(*m_db, "select userPwd from users where userID = :id", {{"id", id}}).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        // One connection serves every case; init resets its contents before each one.
        m_db = TestSupport::createDatabase();
    }

    // Qt Test runs init before every test function and before each data row, so rows inserted by
    // one row, such as "li" and "zhao", never reach the next.
    void init() { TestSupport::clearDatabase(*m_db); }

    void openLoadsTheAccountButNeverItsPassword()
    {
        TObj_User user(*m_db);
        user.ObjID = "ADMIN";
        // Open looks the ID up ignoring letter case and puts the stored spelling back into ObjID,
        // so "ADMIN" becomes "admin".
        QVERIFY(user.Open());
        QCOMPARE(user.ObjID, QStringLiteral("admin"));
        QCOMPARE(user.UserName, QStringLiteral("系统管理员"));
        QVERIFY(user.Admin);
        // Password stays empty after Open, which is why a Modify that leaves it untouched keeps
        // the stored password.
        QCOMPARE(user.Password, QString());

        user.ObjID = "Admin  ";    // trailing blanks do not count either; the stored ID comes back
        QVERIFY(user.Open());
        QCOMPARE(user.ObjID, QStringLiteral("admin"));

        user.ObjID = "nobody";
        // An unknown ID is not a failure: Open still returns true but clears every field, ObjID
        // included, and Admin reads false.
        QVERIFY(user.Open());
        QCOMPARE(user.ObjID, QString());
        QCOMPARE(user.UserName, QString());
        QCOMPARE(user.Password, QString());
        QVERIFY(!user.Admin);
    }

    void checkLogin_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "admin" << "admin" << true;
        QTest::newRow("wrong password") << "admin" << "x" << false;
        QTest::newRow("unknown id") << "ghost" << "admin" << false;
        // Trailing blanks are dropped when IDs are compared, while the next row shows that leading
        // ones are not.
        QTest::newRow("trailing blanks do not count") << "ADMIN  " << "admin" << true;
        QTest::newRow("leading blanks do") << "  admin" << "admin" << false;
    }

    void checkLogin()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        // A rejected login must return false quietly, so the Recorder has to stay empty for every
        // row.
        MsgBox::Recorder boxes;
        TObj_User user(*m_db);
        user.ObjID = id;
        user.Password = password;
        QCOMPARE(user.CheckLogin(), accepted);
        QVERIFY(boxes.shown().isEmpty());
    }

    void changePwdNeedsTheOldPassword()
    {
        TObj_User user(*m_db);
        user.ObjID = "admin";
        user.ActingUser = "admin";
        user.Password = "wrong";
        const QString before = storedHash("admin");
        // A wrong old password makes ChangePwd return false and leaves the stored value unchanged.
        QVERIFY(!user.ChangePwd("new"));
        QCOMPARE(storedHash("admin"), before);

        user.Password = "admin";
        QVERIFY(user.ChangePwd("new"));
        // ChangePwd leaves the Password field at the old password it checked, so the field is set
        // to the new one before logging in with it.
        QCOMPARE(user.Password, QStringLiteral("admin"));
        user.Password = "new";
        QVERIFY(user.CheckLogin());
        user.Password = "admin";
        QVERIFY(!user.CheckLogin());
    }

    void addNewThenModifyKeepsOrReplacesThePassword()
    {
        TObj_User user(*m_db);
        user.ActingUser = "admin";
        user.ObjID = "wang";
        user.Password = "one";
        user.UserName = "王五";
        user.Admin = false;
        // AddNew stores the password given in Password; ActingUser must be an administrator for it
        // to be allowed.
        QVERIFY(user.AddNew());

        TObj_User edited(*m_db);
        edited.ActingUser = "admin";
        edited.ObjID = "wang";
        QVERIFY(edited.Open());
        edited.UserName = "王老五";
        edited.Admin = true;
        QVERIFY(edited.Modify());    // Password left empty: unchanged
        edited.Password = "one";
        QVERIFY(edited.CheckLogin());
        // userName and admin are read back through SQL, so the check does not depend on Open.
        QCOMPARE(scalar(*m_db, "select userName from users where userID = 'wang'").toString(),
                 QStringLiteral("王老五"));
        QCOMPARE(scalar(*m_db, "select admin from users where userID = 'wang'").toInt(), 1);

        edited.Password = "two";
        QVERIFY(edited.Modify());
        QVERIFY(edited.CheckLogin());
    }

    void failuresShowTheErrorBoxAndReturnFalse()
    {
        MsgBox::Recorder boxes;
        TObj_User user(*m_db);
        user.ActingUser = "admin";
        user.ObjID = "Admin";
        user.Password = "x";
        // "Admin" is the existing "admin" in another letter case, so AddNew is refused with one
        // critical box whose text is the fixed prefix followed by a non-empty reason.
        QVERIFY(!user.AddNew());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("操作发生错误，错误内容为：")));
        QVERIFY(boxes.last().text.size() > QStringLiteral("操作发生错误，错误内容为：").size());
        // The refused add wrote nothing: only the administrator row remains.
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 1);

        // A 51-character ID is refused as well, adding a second box.
        user.ObjID = QString(51, 'x');
        QVERIFY(!user.AddNew());
        QCOMPARE(boxes.shown().size(), 2);
    }

    void deleteOfAnUnknownIdSucceeds()
    {
        MsgBox::Recorder boxes;
        TObj_User user(*m_db);
        user.ActingUser = "admin";
        user.ObjID = "ghost";
        // Deleting an ID with no row still reports success and shows no box.
        QVERIFY(user.Delete());
        // The row is inserted through SQL, bypassing the object, so Delete must find it by
        // comparing IDs ignoring letter case.
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('zhao', '', 0, '')");
        user.ObjID = "ZHAO";
        QVERIFY(user.Delete());
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 1);
        QVERIFY(boxes.shown().isEmpty());
    }

    // The acting user, not ObjID, decides: the object may stand for any account.
    void accountWritesNeedAnAdministrator_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("administrator") << "admin" << true;
        // The acting user is matched like IDs are, so the spelling typed at login is enough.
        QTest::newRow("administrator as typed at login") << "ADMIN " << true;
        QTest::newRow("normal user") << "li" << false;
        QTest::newRow("unknown user") << "ghost" << false;
        QTest::newRow("nobody") << "" << false;
    }

    void accountWritesNeedAnAdministrator()
    {
        QFETCH(QString, actingUser);
        QFETCH(bool, allowed);
        // Inserted in every row, because init empties the database between rows.
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', '', 0, '李四')");
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('zhao', '', 0, '赵六')");
        MsgBox::Recorder boxes;
        TObj_User user(*m_db);
        user.ActingUser = actingUser;

        user.ObjID = "li";    // a user making himself an administrator
        QVERIFY(user.Open());
        user.Admin = true;
        QCOMPARE(user.Modify(), allowed);
        QCOMPARE(scalar(*m_db, "select admin from users where userID = 'li'").toInt(), allowed ? 1 : 0);

        user.ObjID = "zhao";
        user.Password = "stolen";    // another user's password, through Modify
        QCOMPARE(user.Modify(), allowed);
        QCOMPARE(TestSupport::logsIn(*m_db, "zhao", "stolen"), allowed);

        user.ObjID = "wang";
        // The object still holds Admin true and the password "stolen" from the writes above.
        QCOMPARE(user.AddNew(), allowed);
        QCOMPARE(scalar(*m_db, "select count(*) from users where userID = 'wang'").toInt(), allowed ? 1 : 0);

        user.ObjID = "zhao";
        QCOMPARE(user.Delete(), allowed);
        QCOMPARE(scalar(*m_db, "select count(*) from users where userID = 'zhao'").toInt(), allowed ? 0 : 1);

        // A refused row shows four boxes, one for each write: two Modify calls, AddNew and Delete,
        // all with the same administrator-only reason.
        QCOMPARE(boxes.shown().size(), allowed ? 0 : 4);
        if (!allowed)
            QCOMPARE(boxes.last().text,
                     QStringLiteral("操作发生错误，错误内容为：只有高级管理员才能新增、修改或删除用户。"));
    }

    void changePwdOfAnotherAccountNeedsAnAdministrator()
    {
        // Copies the administrator's stored hash into the ordinary account "li", so both accounts
        // take the old password "admin".
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) select 'li', userPwd, 0, '' "
                    "from users where userID = 'admin'");
        TObj_User user(*m_db);
        user.ActingUser = "li";
        user.ObjID = "admin";
        user.Password = "admin";    // knowing the old password is not enough
        // Unlike the other account writes, this refusal is thrown as DbError instead of being
        // shown in a box and returned as false.
        QVERIFY_THROWS_EXCEPTION(DbError, user.ChangePwd("mine"));
        QVERIFY(TestSupport::logsIn(*m_db, "admin", "admin"));

        user.ObjID = "LI ";    // the own account, however typed
        // The old password "admin" is right for "li" too, because of the copied hash.
        QVERIFY(user.ChangePwd("mine"));
        QVERIFY(TestSupport::logsIn(*m_db, "li", "mine"));

        user.ActingUser = "admin";
        user.ObjID = "li";
        user.Password = "mine";
        // An administrator may reset another account's password; the old password is still
        // supplied.
        QVERIFY(user.ChangePwd("reset"));
        QVERIFY(TestSupport::logsIn(*m_db, "li", "reset"));
    }

    void theAdministratorAccountIsNeverDeleted_data()
    {
        QTest::addColumn<QString>("storedAs");
        QTest::addColumn<QString>("deleted");
        QTest::newRow("as stored") << "admin" << "admin";
        QTest::newRow("other letter case") << "Admin" << "aDMIN";
        QTest::newRow("trailing blanks") << "admin" << "ADMIN  ";
        // Here the stored ID carries the blank; the box quotes the stored spelling, not the one
        // typed.
        QTest::newRow("stored with trailing blanks") << "ADMIN " << "admin";
    }

    void theAdministratorAccountIsNeverDeleted()
    {
        QFETCH(QString, storedAs);
        QFETCH(QString, deleted);
        // Renames the only row, the administrator account, to the spelling under test.
        exec(*m_db, "update users set userID = :id", {{"id", storedAs}});
        MsgBox::Recorder boxes;
        TObj_User user(*m_db);
        user.ActingUser = "admin";
        user.ObjID = deleted;
        QVERIFY(!user.Delete());
        QCOMPARE(boxes.last().text,
                 QStringLiteral("操作发生错误，错误内容为：系统管理员账户“%1”不能删除。").arg(storedAs));
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 1);
    }

    void addNewRefusesAnIdThatExistsUnderAnotherSpelling_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("letter case") << "LI";
        QTest::newRow("trailing blanks") << "li  ";
    }

    void addNewRefusesAnIdThatExistsUnderAnotherSpelling()
    {
        QFETCH(QString, id);
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', '', 0, '李四')");
        MsgBox::Recorder boxes;
        TObj_User user(*m_db);
        user.ActingUser = "admin";
        user.ObjID = id;
        // AddNew finds the existing ID the way lookups compare, and the box names the stored
        // spelling "li".
        QVERIFY(!user.AddNew());
        QCOMPARE(boxes.last().text, QStringLiteral("操作发生错误，错误内容为：用户ID“li”已存在。"));
        // Both rows remain, the administrator and "li", so nothing was added.
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 2);
    }
};

QUARROW_TEST_MAIN(tst_TObj_User)
#include "tst_TObj_User.moc"
