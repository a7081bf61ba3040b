/*
 * Drives the data-management commands through the main window's actions: export, import, sample
 * import and restoring a backup. It checks the file dialogs and message boxes they raise, the rows
 * left in the seven tables, and whether the data window has closed. Each test starts from the
 * fixture that init writes into a cleared database, with a fresh temporary folder that also holds
 * the backups; cleanup deletes any data window still showing. FileDialog and MsgBox recorders
 * capture every dialog and hand out queued answers, so the commands run without a person.
 * Snapshots taken before and after a command show whether the data came through unchanged.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/PasswordHash.h"
#include "db/SqlQuery.h"
#include "exchange/BackupStore.h"
#include "exchange/DataExchange.h"
#include "main/TForm_MainCtrl.h"
#include "screens/TForm_DataMng.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "ui/FileDialog.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using TestSupport::exec;

namespace {

// The seven tables an exchange covers; fileWithoutUsersAsksAgain expects each of them to be
// counted down to zero after an import of a file without users.
const char *const kTables[] = {"users",         "cust",          "FactoryInfo", "SignGlbl",
                               "SendNoteHeads", "SendNoteItems", "SendNoteFee"};

// Every row of the seven tables as text, in a fixed order; the lines' and fees' own ids are left out,
// since an import numbers them anew.
using Snapshot = QMap<QString, QStringList>;

// The exact warning the import command shows before its file dialog opens; it is compared in full,
// so any change of wording fails the tests that use it.
QString importQuestion()
{
    return QStringLiteral(
        "导入数据将覆盖系统中的现有数据，包括现有用户和密码资料。因此你至少需要知道导入库中"
        "admin的密码，否则下次无法登录系统（除非重新初始化数据库）。你确定要导入吗？");
}

// The second question, shown only when the chosen file holds no users; fileWithoutUsersAsksAgain
// expects it right after the import question.
QString noUsersQuestion()
{
    return QStringLiteral(
        "导入文件中没有任何用户。导入后将无人能够登录，直到重新初始化数据库。仍要导入吗？");
}

// Collects top-level widgets named Form_DataMng that are still visible. Hidden ones are skipped,
// so an empty list is how the tests tell that a command closed its data window.
QList<QWidget *> visibleDataWindows()
{
    QList<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("Form_DataMng") && window->isVisible())
            windows.append(window);
    return windows;
}

// Runs a statement on an exchange file directly, as another program would change it.
void onExchangeFile(const QString &file, const QString &sql)
{
    // A named connection keeps this edit apart from the program's own connection. The inner block
    // lets db and query go out of scope before removeDatabase runs, since Qt wants no handles to a
    // connection left when it is removed.
    const QString name = QStringLiteral("exchange-file-edit");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// Lists the user ids of the sample file, read from its dbo_users table. The file is opened
// read-only so the check leaves it untouched. The ids are sorted case-insensitively to match how
// sampleImportReplacesEveryUser orders the imported users. If the file cannot be opened, the list
// is empty, and that test reports the failure together with the path.
QStringList sampleUserIds()
{
    const QString name = QStringLiteral("sample-file");
    QStringList ids;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(DataExchange::samplePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("select userID from dbo_users"), db);
            while (query.next())
                ids << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    ids.sort(Qt::CaseInsensitive);
    return ids;
}

// Records what the window shows at the start of each table, and tries to close it meanwhile.
class ObservedDataMng : public TForm_DataMng
{
public:
    using TForm_DataMng::TForm_DataMng;

    // The hint label's text as each table starts, one entry per table copied.
    QStringList labels;
    // The progress bar's maximum at each table start; for the first table it equals the number of
    // users in the file.
    QList<int> gaugeMaxima;
    // Counts close() calls that succeeded during the copy; labelNamesTheTableBeingImported expects
    // zero, so the window must refuse to close while an import runs.
    int closedWhileCopying = 0;

    // Calls the base first so that the label and gauge already show this table's values before
    // they are read back.
    void tableStarted(const QString &label, qint64 rows) override
    {
        TForm_DataMng::tableStarted(label, rows);
        labels << findChild<QLabel *>(QStringLiteral("Label_Hint"))->text();
        gaugeMaxima << findChild<QProgressBar *>(QStringLiteral("Gauge_process"))->maximum();
        closedWhileCopying += close() ? 1 : 0; // as the close button would
    }
};

} // namespace

// Each private slot is one Qt Test case; the member helpers read the database and reach the main
// window's commands by their object names.
class tst_TForm_DataMng : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // A new temporary folder for each test, made in init and removed in cleanup. Exchange files
    // and the backup folder all live under it, so no test sees another test's backups.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString backupFolder() const { return path("backups"); }
    // Reads the backup folder afresh on every call, so counts taken before and after a command
    // show which backups that command wrote.
    QList<BackupFile> backups() const { return BackupStore(backupFolder(), std::nullopt).list(); }

    // Stores the backup folder in the application's registry settings; the tests change it partway
    // through to send later backups somewhere unwritable.
    static void setBackupFolder(const QString &folder)
    {
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        settings.WriteValue("VoraQuarrowBackupFolder", rvString, folder);
    }

    // A folder that no backup can be written into: under a plain file, or read-only (which root writes
    // into all the same: false then).
    bool makeUnwritableFolder(const QString &folder, bool readOnly)
    {
        // Case of a folder under a plain file: writing a file named plain-file makes a path
        // beneath it, such as plain-file/backups, impossible to create. The result is whether that
        // file was written.
        if (!readOnly) {
            QFile plain(path("plain-file"));
            return plain.open(QIODevice::WriteOnly) && plain.write("not a folder") > 0;
        }
        // Read-only case: creates the folder, leaves the owner only read and execute rights, then
        // tries to open a probe file inside. If the probe still opens, as it does for root, the
        // probe is removed and false tells the caller to skip. A failed mkpath or permission
        // change also returns false.
        QFile probe(folder + "/probe");
        if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner) ||
            probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return false;
        }
        return true;
    }

    // Turns each row into its column values joined by '|', e.g. a row of 'li' and 0 becomes
    // "li|0". The column count is taken from the query's record on every row.
    QStringList rows(const QString &sql)
    {
        SqlQuery query(*m_db, sql);
        query.exec();
        QStringList result;
        while (query.next()) {
            QStringList values;
            for (int column = 0; column < query.query().record().count(); ++column)
                values << query.value(column).toString();
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }

    // Gives each table's rows in a stable order, so two snapshots compare equal exactly when the
    // data match. Users contribute four named columns. For SendNoteItems and SendNoteFee, ordering
    // by note number and order number, or by fee text, keeps the fixture's two lines and one fee
    // in a fixed sequence. FactoryInfo has no ordering because the fixture puts a single row in
    // it.
    Snapshot snapshot()
    {
        return {
            {"users", rows("select userID, userPwd, admin, userName from users order by userID")},
            {"cust", rows("select * from cust order by CustID")},
            {"FactoryInfo", rows("select * from FactoryInfo")},
            {"SignGlbl", rows("select * from SignGlbl order by SignName")},
            {"SendNoteHeads", rows("select * from SendNoteHeads order by 送货单号")},
            {"SendNoteItems", rows("select 送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注 "
                                   "from SendNoteItems order by 送货单号, 订单号码")},
            {"SendNoteFee", rows("select 送货单号, 费用说明, 金额 from SendNoteFee order by 费用说明")}};
    }

    // The table name is appended to the SQL as given; callers pass only the fixed names in
    // kTables.
    qint64 rowCount(const char *table)
    {
        return TestSupport::scalar(*m_db, QStringLiteral("select count(*) from ") + QLatin1String(table))
            .toLongLong();
    }

    // Sets the current user before the window is built. An administrator's window then shows the
    // database menu and takes the day's backup, which administratorsBackUpOnceADay relies on.
    std::unique_ptr<TForm_MainCtrl> mainWindowOf(const QString &user)
    {
        TEnviron().SetUser(user);
        auto window = std::make_unique<TForm_MainCtrl>(*m_db);
        window->show();
        return window;
    }

    // Fires the action found by its object name, just as choosing it in the menu would.
    static void trigger(TForm_MainCtrl &window, const char *action)
    {
        window.findChild<QAction *>(QLatin1String(action))->trigger();
    }

    // An exchange file of the fixture, written by the program's own export.
    QString exportedFixture()
    {
        // Exports into the temporary folder, so the file holds the fixture as init left it.
        // Callers change the database afterwards, which makes the effect of an import visible.
        const QString file = path("fixture.qex");
        DataExchange(*m_db).exportTo(file);
        return file;
    }

private Q_SLOTS:
    // Runs once before all tests. Turning off quit-on-last-window-closed keeps the application
    // running while the tests open and close windows.
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TEnviron().SetAppReg(TAppReg::AppRegPath());
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Two users, a customer, a closed note with two lines and a fee, the letterhead and the counter.
    void init()
    {
        // Made before setBackupFolder below points the settings at its backups subfolder.
        m_dir = std::make_unique<QTemporaryDir>();
        TestSupport::clearDatabase(*m_db);
        // Only the hash is stored; exportThenImportRestoresTheRows later checks that the original
        // password still logs in after the round trip.
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', :pwd, 0, '李四')",
             {{"pwd", PasswordHash::hash("li-pass")}});
        exec(*m_db, "insert into cust (CustID, CustName, userID, Address, phone, fax, email, postnumber, "
                    "contactor, memo, WWW) values ('C1', '宏达', 'li', '广州', '020-1', '', 'a@b.cn', "
                    "'510000', '王', '老客户', '')");
        exec(*m_db,
             "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) values ('沐垣厂', '东莞', '1', '2')");
        // The counter is set to 3, which matches the final digits of the note number inserted
        // below.
        exec(*m_db, "update SignGlbl set SignValue = 3 where SignName = 'SendNoteNum'");
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 数量单位, 重量单位, 计价单位, 货币, 用户ID, 货款已收, "
             "说明, 日期, 客户编号, 送货人) values ('20240315-000003', '个', '公斤', '重量', '人民币', "
             "'li', 1, '加急', '2024-03-15 09:30:00', 'C1', '张三')");
        // The two lines are identical except for their order number, which is what the snapshot
        // sorts them by.
        for (const char *order : {"A-1", "A-2"})
            exec(*m_db,
                 "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, "
                 "备注) values ('20240315-000003', :order, '螺丝', 'M6', 100, 2.5, 12.75, 4, '')",
                 {{"order", order}});
        exec(*m_db,
             "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('20240315-000003', '运费', 35.5)");
        setBackupFolder(backupFolder());
    }

    void cleanup()
    {
        // Deletes any data window still showing, such as the one a failed import leaves open, so
        // that it does not carry over into the next test. The temporary folder and its backups go
        // away with m_dir.
        qDeleteAll(visibleDataWindows());
        m_dir.reset();
    }

    // Round trip: export, change three tables, import the file back, and expect the snapshot taken
    // before the export.
    void exportThenImportRestoresTheRows()
    {
        const Snapshot before = snapshot();
        const auto window = mainWindowOf("admin");
        FileDialog::Recorder dialogs;
        MsgBox::Recorder boxes;

        dialogs.queueFileName(path("backup")); // typed without the extension
        trigger(*window, "acOutport");
        QVERIFY(QFile::exists(path("backup.qex")));
        QCOMPARE(boxes.shown().size(), 0); // no question before an export to a new file
        QCOMPARE(dialogs.last().saving, true);
        QCOMPARE(dialogs.last().title, QStringLiteral("选择目标文件"));
        QCOMPARE(dialogs.last().filter, DataExchange::fileFilter());
        // The export dialog is expected to open in the home folder, as the import dialog below is
        // too.
        QCOMPARE(dialogs.last().folder, QDir::homePath());
        QVERIFY(visibleDataWindows().isEmpty()); // done: the window has closed

        // Three changes the import must undo: a deleted fee, a renamed customer and an extra user.
        exec(*m_db, "delete from SendNoteFee");
        exec(*m_db, "update cust set CustName = '改了'");
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('zhao', '', 0, '')");

        dialogs.queueFileName(path("backup.qex"));
        trigger(*window, "acImport");
        // Only the import question appears; with no answer queued, the test expects the import to
        // go ahead.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, importQuestion());
        QCOMPARE(boxes.last().caption, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(dialogs.last().saving, false);
        QCOMPARE(dialogs.last().title, QStringLiteral("选择源文件"));
        QCOMPARE(dialogs.last().filter, DataExchange::fileFilter());
        QCOMPARE(dialogs.last().folder, QDir::homePath());
        QVERIFY(visibleDataWindows().isEmpty());

        QCOMPARE(snapshot(), before);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-pass")); // the hash came back as it was
    }

    void exportOverAnExistingFileAsksFirst_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("cancel") << QMessageBox::Cancel << false;
        QTest::newRow("ok") << QMessageBox::Ok << true;
    }

    // A file that is not in exchange format already sits at the target. On Ok the export replaces
    // it with an exchange file that holds users; on Cancel its bytes stay exactly as written.
    void exportOverAnExistingFileAsksFirst()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, replaced);
        const QString target = path("old.qex");
        const QByteArray oldBytes("not an exchange file, but somebody's");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(oldBytes);
        }
        const auto window = mainWindowOf("admin");
        FileDialog::Recorder dialogs;
        MsgBox::Recorder boxes;
        dialogs.queueFileName(target);
        boxes.queueAnswer(answer);
        trigger(*window, "acOutport");

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("目标文件已存在，覆盖该文件吗？"));
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes == oldBytes, !replaced);
        if (replaced)
            QVERIFY(DataExchange::fileHasUsers(target));
        QVERIFY(visibleDataWindows().isEmpty());
    }

    // Every way out before the copy leaves the data and closes the window.
    void cancellingAnImportChangesNothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<int>("dialogCount");
        // Rows: cancel the import question, so no file dialog opens; accept it but cancel the
        // dialog; cancel the sample-import question, which has no dialog either.
        QTest::newRow("import question") << "acImport" << QMessageBox::Cancel << true << 0;
        QTest::newRow("file dialog") << "acImport" << QMessageBox::Ok << false << 1;
        QTest::newRow("sample question") << "acImportSample" << QMessageBox::Cancel << true << 0;
    }

    void cancellingAnImportChangesNothing()
    {
        QFETCH(QString, action);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, chooseFile);
        QFETCH(int, dialogCount);
        // The fee is deleted after the export, so an import that did run would bring it back and
        // the snapshot comparison would fail.
        const QString file = exportedFixture();
        exec(*m_db, "delete from SendNoteFee");
        const Snapshot before = snapshot();
        const auto window = mainWindowOf("admin");
        FileDialog::Recorder dialogs;
        MsgBox::Recorder boxes;
        boxes.queueAnswer(answer);
        // An empty queued name answers the file dialog as a cancel.
        dialogs.queueFileName(chooseFile ? file : QString());
        trigger(*window, action.toLatin1().constData());

        QCOMPARE(boxes.shown().size(), 1); // only the question
        QCOMPARE(dialogs.shown().size(), dialogCount);
        QCOMPARE(snapshot(), before);
        QVERIFY(visibleDataWindows().isEmpty());
    }

    // Calls ImportFile directly on an observed form, without the main window, so every table start
    // can be recorded.
    void labelNamesTheTableBeingImported()
    {
        const QString file = exportedFixture();
        FileDialog::Recorder dialogs;
        MsgBox::Recorder boxes;
        dialogs.queueFileName(file);
        // The QPointer clears itself when the form is deleted, which lets QTRY_VERIFY below wait
        // for the deferred deletion.
        QPointer<ObservedDataMng> form = new ObservedDataMng(*m_db);
        QCOMPARE(form->findChild<QLabel *>(QStringLiteral("Label_Hint"))->text(),
                 QStringLiteral("处理进度："));
        QVERIFY(form->ImportFile());

        // One label for each of the seven tables in kTables.
        QCOMPARE(form->labels.size(), 7);
        QCOMPARE(form->labels.first(), QStringLiteral("正在导入表：users......"));
        QCOMPARE(form->gaugeMaxima.first(), 2); // the file's two users
        QCOMPARE(form->closedWhileCopying, 0);
        QCOMPARE(form->windowTitle(), QStringLiteral("数据管理"));
        // The form's fixed size and its stay-on-top flag are checked here, after the import has
        // finished.
        QCOMPARE(form->size(), QSize(512, 132));
        QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!form->isVisible()); // closed, and deleted once the events run
        QTRY_VERIFY(!form);
        QCOMPARE(boxes.shown().size(), 0);
    }

    // The sample import asks first and then names the password shared by every sample user.
    // Afterwards only the sample file's users remain, and each of them logs in with that password.
    void sampleImportReplacesEveryUser()
    {
        const QStringList sampleUsers = sampleUserIds();
        QVERIFY2(!sampleUsers.isEmpty(), qPrintable(DataExchange::samplePath()));
        // Checking that li is gone only works if li is not also a sample user.
        QVERIFY(!sampleUsers.contains("li", Qt::CaseInsensitive));
        const auto window = mainWindowOf("admin");
        MsgBox::Recorder boxes;
        trigger(*window, "acImportSample");

        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown()[0].text,
                 QStringLiteral("警告！您需要导入实例数据吗？该操作将覆盖系统内现有的数据。"));
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("警告"));
        QCOMPARE(boxes.shown()[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.shown()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(boxes.last().text, QStringLiteral("注意！！！！实例数据中用户密码均为 qorvu ！"));
        QCOMPARE(boxes.last().caption, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.last().buttons, QMessageBox::Ok);

        // Sorted the same way as sampleUserIds, so the two lists compare element by element.
        QStringList users = rows("select userID from users");
        users.sort(Qt::CaseInsensitive);
        QCOMPARE(users, sampleUsers);
        for (const QString &user : sampleUsers)
            QVERIFY2(TestSupport::logsIn(*m_db, user, "qorvu"), qPrintable(user));
        QVERIFY(visibleDataWindows().isEmpty());
    }

    void fileWithoutUsersAsksAgain_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("ok empties every table") << QMessageBox::Ok;
        QTest::newRow("cancel keeps everything") << QMessageBox::Cancel;
    }

    // Imports a copy of the template, a file without users. The first queued Ok answers the import
    // question; the second answer decides the no-users question.
    void fileWithoutUsersAsksAgain()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        const QString empty = path("empty.qex");
        QVERIFY(QFile::copy(DataExchange::templatePath(), empty));
        const Snapshot before = snapshot();
        const auto window = mainWindowOf("admin");
        FileDialog::Recorder dialogs;
        MsgBox::Recorder boxes;
        dialogs.queueFileName(empty);
        boxes.queueAnswer(QMessageBox::Ok);
        boxes.queueAnswer(answer);
        trigger(*window, "acImport");

        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.last().text, noUsersQuestion());
        QCOMPARE(boxes.last().caption, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // On Ok every table ends empty, and admin with password admin no longer logs in; on Cancel
        // nothing changes.
        if (answer == QMessageBox::Ok) {
            for (const char *table : kTables)
                QCOMPARE(rowCount(table), 0);
            QVERIFY(!TestSupport::logsIn(*m_db, "admin", "admin"));
        } else {
            QCOMPARE(snapshot(), before);
        }
        QVERIFY(visibleDataWindows().isEmpty());
    }

    // The file lacks its last table: the tables before it were copied already, and go back.
    void failedImportShowsTheErrorAndKeepsTheData()
    {
        // Dropping the last table from the export makes the import fail only after the six tables
        // before it have been copied.
        const QString file = exportedFixture();
        onExchangeFile(file, "drop table dbo_SendNoteFee");
        // The customer is renamed after the export, so any copied table that stayed would show up
        // in the snapshot as the old name.
        exec(*m_db, "update cust set CustName = '新名字'");
        const Snapshot before = snapshot();
        const auto window = mainWindowOf("admin");
        FileDialog::Recorder dialogs;
        MsgBox::Recorder boxes;
        dialogs.queueFileName(file);
        trigger(*window, "acImport");

        QCOMPARE(boxes.shown().size(), 2); // the question, then the error
        // The error box carries the application's title as its caption and names the missing table
        // in its text.
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY2(boxes.last().text.contains("dbo_SendNoteFee"), qPrintable(boxes.last().text));
        QCOMPARE(snapshot(), before);
        // the window stays where the error struck, until the next command brings its own
        QCOMPARE(visibleDataWindows().size(), 1);
        trigger(*window, "acOutport"); // cancelled in the dialog
        QVERIFY(visibleDataWindows().isEmpty());
    }

    void commandsAreForAdministratorsOnly_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << "admin" << true;
        QTest::newRow("not administrator") << "li" << false;
    }

    // The database menu is shown only to administrators, yet the same five commands are listed as
    // visible for both users.
    void commandsAreForAdministratorsOnly()
    {
        QFETCH(QString, user);
        QFETCH(bool, admin);
        const auto window = mainWindowOf(user);
        auto *menu = window->findChild<QMenu *>(QStringLiteral("N_DataBaseMng"));
        QCOMPARE(menu->menuAction()->isVisible(), admin);
        QStringList commands;
        // Separators are skipped, so only commands count toward the expected list.
        for (QAction *action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                commands << action->objectName();
        QCOMPARE(commands,
                 (QStringList{"acReInitDB", "acImportSample", "acOutport", "acImport", "acRestoreBackup"}));
    }

    // An administrator's window backs the data up when there is no backup of the day yet.
    void administratorsBackUpOnceADay()
    {
        // A non-administrator's window takes no backup.
        const auto user = mainWindowOf("li");
        QCOMPARE(backups().size(), 0);
        const auto first = mainWindowOf("admin");
        QCOMPARE(backups().size(), 1);
        QCOMPARE(backups().first().taken.date(), QDate::currentDate());
        // A second administrator window on the same day adds no second backup.
        const auto second = mainWindowOf("admin");
        QCOMPARE(backups().size(), 1);
    }

    // A backup folder under a plain file cannot be created, so the daily backup fails. The window
    // still opens, with a single warning that names the folder.
    void aFailedDailyBackupOnlyWarns()
    {
        const QString folder = path("plain-file/backups");
        QVERIFY(makeUnwritableFolder(folder, false));
        setBackupFolder(folder);
        MsgBox::Recorder boxes;
        const auto window = mainWindowOf("admin");

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QVERIFY2(boxes.last().text.startsWith("今天的自动备份没有完成，系统将照常运行。"),
                 qPrintable(boxes.last().text));
        QVERIFY2(boxes.last().text.contains(folder), qPrintable(boxes.last().text));
        QVERIFY(window->isVisible());
    }

    void anUnwritableBackupFolderStopsTheImport_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("folder under a file") << false;
    }

    // The window's daily backup goes into the usable folder first. Only then is the folder
    // switched to the unwritable one, so the failure comes from the backup the import makes before
    // copying.
    void anUnwritableBackupFolderStopsTheImport()
    {
        QFETCH(bool, readOnly);
        const QString file = exportedFixture();
        exec(*m_db, "update cust set CustName = '新名字'");
        const Snapshot before = snapshot();
        const auto window = mainWindowOf("admin"); // the day's backup, into the usable folder
        const QString folder = readOnly ? path("readonly") : path("plain-file/backups");
        // Root can write into read-only folders, so that case cannot be set up and the row is
        // skipped.
        if (!makeUnwritableFolder(folder, readOnly))
            QSKIP("this user writes into read-only folders (root)");
        setBackupFolder(folder);
        FileDialog::Recorder dialogs;
        MsgBox::Recorder boxes;
        dialogs.queueFileName(file);
        trigger(*window, "acImport");

        QCOMPARE(boxes.shown().size(), 2); // the question, then the error
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY2(boxes.last().text.startsWith("自动备份失败，导入没有进行，数据没有改动。"),
                 qPrintable(boxes.last().text));
        QVERIFY2(boxes.last().text.contains(folder), qPrintable(boxes.last().text));
        QCOMPARE(snapshot(), before);
        // The window stays open, showing the backing-up hint of the step where it stopped.
        QCOMPARE(visibleDataWindows().size(), 1);
        QCOMPARE(visibleDataWindows().first()->findChild<QLabel *>("Label_Hint")->text(),
                 QStringLiteral("正在备份现有数据......"));
    }

    void restoringABackupFromTheMenu_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("ok restores") << QMessageBox::Ok;
        QTest::newRow("cancel keeps the data") << QMessageBox::Cancel;
    }

    // The day's backup holds the fixture; an older file of a backup's name lists below it.
    void restoringABackupFromTheMenu()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        const Snapshot fixture = snapshot();
        const auto window = mainWindowOf("admin");
        QCOMPARE(backups().size(), 1);
        const BackupFile daily = backups().first();
        {
            // 1536 bytes should be listed as 1.5 KB. The older time in the file's name lists it
            // below the daily backup.
            QFile older(backupFolder() + "/quarrow-20200101-080000.qex");
            QVERIFY(older.open(QIODevice::WriteOnly) && older.write(QByteArray(1536, 'x')) == 1536);
        }
        exec(*m_db, "delete from SendNoteFee");
        exec(*m_db, "update cust set CustName = '改了'");
        const Snapshot changed = snapshot();
        MsgBox::Recorder boxes;
        boxes.queueAnswer(answer);
        QString title;
        QStringList listed;
        // The restore list is modal, so the check runs from a zero-delay timer that fires inside
        // the dialog's own event loop. It reads the listed rows, selects the first one and clicks
        // Restore. If no modal widget is active, it does nothing and the checks below fail.
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            title = dialog->windowTitle();
            auto *table = dialog->findChild<QTableWidget *>("TableWidget_Backups");
            for (int row = 0; row < table->rowCount(); ++row)
                listed << table->item(row, 0)->text() + "|" + table->item(row, 1)->text();
            table->selectRow(0);
            QTest::mouseClick(dialog->findChild<QPushButton *>("Button_Restore"), Qt::LeftButton);
            if (dialog->isVisible()) // a cancelled question leaves the list open
                dialog->close();
        });
        trigger(*window, "acRestoreBackup");

        // Sizes are listed in KB with one decimal, e.g. 1536 bytes gives 1536 / 1024.0 = 1.5.
        const QString dailyTime = daily.taken.toString("yyyy-MM-dd HH:mm:ss");
        QCOMPARE(title, QStringLiteral("恢复备份"));
        QCOMPARE(listed, (QStringList{dailyTime + "|" + QString::number(daily.size / 1024.0, 'f', 1) + " KB",
                                      "2020-01-01 08:00:00|1.5 KB"}));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("警告"));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        QCOMPARE(boxes.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY2(boxes.last().text.contains(dailyTime) && boxes.last().text.contains("用户和密码"),
                 qPrintable(boxes.last().text));
        QVERIFY(visibleDataWindows().isEmpty());
        if (answer == QMessageBox::Cancel) {
            QCOMPARE(snapshot(), changed);
            // Cancelling writes no backup, so only the daily backup and the older file remain.
            QCOMPARE(backups().size(), 2);
            return;
        }
        QCOMPARE(snapshot(), fixture);
        // the data it replaced were backed up first
        QCOMPARE(backups().size(), 3);
        // The first listed backup is the newest; importing it must bring back the changed data
        // that the restore replaced.
        DataExchange(*m_db).importFrom(backups().first().path);
        QCOMPARE(snapshot(), changed);
    }
};

// Generates the test program's main for this class.
QUARROW_TEST_MAIN(tst_TForm_DataMng)
#include "tst_TForm_DataMng.moc"
