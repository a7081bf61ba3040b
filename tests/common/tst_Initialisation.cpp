/*
 * Exercises starting the program and re-initialising its database through the settings TAppReg
 * reads. TDataM_Root connects with the stored settings and opens the initialisation window when
 * the login fails. ReInitDB spoils the stored password and asks the program to end, and
 * TForm_CreateDB either saves a server and password with BitBtn_SetIni or rebuilds the database
 * from scripts with BitBtn2. MsgBox::Recorder captures every message box and supplies queued
 * answers, so no test waits for a user. init restores the settings, recreates the database if a
 * test dropped it, clears its data and resets the termination flag. Tests that replace the
 * database first drop m_db and then reopen it.
 */
#include "TestSupport.h"

#include "datamodule/TDataM_Root.h"
#include "db/DatabaseCreator.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/PasswordHash.h"
#include "exchange/BackupStore.h"
#include "exchange/DataExchange.h"
#include "objects/TObj_User.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "ui/ReInitDB.h"
#include "ui/TForm_CreateDB.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

// Returns a fresh settings object opened at the program's key, so each call sees what other code
// has written since.
TAppReg openedSettings()
{
    TAppReg reg;
    reg.OpenKey(TAppReg::AppRegPath());
    return reg;
}

} // namespace

class tst_Initialisation : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // The correct password, read once at start; tests compare the stored password with it to tell
    // a spoiled setting from a restored one.
    QString m_password;

    // Runs ReInitDB with no queued answer. It must show the warning question and then the exit
    // notice, request termination, and leave a stored password different from the correct one. The
    // termination flag is reset so the calling test sees only its own request.
    void spoilStoredPassword()
    {
        MsgBox::Recorder boxes;
        TAppReg reg = openedSettings();
        QVERIFY(ReInitDB(nullptr, reg));
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("警告"));
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("您需要重新初始化数据库吗？建议您先将数据导出保存。"));
        QCOMPARE(boxes.shown()[0].icon, QMessageBox::Warning);
        QCOMPARE(
            boxes.shown()[1].text,
            QStringLiteral("系统已更改数据连接设置，重新启动本系统将进入数据库初始化窗口；系统即将退出。"));
        QVERIFY(Application::TerminationRequested());
        Application::ResetTermination();
        QVERIFY(openedSettings().SaPwd() != m_password);
    }

    // Sets the server field directly but types the password key by key, as a user would. The form
    // has no owner, so the caller must delete it.
    TForm_CreateDB *createDBWindow(QWidget *owner, const QString &server, const QString &password)
    {
        auto *form = new TForm_CreateDB(owner);
        form->findChild<QLineEdit *>("LabeledEdit_DBServer")->setText(server);
        QTest::keyClicks(form->findChild<QLineEdit *>("LabeledEdit_saPwd"), password);
        return form;
    }

    // The test database as the initialisation window reaches it, with the right password.
    ConnectionSettings testDatabase() const
    {
        TAppReg reg = openedSettings();
        // Takes the server from the settings but the password from m_password, since the stored
        // password may have been spoiled.
        return StoredConnection::fromSettings(reg, reg.DBServer(), m_password);
    }

    int customers()
    {
        // Opens a new connection on each call, which closes when the function returns.
        const auto db = DbConnection::open(testDatabase(), DbCatalog::Application);
        return scalar(*db, "select count(*) from cust").toInt();
    }

    void dropTestDatabase()
    {
        // m_db is released before the drop, since an open connection holds the file or the server
        // database. For SQLite, removing the main file with its -wal and -shm files is the drop.
        m_db.reset();
        const ConnectionSettings settings = testDatabase();
        if (settings.engine == DbEngine::SQLite) {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(settings.sqliteFile + QLatin1String(suffix));
            return;
        }
        auto server = DbConnection::open(settings, DbCatalog::Server);
        // The name is quoted through the connection before it is placed in DROP DATABASE.
        server->executeBatch("DROP DATABASE " + server->quotedIdentifier(settings.databaseName));
    }

    // What a run builds beside the program's database and must not leave behind when it succeeds.
    int temporaryDatabasesLeft()
    {
        const ConnectionSettings settings = testDatabase();
        // For SQLite, counts the .init file and its -wal file, giving 0, 1 or 2.
        if (settings.engine == DbEngine::SQLite)
            return int(QFile::exists(settings.sqliteFile + ".init")) +
                   int(QFile::exists(settings.sqliteFile + ".init-wal"));
        auto server = DbConnection::open(settings, DbCatalog::Server);
        const QVariantMap names{{"built", QVariant(settings.databaseName + "_init")},
                                {"old", QVariant(settings.databaseName + "_old")}};
        // For PostgreSQL, counts the _init and _old databases that still exist next to the
        // program's database.
        return scalar(*server, "select count(*) from pg_database where datname in (:built, :old)", names)
            .toInt();
    }

    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        // Read after createDatabase, so it is the password that works for the test database.
        m_password = openedSettings().SaPwd();
    }

    void init()
    {
        TestSupport::configureSettings();
        if (!m_db) // a test that removed the database puts it back here, even when it failed halfway
            m_db = TestSupport::createDatabase();
        TestSupport::clearDatabase(*m_db);
        // Earlier tests may have requested termination; clearing the flag keeps that from carrying
        // over.
        Application::ResetTermination();
    }

    void dataModuleOpensTheConfiguredDatabase()
    {
        TDataM_Root dataModule;
        QVERIFY(dataModule.isConnected());
        QVERIFY(!Application::TerminationRequested());
        // With the configured settings the data module connects without ending the program, and
        // the default admin/admin login works.
        QVERIFY(TestSupport::logsIn(dataModule.ADOCn_Root(), "admin", "admin"));
    }

    void firstStartCreatesTheEmbeddedDatabase()
    {
        if (TestSupport::engine() != DbEngine::SQLite)
            QSKIP("only the embedded database is created without asking");
        TAppReg reg = openedSettings();
        // A database name with no file yet, plus an initial admin password, so opening must create
        // the file itself.
        reg.WriteValue("VoraQuarrowDBName", rvString, "firststart");
        reg.WriteValue("VoraQuarrowInitialAdminPwd", rvString, "Start-1");
        QVERIFY(!QFile::exists(StoredConnection::fromSettings(reg).sqliteFile));
        MsgBox::Recorder boxes;
        TDataM_Root dataModule;
        QVERIFY(dataModule.isConnected());
        // The file is created without any message box, and the admin logs in with Start-1 instead
        // of the default admin.
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(TestSupport::logsIn(dataModule.ADOCn_Root(), "admin", "Start-1"));
        QVERIFY(!TestSupport::logsIn(dataModule.ADOCn_Root(), "admin", "admin"));
        // The newly created file uses WAL journal mode.
        QCOMPARE(scalar(dataModule.ADOCn_Root(), "pragma journal_mode").toString(), QStringLiteral("wal"));
    }

    void refusedLoginLeadsIntoTheInitialisationWindow_data()
    {
        QTest::addColumn<bool>("unreachableServer");
        QTest::newRow("password spoiled by re-initialisation") << false;
        QTest::newRow("server not reachable") << true;
    }

    void refusedLoginLeadsIntoTheInitialisationWindow()
    {
        QFETCH(bool, unreachableServer);
        if (unreachableServer)
            openedSettings().setDBServer("127.0.0.1:1"); // nothing listens there
        else
            spoilStoredPassword();
        QString shown;
        // Runs once the modal window's event loop is going inside the TDataM_Root constructor. It
        // records the window title and closes it, since otherwise the constructor would block.
        QTimer::singleShot(0, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = modal->windowTitle();
                modal->close(); // the close box saves nothing
            }
        });
        const QString spoiled = openedSettings().SaPwd();
        TDataM_Root dataModule;
        QCOMPARE(shown, QStringLiteral("初始化数据库"));
        QVERIFY(!dataModule.isConnected());
        QVERIFY(Application::TerminationRequested());
        // Closing the window must leave the spoiled password as it was.
        QCOMPARE(openedSettings().SaPwd(), spoiled);
    }

    void cancelledReInitChangesNothing()
    {
        MsgBox::Recorder boxes;
        // The answer to the warning question, so ReInitDB shows one box and returns false.
        boxes.queueAnswer(QMessageBox::Cancel);
        TAppReg reg = openedSettings();
        QVERIFY(!ReInitDB(nullptr, reg));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(openedSettings().SaPwd(), m_password);
        QVERIFY(!Application::TerminationRequested());
    }

    void savingTheRightPasswordRestoresAccessWithoutTouchingData()
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        spoilStoredPassword();
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(
            createDBWindow(nullptr, openedSettings().DBServer(), m_password));
        // The password field hides what is typed.
        QCOMPARE(form->findChild<QLineEdit *>("LabeledEdit_saPwd")->echoMode(), QLineEdit::Password);
        // BitBtn_SetIni only saves the settings. The completion box appears, and after a restart
        // the existing customer is still there.
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn_SetIni"), Qt::LeftButton);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("设定完成，您需要重新启动系统使设定生效。"));
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        QCOMPARE(boxes.last().icon, QMessageBox::Information);
        QVERIFY(Application::TerminationRequested());
        Application::ResetTermination();

        TDataM_Root dataModule;
        QVERIFY(dataModule.isConnected());
        QCOMPARE(scalar(dataModule.ADOCn_Root(), "select CustName from cust").toString(),
                 QStringLiteral("甲"));
    }

    void runningTheScriptsBuildsAnEmptyDatabase_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("warned");
        QTest::newRow("a customer")
            << "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')" << true;
        QTest::newRow("a second user")
            << "insert into users (userID, userPwd, admin) values ('li', '', 0)" << true;
        // A database holding only what a new one holds gets no warning; the value "drop" removes
        // the database before the run.
        QTest::newRow("only what a new database holds") << "" << false;
        QTest::newRow("no database yet") << "drop" << false;
    }

    void runningTheScriptsBuildsAnEmptyDatabase()
    {
        QFETCH(QString, before);
        QFETCH(bool, warned);
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        if (before == "drop")
            dropTestDatabase();
        else if (!before.isEmpty())
            exec(*m_db, before);
        m_db.reset(); // the server replaces no database that someone is connected to
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        auto *progress = form->findChild<QProgressBar *>("ProgressBar1");
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        // With data present the boxes are the warning, the initial administrator notice and the
        // completion message; without data the warning is missing.
        QCOMPARE(boxes.shown().size(), warned ? 3 : 2);
        if (warned) {
            const MsgBox::Shown &warning = boxes.shown().first();
            QCOMPARE(warning.caption, QStringLiteral("警告"));
            QCOMPARE(warning.icon, QMessageBox::Warning);
            QCOMPARE(warning.buttons, QMessageBox::Ok | QMessageBox::Cancel);
            QCOMPARE(warning.text,
                     QStringLiteral("数据库“%1”中已有数据，初始化将删除其中的全部数据且无法恢复。"
                                    "建议您先将数据导出保存。确定要继续吗？")
                         .arg(testDatabase().databaseName));
        }
        // The box before the last one is the notice about the initial administrator, which names
        // admin.
        QVERIFY(boxes.shown()[boxes.shown().size() - 2].text.contains("admin"));
        QCOMPARE(boxes.last().text, QStringLiteral("设定完成，您需要重新启动系统使设定生效。"));
        // The progress bar runs over more than ten steps and ends full.
        QVERIFY(progress->maximum() > 10);
        QCOMPARE(progress->value(), progress->maximum());
        QVERIFY(Application::TerminationRequested());
        // The run stores the correct password again and leaves no _init or _old database, or .init
        // file, behind.
        QCOMPARE(openedSettings().SaPwd(), m_password);
        QCOMPARE(temporaryDatabasesLeft(), 0);

        m_db = DbConnection::open(StoredConnection::fromSettings(openedSettings()), DbCatalog::Application);
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), 0);
        // The rebuilt database holds no customers and only the initial admin, who logs in with the
        // default password.
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 1);
        QVERIFY(TestSupport::logsIn(*m_db, "admin", "admin"));
        if (m_db->engine() == DbEngine::SQLite)
            QCOMPARE(scalar(*m_db, "pragma journal_mode").toString(), QStringLiteral("wal"));
    }

    void cancellingTheWarningKeepsEverything()
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        const QString spoiled = openedSettings().SaPwd();
        MsgBox::Recorder boxes;
        // Cancels the warning about existing data, so nothing may change.
        boxes.queueAnswer(QMessageBox::Cancel);
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        form->show();
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("警告"));
        QVERIFY(form->isVisible());
        QVERIFY(!Application::TerminationRequested());
        // The progress bar has not moved, and neither the password nor the server setting has been
        // saved.
        QCOMPARE(form->findChild<QProgressBar *>("ProgressBar1")->value(), 0);
        QCOMPARE(openedSettings().SaPwd(), spoiled);
        QCOMPARE(openedSettings().DBServer(), server);
        QCOMPARE(customers(), 1);
        if (TestSupport::engine() == DbEngine::SQLite)
            QVERIFY(!QFile::exists(testDatabase().sqliteFile + ".init"));
    }

    void aWrongPasswordReplacesNothing()
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        MsgBox::Recorder boxes;
        // A wrong password, with the stored one left correct; only the critical error box appears,
        // without a warning first.
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, openedSettings().DBServer(), "wrong"));
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY(!Application::TerminationRequested());
        QCOMPARE(customers(), 1);
    }

    void anotherComputerKeepsItsDatabase()
    {
        if (TestSupport::engine() != DbEngine::PostgreSQL)
            QSKIP("only a server database has sessions of other computers");
        // m_db keeps a session open, standing for another computer using the database.
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        const QString spoiled = openedSettings().SaPwd();
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        form->show();
        // m_db stays connected: the other computer
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        // The warning about data comes first, then the error that names the database in use; the
        // window stays open.
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("数据库“%1”正被其他用户使用，请先关闭其他电脑上的本系统。")
                     .arg(testDatabase().databaseName));
        QVERIFY(form->isVisible());
        QVERIFY(!Application::TerminationRequested());
        QCOMPARE(openedSettings().SaPwd(), spoiled);
        QCOMPARE(scalar(*m_db, "select CustName from cust").toString(), QStringLiteral("甲"));
    }

    void aFailingScriptKeepsTheWindowAndTheOldDatabase_data()
    {
        QTest::addColumn<bool>("missingFile");
        QTest::addColumn<bool>("databaseBefore");
        QTest::newRow("missing script file") << true << true;
        QTest::newRow("batch rejected by the server") << false << true;
        QTest::newRow("batch rejected, no database before") << false << false;
    }

    void aFailingScriptKeepsTheWindowAndTheOldDatabase()
    {
        QFETCH(bool, missingFile);
        QFETCH(bool, databaseBefore);
        QTemporaryDir scripts;
        if (!missingFile) {
            // Keeps the real CreateDataBase.sql but replaces CreateTable.sql with four batches
            // split by GO, the third of which is not valid SQL.
            QVERIFY(QFile::copy(testDatabase().scriptFolder() + "/CreateDataBase.sql",
                                scripts.filePath("CreateDataBase.sql")));
            writeFile(scripts.filePath("CreateTable.sql"),
                      "create table users (userID varchar(50))\nGO\ncreate table probe_a (a integer)\nGO\n"
                      "this is no statement\nGO\ncreate table probe_b (a integer)\nGO\n");
        }
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        const QString spoiled = openedSettings().SaPwd();
        if (!databaseBefore)
            dropTestDatabase();
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        // Points the window at the temporary folder, which is empty when the missing-file case
        // runs.
        form->setScriptFolder(scripts.path());
        form->show();
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), databaseBefore ? 2 : 1); // the warning, then the error
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY(!Application::TerminationRequested());
        QVERIFY(form->isVisible());
        QCOMPARE(openedSettings().SaPwd(), spoiled);
        if (missingFile)
            QVERIFY2(boxes.last().text.contains("CreateDataBase.sql"), qPrintable(boxes.last().text));
        else {
            // The error quotes the rejected batch, and the progress bar stops at 5, where that
            // batch is reached, short of its maximum.
            QVERIFY2(boxes.last().text.contains("this"), qPrintable(boxes.last().text));
            QCOMPARE(form->findChild<QProgressBar *>("ProgressBar1")->value(), 5);
        }
        if (!databaseBefore) {
            // nothing the program would take for a finished database
            QVERIFY_THROWS_EXCEPTION(DbError, DbConnection::open(testDatabase(), DbCatalog::Application));
            return;
        }
        auto db = DbConnection::open(testDatabase(), DbCatalog::Application);
        QCOMPARE(scalar(*db, "select CustName from cust").toString(), QStringLiteral("甲"));
        QVERIFY(TestSupport::logsIn(*db, "admin", "admin"));
        // probe_a was created only in the database being built, so it is absent from the old
        // database that was kept.
        QVERIFY_THROWS_EXCEPTION(DbError, scalar(*db, "select count(*) from probe_a"));
    }

    void theServerChangeIsConfirmed_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("question");
        // The stored value "." stands for the built-in database, which the question names 本机内置数据库;
        // an empty value means the same.
        QTest::newRow("built-in to server, cancelled")
            << "."
            << "db.example:5433" << QMessageBox::Cancel
            << "您将把数据库从“本机内置数据库”改为“db.example:5433”，确定吗？";
        QTest::newRow("server to built-in, confirmed")
            << "db.example"
            << "" << QMessageBox::Ok << "您将把数据库从“db.example”改为“本机内置数据库”，确定吗？";
        QTest::newRow("another server, cancelled")
            << "db1.example"
            << "db2.example" << QMessageBox::Cancel
            << "您将把数据库从“db1.example”改为“db2.example”，确定吗？";
        // Different case, surrounding spaces and the default port 5432 still count as the same
        // server, so no question is asked.
        QTest::newRow("same server written otherwise") << "DB.example"
                                                       << " db.example:5432 " << QMessageBox::Ok << "";
        QTest::newRow("built-in either way") << ""
                                             << "." << QMessageBox::Ok << "";
    }

    void theServerChangeIsConfirmed()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, question);
        openedSettings().setDBServer(stored);
        MsgBox::Recorder boxes;
        boxes.queueAnswer(answer);
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, typed, "new-password"));
        form->show();
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn_SetIni"), Qt::LeftButton);

        if (!question.isEmpty()) {
            QCOMPARE(boxes.shown().first().text, question);
            QCOMPARE(boxes.shown().first().caption, QStringLiteral("提示"));
            QCOMPARE(boxes.shown().first().icon, QMessageBox::Question);
        }
        const bool stores = answer == QMessageBox::Ok;
        // For example, a change with a question that is cancelled gives 1 box, a confirmed change
        // gives 2, and an unchanged server that is saved gives 1.
        QCOMPARE(boxes.shown().size(), int(!question.isEmpty()) + int(stores));
        QCOMPARE(openedSettings().DBServer(), stores ? typed : stored);
        QCOMPARE(openedSettings().SaPwd() == "new-password", stores);
        QCOMPARE(Application::TerminationRequested(), stores);
        // The server and password are saved and the window closes only when the change is stored.
        QCOMPARE(form->isVisible(), !stores);
    }

    void enterPressesNoButton()
    {
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, openedSettings().DBServer(), "typed"));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Return in either field must not trigger any button: no box, no saved password, no
        // termination.
        for (const char *edit : {"LabeledEdit_DBServer", "LabeledEdit_saPwd"})
            QTest::keyClick(form->findChild<QLineEdit *>(edit), Qt::Key_Return);
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(form->isVisible());
        QVERIFY(!Application::TerminationRequested());
        QCOMPARE(openedSettings().SaPwd(), m_password);
    }

    void theDatabaseNameMustBeAnIdentifier_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters, digits, underscore") << "_Quarrow_2" << true;
        // 50 characters is the longest allowed name; 51 is refused.
        QTest::newRow("50 characters") << QString(50, 'q') << true;
        QTest::newRow("51 characters") << QString(51, 'q') << false;
        QTest::newRow("leading digit") << "2quarrow" << false;
        // A quote and a semicolon make the name no identifier, so it never reaches an SQL
        // statement.
        QTest::newRow("quote and statement") << "q\"; drop database postgres; --" << false;
        QTest::newRow("path") << "../quarrow" << false;
        QTest::newRow("not ASCII") << "数据库" << false;
    }

    void theDatabaseNameMustBeAnIdentifier()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        TAppReg reg = openedSettings();
        reg.WriteValue("VoraQuarrowDBName", rvString, name);
        QString refusal;
        try {
            StoredConnection::fromSettings(reg);
        } catch (const DbError &e) {
            refusal = e.message();
        }
        QCOMPARE(refusal.isEmpty(), valid);
        if (valid)
            return;
        // The refusal quotes the rejected name in Chinese quotation marks and names the setting
        // VoraQuarrowDBName.
        QVERIFY2(refusal.contains("“" + name + "”") && refusal.contains("VoraQuarrowDBName"),
                 qPrintable(refusal));

        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, reg.DBServer(), m_password));
        // BitBtn2 shows that same refusal as its only box and does not end the program.
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, refusal);
        QVERIFY(!Application::TerminationRequested());
    }

    void theInitialAdminPasswordMustFitItsParameter_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        const QString face = QString::fromUcs4(U"\U0001F600"); // two UTF-16 units, one character
        // The limit is counted in characters: 50 characters inside the Basic Multilingual Plane
        // are allowed, and so are 50 characters beyond it, which take 100 UTF-16 units.
        QTest::newRow("50 Chinese characters") << QString(50, QChar(0x5BC6)) << true;
        QTest::newRow("51 Chinese characters") << QString(51, QChar(0x5BC6)) << false;
        QTest::newRow("50 characters beyond the BMP") << face.repeated(50) << true;
        QTest::newRow("51 characters beyond the BMP") << face.repeated(51) << false;
        // Control characters such as tab, line feed and delete are refused whatever the length.
        QTest::newRow("tab") << "ad\tmin" << false;
        QTest::newRow("line feed") << "admin\n" << false;
        QTest::newRow("delete") << "ad\x7fmin" << false;
    }

    void theInitialAdminPasswordMustFitItsParameter()
    {
        QFETCH(QString, password);
        QFETCH(bool, valid);
        bool refused = false;
        try {
            DatabaseCreator::checkInitialAdminPassword(password);
        } catch (const DbError &) {
            refused = true;
        }
        QCOMPARE(refused, !valid);
    }

    void aBadInitialAdminPasswordIsRefusedBeforeAnythingIsReplaced()
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        // 51 characters, one over the limit checked by checkInitialAdminPassword.
        openedSettings().WriteValue("VoraQuarrowInitialAdminPwd", rvString, QString(51, 'x'));
        MsgBox::Recorder boxes;
        const QString server = openedSettings().DBServer();
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 1); // no question about the data first
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY2(boxes.last().text.contains("VoraQuarrowInitialAdminPwd"), qPrintable(boxes.last().text));
        // The progress bar has not moved and the customer is still there, so nothing was replaced.
        QCOMPARE(form->findChild<QProgressBar *>("ProgressBar1")->value(), 0);
        QCOMPARE(customers(), 1);
    }

    // Every table holds something: a second user with a password of its own, the letterhead, a customer
    // and a note with a line and a fee.
    void reInitialisationBacksTheDataUpFirst()
    {
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', :pwd, 0, '李四')",
             {{"pwd", PasswordHash::hash("li-pass")}});
        exec(*m_db,
             "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) values ('沐垣厂', '东莞', '1', '2')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'li')");
        // The note counter is set to 3, matching the note's number, so the counter also takes part
        // in the round trip.
        exec(*m_db, "update SignGlbl set SignValue = 3 where SignName = 'SendNoteNum'");
        exec(*m_db, "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 日期) "
                    "values ('20240315-000003', '重量', '人民币', 'li', 'C1', '2024-03-15 09:30:00')");
        exec(*m_db, "insert into SendNoteItems (送货单号, 订单号码, 数量, 重量, 单价) "
                    "values ('20240315-000003', 'A-1', 100, 2.5, 12.75)");
        exec(*m_db,
             "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('20240315-000003', '运费', 35.5)");
        const QStringList before = TestSupport::tableRows(*m_db);
        QTemporaryDir backups;
        // Automatic backups are written into this temporary folder.
        openedSettings().WriteValue("VoraQuarrowBackupFolder", rvString, backups.path());
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        m_db.reset(); // the server replaces no database that someone is connected to
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 3); // the warning, the initial administrator, the settings
        QVERIFY(Application::TerminationRequested());
        // Exactly one backup file is written; the second argument to BackupStore is passed as
        // std::nullopt.
        const QList<BackupFile> written = BackupStore(backups.path(), std::nullopt).list();
        QCOMPARE(written.size(), 1);
        m_db = DbConnection::open(testDatabase(), DbCatalog::Application);
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), 0);
        // Importing that backup into the rebuilt, empty database restores every row and li's
        // login.
        DataExchange(*m_db).importFrom(written.first().path);
        QCOMPARE(TestSupport::tableRows(*m_db), before);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-pass"));
    }

    void aFailedBackupStopsTheReInitialisation()
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        QTemporaryDir dir;
        writeFile(dir.filePath("plain-file"), "not a folder");
        // The folder lies under a regular file, so it cannot be created and the backup fails.
        const QString folder = dir.filePath("plain-file/backups");
        openedSettings().WriteValue("VoraQuarrowBackupFolder", rvString, folder);
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        const QString spoiled = openedSettings().SaPwd();
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        form->show();
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 2); // the warning, then the error
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        // The error states that the backup failed and nothing changed, and it names the folder.
        QVERIFY2(boxes.last().text.startsWith("自动备份失败，初始化没有进行，数据没有改动。"),
                 qPrintable(boxes.last().text));
        QVERIFY2(boxes.last().text.contains(folder), qPrintable(boxes.last().text));
        QVERIFY(form->isVisible());
        QVERIFY(!Application::TerminationRequested());
        QCOMPARE(openedSettings().SaPwd(), spoiled);
        QCOMPARE(form->findChild<QProgressBar *>("ProgressBar1")->value(), 0);
        QCOMPARE(customers(), 1);
        // The customer is still there and no temporary database is left behind.
        QCOMPARE(temporaryDatabasesLeft(), 0);
    }
};

QUARROW_TEST_MAIN(tst_Initialisation)
#include "tst_Initialisation.moc"
