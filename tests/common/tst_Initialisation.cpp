#include "TestSupport.h"

#include "datamodule/TDataM_Root.h"
#include "settings/StoredConnection.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "ui/ReInitDB.h"
#include "ui/TForm_CreateDB.h"
#include "objects/TObj_User.h"
#include "settings/TAppReg.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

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
    QString m_password;

    void spoilStoredPassword()
    {
        MsgBox::Recorder boxes;
        TAppReg reg = openedSettings();
        QVERIFY(ReInitDB(nullptr, reg));
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("警告"));
        QCOMPARE(boxes.shown()[0].text, QStringLiteral("您需要重新初始化数据库吗？建议您先将数据导出保存。"));
        QCOMPARE(boxes.shown()[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.shown()[1].text,
                 QStringLiteral("系统已更改数据连接设置，重新启动本系统将进入数据库初始化窗口；系统即将退出。"));
        QVERIFY(Application::TerminationRequested());
        Application::ResetTermination();
        QVERIFY(openedSettings().SaPwd() != m_password);
    }

    TForm_CreateDB *createDBWindow(QWidget *owner, const QString &server, const QString &password)
    {
        auto *form = new TForm_CreateDB(owner);
        form->findChild<QLineEdit *>("LabeledEdit_DBServer")->setText(server);
        QTest::keyClicks(form->findChild<QLineEdit *>("LabeledEdit_saPwd"), password);
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        m_password = openedSettings().SaPwd();
    }

    void init()
    {
        TestSupport::configureSettings();
        TestSupport::clearDatabase(*m_db);
        Application::ResetTermination();
    }

    void dataModuleOpensTheConfiguredDatabase()
    {
        TDataM_Root dataModule;
        QVERIFY(dataModule.isConnected());
        QVERIFY(!Application::TerminationRequested());
        QVERIFY(TestSupport::logsIn(dataModule.ADOCn_Root(), "admin", "admin"));
    }

    void firstStartCreatesTheEmbeddedDatabase()
    {
        if (TestSupport::engine() != DbEngine::SQLite)
            QSKIP("only the embedded database is created without asking");
        TAppReg reg = openedSettings();
        reg.WriteValue("VoraQuarrowDBName", rvString, "firststart");
        reg.WriteValue("VoraQuarrowInitialAdminPwd", rvString, "Start-1");
        QVERIFY(!QFile::exists(StoredConnection::fromSettings(reg).sqliteFile));
        MsgBox::Recorder boxes;
        TDataM_Root dataModule;
        QVERIFY(dataModule.isConnected());
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(TestSupport::logsIn(dataModule.ADOCn_Root(), "admin", "Start-1"));
        QVERIFY(!TestSupport::logsIn(dataModule.ADOCn_Root(), "admin", "admin"));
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
            openedSettings().setDBServer("127.0.0.1:1");    // nothing listens there
        else
            spoilStoredPassword();
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = modal->windowTitle();
                modal->close();    // the close box saves nothing
            }
        });
        const QString spoiled = openedSettings().SaPwd();
        TDataM_Root dataModule;
        QCOMPARE(shown, QStringLiteral("初始化数据库"));
        QVERIFY(!dataModule.isConnected());
        QVERIFY(Application::TerminationRequested());
        QCOMPARE(openedSettings().SaPwd(), spoiled);
    }

    void cancelledReInitChangesNothing()
    {
        MsgBox::Recorder boxes;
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
        QCOMPARE(form->findChild<QLineEdit *>("LabeledEdit_saPwd")->echoMode(), QLineEdit::Password);
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn_SetIni"), Qt::LeftButton);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("设定完成，您需要重新启动系统使设定生效。"));
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        QCOMPARE(boxes.last().icon, QMessageBox::Information);
        QVERIFY(Application::TerminationRequested());
        Application::ResetTermination();

        TDataM_Root dataModule;
        QVERIFY(dataModule.isConnected());
        QCOMPARE(scalar(dataModule.ADOCn_Root(), "select CustName from cust").toString(), QStringLiteral("甲"));
    }

    void runningTheScriptsBuildsAnEmptyDatabase()
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        m_db.reset();    // the server drops the database with every connection to it
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        auto *progress = form->findChild<QProgressBar *>("ProgressBar1");
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY(boxes.shown()[0].text.contains("admin"));
        QCOMPARE(boxes.shown()[1].text, QStringLiteral("设定完成，您需要重新启动系统使设定生效。"));
        QVERIFY(progress->maximum() > 10);
        QCOMPARE(progress->value(), progress->maximum());
        QVERIFY(Application::TerminationRequested());
        QCOMPARE(openedSettings().SaPwd(), m_password);

        m_db = DbConnection::open(StoredConnection::fromSettings(openedSettings()), DbCatalog::Application);
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), 0);
        QVERIFY(TestSupport::logsIn(*m_db, "admin", "admin"));
    }

    void aFailingScriptKeepsTheWindowAndTheSettings_data()
    {
        QTest::addColumn<bool>("missingFile");
        QTest::newRow("missing script file") << true;
        QTest::newRow("batch rejected by the server") << false;
    }

    void aFailingScriptKeepsTheWindowAndTheSettings()
    {
        QFETCH(bool, missingFile);
        QTemporaryDir scripts;
        if (!missingFile) {
            QFile first(scripts.filePath("CreateDataBase.sql"));
            QVERIFY(first.open(QIODevice::WriteOnly));
            first.write("select 1\nGO\n");
            first.close();
            QFile second(scripts.filePath("CreateTable.sql"));
            QVERIFY(second.open(QIODevice::WriteOnly));
            second.write("create table probe_a (a integer)\nGO\nthis is no statement\nGO\n"
                         "create table probe_b (a integer)\nGO\n");
            second.close();
        }
        const QString server = openedSettings().DBServer();
        spoilStoredPassword();
        const QString spoiled = openedSettings().SaPwd();
        MsgBox::Recorder boxes;
        std::unique_ptr<TForm_CreateDB> form(createDBWindow(nullptr, server, m_password));
        form->setScriptFolder(scripts.path());
        form->show();
        QTest::mouseClick(form->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton);

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY(!Application::TerminationRequested());
        QVERIFY(form->isVisible());
        QCOMPARE(openedSettings().SaPwd(), spoiled);
        if (missingFile) {
            QVERIFY2(boxes.last().text.contains("CreateDataBase.sql"), qPrintable(boxes.last().text));
        } else {
            QVERIFY2(boxes.last().text.contains("this"), qPrintable(boxes.last().text));
            QCOMPARE(form->findChild<QProgressBar *>("ProgressBar1")->value(), 3);
            QCOMPARE(scalar(*m_db, "select count(*) from probe_a").toInt(), 0);
            QVERIFY_THROWS_EXCEPTION(DbError, scalar(*m_db, "select count(*) from probe_b"));
            m_db->executeBatch("drop table probe_a");
        }
        TAppReg reg = openedSettings();
        reg.setSaPwd(m_password);
    }
};

QUARROW_TEST_MAIN(tst_Initialisation)
#include "tst_Initialisation.moc"
