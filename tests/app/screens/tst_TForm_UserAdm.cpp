/*
 * Tests the user administration screen and the password screen against a real test database.
 * `init` empties the database and adds account li with password pw through `TObj_User`. The lists
 * then hold two accounts: admin and li. Each test opens a screen as a chosen user and fills the
 * edits found by object name. It answers confirmations through the `MsgBox::Recorder` queue in the
 * order they appear. It then checks stored rows, password hashes and whether `logsIn` accepts a
 * password.
 */
#include "TestSupport.h"

#include "components/TDBGridAuto.h"
#include "db/DbConnection.h"
#include "objects/TObj_User.h"
#include "screens/TForm_ChangPwd.h"
#include "screens/TForm_UserAdm.h"
#include "settings/TEnviron.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using TestSupport::exec;
using TestSupport::logsIn;
using TestSupport::scalar;

// User administration and the password screen.
class tst_TForm_UserAdm : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // Holds either screen as a `TForm_Root`. It becomes null once the form is destroyed, which
    // `cancelClosesThePasswordScreen` waits for.
    QPointer<TForm_Root> m_form;

    // The acting user must be set before the screen is built, since the screen reads it then.
    template <class Screen> void open(const QString &user = QStringLiteral("admin"))
    {
        TEnviron().SetUser(user);
        m_form = new Screen(*m_db);
        m_form->show();
    }

    QLineEdit *edit(const char *name) { return m_form->findChild<QLineEdit *>(name); }
    void click(const char *name)
    {
        QTest::mouseClick(m_form->findChild<QPushButton *>(name), Qt::LeftButton);
    }
    TDBGridAuto *grid() { return m_form->findChild<TDBGridAuto *>("DBGrid1"); }
    // Selects the grid row whose first column equals `id`. The `QCOMPARE` then confirms the edits
    // followed the selection, which the later modify and delete clicks rely on.
    void selectUser(const QString &id)
    {
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            if (grid()->model()->index(row, 0).data().toString() == id)
                grid()->setCurrentIndex(grid()->model()->index(row, 0));
        QCOMPARE(edit("LabeledEdit_userID")->text(), id);
    }
    // Reading the stored value lets a test see that a password stayed unchanged without knowing
    // how it is hashed.
    QString hashOf(const QString &id)
    {
        return scalar(*m_db, "select userPwd from users where userID = :id", {{"id", id}}).toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        // li is created as admin through the same object the screen uses, so its password is
        // stored the way the screen expects.
        TObj_User li(*m_db);
        li.ActingUser = "admin";
        li.ObjID = "li";
        li.Password = "pw";
        li.UserName = "李四";
        QVERIFY(li.AddNew());
    }

    void cleanup() { delete m_form; }

    void listShowsAccountsWithoutPasswords()
    {
        open<TForm_UserAdm>();
        // Two rows: admin and li. No column may be titled `userPwd`.
        QCOMPARE(grid()->model()->rowCount(), 2);
        for (int column = 0; column < grid()->model()->columnCount(); ++column)
            QVERIFY(grid()->model()->headerData(column, Qt::Horizontal).toString() != "userPwd");
        QCOMPARE(edit("LabeledEdit_userID")->text(), QStringLiteral("admin"));
        QCOMPARE(edit("LabeledEdit_userPwd")->text(), QString());
        QCOMPARE(edit("LabeledEdit_userPwd")->echoMode(), QLineEdit::Password);
        QVERIFY(m_form->findChild<QCheckBox *>("CheckBox_Admin")->isChecked());
    }

    void addAsksAboutTheAdministratorFlag_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QMessageBox::StandardButton>("secondAnswer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("admin");
        // `questions` counts the boxes shown and `admin` the stored flag. A cancelled
        // administrator question still adds the account, since it logs in and the grid grows to 3,
        // but with flag 0.
        QTest::newRow("administrator") << true << QMessageBox::Ok << 2 << 1;
        QTest::newRow("administrator question cancelled") << true << QMessageBox::Cancel << 2 << 0;
        QTest::newRow("normal user") << false << QMessageBox::Ok << 1 << 0;
    }

    void addAsksAboutTheAdministratorFlag()
    {
        QFETCH(bool, checked);
        QFETCH(QMessageBox::StandardButton, secondAnswer);
        QFETCH(int, questions);
        QFETCH(int, admin);
        open<TForm_UserAdm>();
        edit("LabeledEdit_userID")->setText("wang");
        edit("LabeledEdit_userName")->setText("王五");
        edit("LabeledEdit_userPwd")->setText("secret");
        m_form->findChild<QCheckBox *>("CheckBox_Admin")->setChecked(checked);
        MsgBox::Recorder boxes;
        // Answers are used in order: the first confirms the add, the second answers the
        // administrator question. For a normal user only one is consumed.
        boxes.queueAnswer(QMessageBox::Ok);
        boxes.queueAnswer(secondAnswer);
        click("BitBtn2");
        QCOMPARE(boxes.shown().size(), questions);
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("您要新增一个用户吗？"));
        if (questions == 2)
            QCOMPARE(boxes.shown()[1].text, QStringLiteral("你要让该用户成为管理员吗？"));
        QCOMPARE(scalar(*m_db, "select admin from users where userID = 'wang'").toInt(), admin);
        QVERIFY(logsIn(*m_db, "wang", "secret"));
        QCOMPARE(grid()->model()->rowCount(), 3);
    }

    void blankIdAddsNothing()
    {
        open<TForm_UserAdm>();
        // An id of blanks only asks nothing and writes nothing.
        edit("LabeledEdit_userID")->setText("  ");
        MsgBox::Recorder boxes;
        click("BitBtn2");
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 2);
    }

    void modifyChangesTheSelectedAccountNotTheTypedOne()
    {
        open<TForm_UserAdm>();
        selectUser("li");
        // The typed id "zhang" must not be used. The change goes to the selected account li, and
        // no zhang row appears.
        edit("LabeledEdit_userID")->setText("zhang");
        edit("LabeledEdit_userName")->setText("李四四");
        const QString hash = hashOf("li");
        MsgBox::Recorder boxes;
        click("BitBtn3");
        QCOMPARE(boxes.last().text, QStringLiteral("您要修改用户资料吗？"));
        QCOMPARE(scalar(*m_db, "select count(*) from users where userID = 'zhang'").toInt(), 0);
        QCOMPARE(scalar(*m_db, "select userName from users where userID = 'li'").toString(),
                 QStringLiteral("李四四"));
        QCOMPARE(hashOf("li"), hash); // the empty password edit keeps the password

        // li is selected again before typing, so the second modify targets li with a non-empty
        // password edit.
        selectUser("li");
        edit("LabeledEdit_userPwd")->setText("new");
        click("BitBtn3");
        QVERIFY(logsIn(*m_db, "li", "new"));
    }

    void theAdministratorAccountIsNeverDeleted_data()
    {
        // admin is protected whatever the letter case of its stored id.
        QTest::addColumn<QString>("storedAs");
        QTest::newRow("admin") << "admin";
        QTest::newRow("ADMIN") << "ADMIN";
        QTest::newRow("Admin") << "Admin";
    }

    void theAdministratorAccountIsNeverDeleted()
    {
        QFETCH(QString, storedAs);
        exec(*m_db, "update users set userID = :id where userID = 'admin'", {{"id", storedAs}});
        open<TForm_UserAdm>();
        selectUser(storedAs);
        MsgBox::Recorder boxes;
        click("BitBtn4");
        // Deleting admin shows no box and removes nothing. Deleting li then asks and removes it,
        // leaving 1 row.
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 2);

        selectUser("li");
        click("BitBtn4");
        QCOMPARE(boxes.last().text, QStringLiteral("您要删除用户吗？"));
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 1);
    }

    // The main window offers the screen to administrators only; the writes check it again.
    void aNormalUserChangesNoAccount_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("add") << "BitBtn2";
        QTest::newRow("modify") << "BitBtn3";
        QTest::newRow("delete") << "BitBtn4";
    }

    void aNormalUserChangesNoAccount()
    {
        QFETCH(QString, button);
        open<TForm_UserAdm>("li");
        selectUser("li");
        edit("LabeledEdit_userID")->setText("wang");
        m_form->findChild<QCheckBox *>("CheckBox_Admin")->setChecked(true);
        MsgBox::Recorder boxes;
        boxes.queueAnswer(QMessageBox::Ok);
        // The error must come from the write itself, not from the screen being offered. Afterwards
        // the count is still 2 and li's flag stays 0.
        boxes.queueAnswer(QMessageBox::Cancel); // the administrator question, when adding
        click(qPrintable(button));
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QCOMPARE(boxes.last().text,
                 QStringLiteral("操作发生错误，错误内容为：只有高级管理员才能新增、修改或删除用户。"));
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 2);
        QCOMPARE(scalar(*m_db, "select admin from users where userID = 'li'").toInt(), 0);
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed") << "admin"
                                 << "admin"
                                 << "n3w"
                                 << "n3w"
                                 << "您的密码已修改！" << true;
        // An empty new password is accepted and then logs in. A confirmation that differs only in
        // letter case is refused.
        QTest::newRow("empty new password") << "admin"
                                            << "admin"
                                            << ""
                                            << ""
                                            << "您的密码已修改！" << true;
        QTest::newRow("confirmation differs") << "admin"
                                              << "admin"
                                              << "n3w"
                                              << "N3W"
                                              << "两次输入的新密码不一致" << false;
        QTest::newRow("wrong old password") << "admin"
                                            << "nope"
                                            << "n3w"
                                            << "n3w"
                                            << "修改失败，请检查您的旧密码是否正确。" << false;
        // logged in with trailing blanks: the screen acts as the stored account
        QTest::newRow("normal user") << "li "
                                     << "pw"
                                     << "n3w"
                                     << "n3w"
                                     << "您的密码已修改！" << true;
    }

    void changePassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(bool, changed);
        open<TForm_ChangPwd>(user);
        // The screen shows the logged-in id trimmed, so "li " appears as li and acts on the stored
        // account.
        const QString id = user.trimmed();
        QCOMPARE(edit("LabeledEdit_userID")->text(), id);
        QVERIFY(edit("LabeledEdit_userID")->isReadOnly());
        // `keyClicks` types character by character, as a user would.
        QTest::keyClicks(edit("LabeledEdit_OldPwd"), oldPassword);
        QTest::keyClicks(edit("LabeledEdit_NewPwd"), newPassword);
        QTest::keyClicks(edit("LabeledEdit_NewPwdConfirm"), confirmation);
        const QString hash = hashOf(id);
        MsgBox::Recorder boxes;
        click("BitBtn_Modify");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, message);
        // The screen stays open after the message and keeps the typed new password in its edit.
        QVERIFY(m_form->isVisible());
        QCOMPARE(edit("LabeledEdit_NewPwd")->text(), newPassword);
        QCOMPARE(logsIn(*m_db, id, newPassword), changed);
        // After a refusal the stored hash must be exactly the one before the click.
        if (!changed)
            QCOMPARE(hashOf(id), hash);
    }

    void cancelClosesThePasswordScreen()
    {
        open<TForm_ChangPwd>();
        click("BitBtn_Cancel");
        // The form may be destroyed only after the event loop runs, so the check polls until the
        // `QPointer` turns null.
        QTRY_VERIFY(m_form.isNull());
    }
};

QUARROW_TEST_MAIN(tst_TForm_UserAdm)
#include "tst_TForm_UserAdm.moc"
