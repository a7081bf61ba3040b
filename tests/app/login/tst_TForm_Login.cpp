/*
 * Drives the login dialog through its widgets against a test database. Each test gets a cleared
 * database, unset VoraUser and VoraAppReg environment variables and a new shown dialog. It then
 * types into the ID and password edits and clicks Login or presses Enter. Outcomes are read from
 * the dialog's result and visibility, the recorded message boxes and what TEnviron reports
 * afterwards. Together the tests pin down the refusal count: blank IDs and database errors are not
 * counted, three refusals each show a warning, and the fourth closes the dialog as rejected
 * without one.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "login/TForm_Login.h"
#include "settings/TEnviron.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using TestSupport::exec;

class tst_TForm_Login : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<TForm_Login> m_form;

    // Clears both edits first, because the dialog keeps the previous attempt's text between
    // clicks.
    void type(const QString &id, const QString &password)
    {
        auto *idEdit = m_form->findChild<QLineEdit *>("LabeledEdit_userID");
        auto *pwdEdit = m_form->findChild<QLineEdit *>("LabeledEdit_userPwd");
        idEdit->clear();
        pwdEdit->clear();
        QTest::keyClicks(idEdit, id);
        QTest::keyClicks(pwdEdit, password);
    }

    void clickLogin()
    {
        QTest::mouseClick(m_form->findChild<QPushButton *>("XP_Button_Login"), Qt::LeftButton);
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
        qunsetenv("VoraUser");
        qunsetenv("VoraAppReg");
        m_form = std::make_unique<TForm_Login>(*m_db);
        m_form->show();
    }

    void cleanup() { m_form.reset(); }

    void looksAsDescribed()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("沐垣销售系统登录"));
        auto *pwdEdit = m_form->findChild<QLineEdit *>("LabeledEdit_userPwd");
        QCOMPARE(pwdEdit->echoMode(), QLineEdit::Password);
        QCOMPARE(pwdEdit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pwdEdit),
                 int('*'));
        QCOMPARE(m_form->palette().color(QPalette::Window), QColor(248, 246, 230)); // 15136504 as BGR
        QVERIFY(m_form->findChild<QPushButton *>("XP_Button_Login")->isDefault());
        QCOMPARE(m_form->findChild<QPushButton *>("XP_Button_Cancle")->text(), QStringLiteral("取消"));
        // tab order: user ID, password, login, cancel
        QList<QWidget *> tabOrder;
        QWidget *w = m_form->findChild<QLineEdit *>("LabeledEdit_userID");
        // Walks the focus chain from the ID edit, skipping widgets that do not take tab focus,
        // until four stops are collected.
        while (tabOrder.size() < 4) {
            tabOrder.append(w);
            do
                w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus));
        }
        QCOMPARE(tabOrder, (QList<QWidget *>{m_form->findChild<QLineEdit *>("LabeledEdit_userID"), pwdEdit,
                                             m_form->findChild<QPushButton *>("XP_Button_Login"),
                                             m_form->findChild<QPushButton *>("XP_Button_Cancle")}));
    }

    void successPublishesTheUser()
    {
        MsgBox::Recorder boxes;
        type("admin", "admin");
        // Return in the password edit triggers the default Login button.
        QTest::keyClick(m_form->findChild<QLineEdit *>("LabeledEdit_userPwd"), Qt::Key_Return);
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QVERIFY(boxes.shown().isEmpty());
        // A successful login publishes both the user and the application's settings path.
        QCOMPARE(TEnviron().GetUser(), QStringLiteral("admin"));
        QCOMPARE(TEnviron().GetAppReg(), QStringLiteral("Software\\Velmora\\VoraQuarrow"));
    }

    // IDs compare without regard to case and trailing blanks; the environment gets the text as typed.
    void idIsCheckedAndPublishedAsTyped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        // The stored and typed IDs differ at most in letter case and trailing blanks; the login
        // must still succeed and publish exactly the typed text.
        QTest::newRow("stored with the blanks") << "bob  "
                                                << "bob  ";
        QTest::newRow("typed with trailing blanks") << "bob"
                                                    << "bob  ";
        QTest::newRow("other letter case") << "Bob"
                                           << "bOB ";
    }

    void idIsCheckedAndPublishedAsTyped()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        // Adds a second user whose password is copied from admin's, so admin is also the right
        // password for it.
        exec(*m_db,
             "insert into users (userID, userPwd, admin, userName) select :id, userPwd, 0, '' "
             "from users where userID = 'admin'",
             {{"id", stored}});
        MsgBox::Recorder boxes;
        type(typed, "admin");
        clickLogin();
        QCOMPARE(m_form->result(), int(QDialog::Accepted));
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(TEnviron().GetUser(), typed);
    }

    void blankIdDoesNothing()
    {
        MsgBox::Recorder boxes;
        // Five blank attempts, more than the limit, show that they are not counted.
        for (int i = 0; i < 5; ++i) {
            type("   ", "admin");
            clickLogin();
        }
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(m_form->isVisible());
        // blank attempts did not count: three refusals still leave the dialog open
        for (int i = 0; i < 3; ++i) {
            type("admin", "wrong");
            clickLogin();
        }
        QCOMPARE(boxes.shown().size(), 3);
        QVERIFY(m_form->isVisible());
    }

    void fourthRefusalEndsWithoutAMessage()
    {
        MsgBox::Recorder boxes;
        for (int i = 0; i < 3; ++i) {
            // The second attempt uses an unknown ID and gets the same message as a wrong password.
            type(i == 1 ? "ghost" : "admin", "wrong");
            clickLogin();
            QCOMPARE(boxes.shown().size(), i + 1);
            QCOMPARE(boxes.last().text, QStringLiteral("密码错误或不存在该用户"));
            QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
            QCOMPARE(boxes.last().icon, QMessageBox::Warning);
            QVERIFY(m_form->isVisible());
            // The password edit keeps the refused text after each refusal.
            QCOMPARE(m_form->findChild<QLineEdit *>("LabeledEdit_userPwd")->text(), QStringLiteral("wrong"));
        }
        // The edits still hold admin and wrong from the third attempt.
        clickLogin();
        QCOMPARE(boxes.shown().size(), 3);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->result(), int(QDialog::Rejected));
        QCOMPARE(TEnviron().GetUser(), QString());
    }

    void anErrorIsShownAndDoesNotCount()
    {
        MsgBox::Recorder boxes;
        // Closing the connection makes the check fail with a database error rather than a refusal.
        m_db->database().close();
        type("admin", "admin");
        clickLogin();
        // Reopened at once so that later steps and tests have a working connection.
        QVERIFY(m_db->database().open());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY(m_form->isVisible());
        // Had the error counted, the third of these would be the fourth failure and would close
        // the dialog.
        for (int i = 0; i < 3; ++i) {
            type("admin", "wrong");
            clickLogin();
        }
        QVERIFY(m_form->isVisible());
    }

    void cancelEndsTheDialog()
    {
        // Queued to run once Execute's modal loop has started, because Execute blocks until the
        // dialog ends.
        QTimer::singleShot(0, this, [this] {
            QTest::mouseClick(m_form->findChild<QPushButton *>("XP_Button_Cancle"), Qt::LeftButton);
        });
        // Execute returns false when the dialog is cancelled.
        QVERIFY(!m_form->Execute());
    }
};

QUARROW_TEST_MAIN(tst_TForm_Login)
#include "tst_TForm_Login.moc"
