#include "TestSupport.h"

#include "db/DbConnection.h"
#include "objects/TObj_User.h"
#include "ui/MsgBox.h"

using TestSupport::exec;
using TestSupport::scalar;

class tst_TObj_User : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    QString storedHash(const QString &id)
    {
        return scalar(*m_db, "select userPwd from users where userID = :id", {{"id", id}}).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init() { TestSupport::clearDatabase(*m_db); }

    void openLoadsTheAccountButNeverItsPassword()
    {
        TObj_User user(*m_db);
        user.ObjID = "ADMIN";
        QVERIFY(user.Open());
        QCOMPARE(user.ObjID, QStringLiteral("admin"));
        QCOMPARE(user.UserName, QStringLiteral("系统管理员"));
        QVERIFY(user.Admin);
        QCOMPARE(user.Password, QString());

        user.ObjID = "nobody";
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
        QTest::newRow("trailing blanks are part of the id") << "admin  " << "admin" << false;
    }

    void checkLogin()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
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
        user.Password = "wrong";
        const QString before = storedHash("admin");
        QVERIFY(!user.ChangePwd("new"));
        QCOMPARE(storedHash("admin"), before);

        user.Password = "admin";
        QVERIFY(user.ChangePwd("new"));
        QCOMPARE(user.Password, QStringLiteral("admin"));
        user.Password = "new";
        QVERIFY(user.CheckLogin());
        user.Password = "admin";
        QVERIFY(!user.CheckLogin());
    }

    void addNewThenModifyKeepsOrReplacesThePassword()
    {
        TObj_User user(*m_db);
        user.ObjID = "wang";
        user.Password = "one";
        user.UserName = "王五";
        user.Admin = false;
        QVERIFY(user.AddNew());

        TObj_User edited(*m_db);
        edited.ObjID = "wang";
        QVERIFY(edited.Open());
        edited.UserName = "王老五";
        edited.Admin = true;
        QVERIFY(edited.Modify());    // Password left empty: unchanged
        edited.Password = "one";
        QVERIFY(edited.CheckLogin());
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
        user.ObjID = "Admin";
        user.Password = "x";
        QVERIFY(!user.AddNew());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("操作发生错误，错误内容为：")));
        QVERIFY(boxes.last().text.size() > QStringLiteral("操作发生错误，错误内容为：").size());
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 1);

        user.ObjID = QString(51, 'x');
        QVERIFY(!user.AddNew());
        QCOMPARE(boxes.shown().size(), 2);
    }

    void deleteOfAnUnknownIdSucceeds()
    {
        MsgBox::Recorder boxes;
        TObj_User user(*m_db);
        user.ObjID = "ghost";
        QVERIFY(user.Delete());
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('zhao', '', 0, '')");
        user.ObjID = "ZHAO";
        QVERIFY(user.Delete());
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 1);
        QVERIFY(boxes.shown().isEmpty());
    }
};

QUARROW_TEST_MAIN(tst_TObj_User)
#include "tst_TObj_User.moc"
