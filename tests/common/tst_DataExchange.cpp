/*
 * Tests DataExchange's export to and import from exchange files, which are SQLite files holding
 * the application tables under dbo_ names. A typical test fills the database with fillFixture,
 * exports it, and then reads or edits the file through a separate QSQLITE connection with fromFile
 * and onFile. It then imports the file back and compares TestSupport::tableRows snapshots taken
 * before and after. RecordingProgress records the tableStarted and rowsCopied calls, and it can
 * throw partway through so a test can show that a failed export leaves the old target file alone.
 * initTestCase must run first to create m_db, and init clears the database before every test, so
 * each test builds its own data.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/PasswordHash.h"
#include "db/SqlQuery.h"
#include "db/StoredProc.h"
#include "exchange/DataExchange.h"
#include "exchange/ExchangeProgress.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

using TestSupport::exec;
using TestSupport::scalar;
using TestSupport::tableRows;

namespace {

// The seven application tables, listed in the same order as the import's progress labels;
// emptyFileEmptiesEveryTable checks each one for zero rows.
const char *const kTables[] = {"users",         "cust",          "FactoryInfo", "SignGlbl",
                               "SendNoteHeads", "SendNoteItems", "SendNoteFee"};

// Runs statements on an exchange file through a connection of its own.
void onFile(const QString &path, const QStringList &statements)
{
    // A fixed connection name is enough because the connection is removed before the helper
    // returns. The inner block destroys the QSqlDatabase and QSqlQuery handles first, because
    // removeDatabase warns about a connection that is still in use.
    const QString name = QStringLiteral("exchange-file-edit");
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(path);
        // QVERIFY returns only from this helper, so the calling test records the failure but keeps
        // running.
        QVERIFY(file.open());
        QSqlQuery query(file);
        for (const QString &statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// Gives the first column of the first row of select, or a null QVariant when the select fails or
// returns no rows. The result of open is not checked, so a file that cannot be opened also comes
// back as null.
QVariant fromFile(const QString &path, const QString &select)
{
    const QString name = QStringLiteral("exchange-file-read");
    QVariant value;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        file.setDatabaseName(path);
        file.open();
        QSqlQuery query(file);
        if (query.exec(select) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

// Stands in for the progress sink of DataExchange. It keeps every table label with its row count,
// and it can throw a DbError from rowsCopied to break off an export partway through.
class RecordingProgress : public ExchangeProgress
{
public:
    void tableStarted(const QString &label, qint64 rows) override
    {
        // For example, a users table with two rows gives "正在导入表：users......:2", the form
        // exportThenImportRestoresEveryRow compares against.
        labels << label + QStringLiteral(":%1").arg(rows);
    }
    void rowsCopied(qint64 done) override
    {
        last = done;
        // With failAfterLabels = 5, the first rowsCopied call after the fifth tableStarted call
        // throws. Zero, the default, never throws.
        if (failAfterLabels > 0 && labels.size() >= failAfterLabels)
            throw DbError(QStringLiteral("stopped"));
    }

    QStringList labels;
    qint64 last = 0;
    int failAfterLabels = 0;
};

} // namespace

class tst_DataExchange : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // Holds every file the tests write, and is removed with the test object; it must be valid
    // before path() is used.
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Two users, a customer, a closed and an open note in two currencies, lines with awkward values.
    void fillFixture()
    {
        DbConnection &db = *m_db;
        // The progress labels later count two users, so one user besides li is already present
        // after clearDatabase. The password is stored as a hash so that it survives the round trip
        // as it is.
        exec(db, "insert into users values ('li', :pwd, 0, '李明')",
             {{"pwd", PasswordHash::hash(QStringLiteral("li-pass"))}});
        exec(db,
             "insert into cust values ('C1', '华东五金', 'li', '上海', '021-1', null, 'a@b.cn', '200000', "
             "'王', '备注\t含制表符\n和换行\\反斜杠', null)");
        exec(db, "insert into FactoryInfo values ('沐垣工厂', '广州', '020-1', '020-2')");
        // The counter starts at 7 so that noteCounterContinuesAboveImportedNumbers can show a
        // higher note number winning over it.
        exec(db, "update SignGlbl set SignValue = 7");
        exec(db,
             "insert into SendNoteHeads values ('20261201-000007', '个', '公斤', '重量', '美元', 'li', 1, "
             "'说明', '2026-12-01 00:00:00', 'C1', '张三')");
        // This note is dated one second before midnight, has its paid flag at 0 and has no
        // delivery person, so the test covers the date text, an integer flag and a null.
        exec(db,
             "insert into SendNoteHeads (送货单号, 数量单位, 重量单位, 计价单位, 货币, 用户ID, 货款已收, "
             "说明, 日期, 客户编号, 送货人) values ('X-1', '件', '吨', '数量', '人民币', 'li', 0, '', "
             "'2026-11-30 23:59:59', 'C1', null)");
        exec(db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('20261201-000007', 'PO-1', '螺栓', 'M8', 3, 0.1, 12.345, 1, null)");
        // This line has nulls in the numeric and text columns and a weight of 1e-7, which a round
        // trip through text could easily distort.
        exec(db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('X-1', '', '垫圈', null, null, 1e-7, 0.3, null, '末行')");
        exec(db,
             "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('20261201-000007', '运费', 150.5)");
        // A negative fee of -0.01 checks that signs and small fractions survive the round trip.
        exec(db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('X-1', '包装费', -0.01)");
    }

    // Fills the fixture and writes it to fixture.qex in the temporary folder, with no progress
    // sink; every test that calls this depends on init having cleared the database first.
    QString exportFixture()
    {
        fillFixture();
        const QString file = path("fixture.qex");
        DataExchange(*m_db).exportTo(file);
        return file;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        QVERIFY(m_dir.isValid());
        m_db = TestSupport::createDatabase();
    }

    void init() { TestSupport::clearDatabase(*m_db); }

    void exportThenImportRestoresEveryRow()
    {
        const QString file = exportFixture();
        const QStringList before = tableRows(*m_db);
        // In the file, dates are stored as text in the yyyy-MM-dd hh:mm:ss form, and tables carry
        // a dbo_ prefix.
        QCOMPARE(fromFile(file, "select 日期 from dbo_SendNoteHeads where 送货单号 = 'X-1'").toString(),
                 QStringLiteral("2026-11-30 23:59:59"));
        // typeof joined with the value gives "integer0" only when the flag is stored as an SQLite
        // integer 0; as text it would give "text0".
        QCOMPARE(fromFile(file, "select typeof(货款已收) || 货款已收 from dbo_SendNoteHeads "
                                "where 送货单号 = 'X-1'")
                     .toString(),
                 QStringLiteral("integer0"));
        // The file keeps the argon2id hash, never the plain password.
        QVERIFY(fromFile(file, "select userPwd from dbo_users where userID = 'li'")
                    .toString()
                    .startsWith(QStringLiteral("$argon2id$")));

        TestSupport::clearDatabase(*m_db);
        // This row is not in the file, so tableRows can equal before only if the import replaces
        // table contents rather than merging into them.
        exec(*m_db, "insert into cust (CustID, CustName) values ('GONE', '将被替换')");
        RecordingProgress progress;
        DataExchange(*m_db, &progress).importFrom(file);

        QCOMPARE(tableRows(*m_db), before);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-pass"));
        // Each label carries the row count of its table, in the order of kTables.
        QCOMPARE(progress.labels,
                 QStringList({"正在导入表：users......:2", "正在导入表：cust......:1",
                              "正在导入表：FactoryInfo......:1", "正在导入表：SignGlbl......:1",
                              "正在导入表：SendNoteHeads......:2", "正在导入表：SendNoteItems......:2",
                              "正在导入表：SendNoteFee......:2"}));
        // The last rowsCopied value equals the two rows of SendNoteFee, the final table.
        QCOMPARE(progress.last, 2);
    }

    void exportReplacesTargetOnlyWhenComplete()
    {
        fillFixture();
        const QString target = path("old.qex");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the previous backup");
        old.close();

        RecordingProgress failing;
        // Five started tables means the throw happens while the note tables are being copied,
        // after some data has already been written.
        failing.failAfterLabels = 5; // stops among the notes
        QVERIFY_THROWS_EXCEPTION(DbError, DataExchange(*m_db, &failing).exportTo(target));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the previous backup"));
        // No old.qex.* draft may be left beside the target after the failure, and the target keeps
        // its old bytes.
        QCOMPARE(QDir(m_dir.path()).entryList({"old.qex.*"}, QDir::Files), QStringList());

        DataExchange(*m_db).exportTo(target);
        QCOMPARE(fromFile(target, "select count(*) from dbo_SendNoteItems").toInt(), 2);
        // The finished export must not be readable by group or other users.
        QCOMPARE(QFile::permissions(target) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    // A real kill, mid-copy: the old file stays whole (the killed run's draft may stay beside it).
    void killedExportLeavesTargetIntact()
    {
        // Adds 300000 item lines so the export runs long enough to be killed while it is still
        // copying.
        exec(*m_db, "insert into SendNoteItems (送货单号, 货品名称, 数量) "
                    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300000) "
                    "select 'X-1', '螺栓', i from n");
        const QString target = path("killed.qex");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the previous backup");
        old.close();

        QProcess exporter;
        // The export runs as a separate quarrow-cli process so that the kill is a real process
        // kill and not an exception.
        exporter.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quarrow-cli"),
                       {QStringLiteral("export"), target});
        QVERIFY(exporter.waitForStarted());
        QDir folder(m_dir.path());
        QElapsedTimer waited;
        waited.start();
        // Polls every 200 microseconds until a killed.qex.* draft appears, giving up after 20
        // seconds. The kill then lands while the draft is being written.
        while (folder.entryList({"killed.qex.*"}, QDir::Files).isEmpty() && waited.elapsed() < 20000)
            QThread::usleep(200);
        exporter.kill();
        exporter.waitForFinished();
        // CrashExit confirms that the process was killed rather than finishing on its own.
        QCOMPARE(exporter.exitStatus(), QProcess::CrashExit);

        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the previous backup"));
    }

    void refusedFileChangesNothing_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("message");
        // Each row gives the edits made to an exported file and a fragment the import's error
        // message must contain.
        QTest::newRow("missing table") << QStringList{"drop table dbo_SignGlbl"} << "dbo_SignGlbl";
        QTest::newRow("other columns")
            << QStringList{"alter table dbo_cust add column extra TEXT"} << "dbo_cust";
        QTest::newRow("bad number in the last row of the last table")
            << QStringList{"update dbo_SendNoteFee set 金额 = 'abc' where rowid = (select max(rowid) "
                           "from dbo_SendNoteFee)"}
            << "表“dbo_SendNoteFee”第 2 行“金额”列：“abc”不是数字";
        // Eleven characters, one more than the ten the column allows.
        QTest::newRow("text too wide") << QStringList{"update dbo_cust set CustID = 'ABCDEFGHIJK'"}
                                       << "“CustID”列：“ABCDEFGHIJK”超过 10 个字符";
        QTest::newRow("flag not 0 or 1")
            << QStringList{"update dbo_SendNoteHeads set 货款已收 = 2 where 送货单号 = 'X-1'"}
            << "“货款已收”列：2不是 0 或 1";
        // February 30 is not a valid date, so the value is refused even though its text has the
        // right form.
        QTest::newRow("bad date") << QStringList{"update dbo_SendNoteHeads set 日期 = '2026-02-30 10:00:00'"}
                                  << "“日期”列：“2026-02-30 10:00:00”不是";
        QTest::newRow("null key") << QStringList{"update dbo_users set userID = null where userID = 'li'"}
                                  << "“userID”列：不能为空";
        // Every note header gets the number X-1, which makes the note key duplicate.
        QTest::newRow("duplicate note number")
            << QStringList{"update dbo_SendNoteHeads set 送货单号 = 'X-1'"} << "dbo_SendNoteHeads";
    }

    void refusedFileChangesNothing()
    {
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        const QString file = exportFixture();
        // The edits are made after the export, so the file no longer matches any valid database
        // content.
        onFile(file, edits);
        TestSupport::clearDatabase(*m_db);
        // STAYS is not in the file; it must survive, because a refused import may change no rows.
        exec(*m_db, "insert into cust (CustID, CustName) values ('STAYS', '原有客户')");
        const QStringList before = tableRows(*m_db);
        try {
            DataExchange(*m_db).importFrom(file);
            QFAIL("the import went through");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        QCOMPARE(tableRows(*m_db), before);
    }

    void unreadableFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database") << QByteArray("just some text, not a database file at all");
        // An empty content means no file is written at all. The remove before it clears whatever
        // an earlier data row left behind.
        QTest::newRow("no file") << QByteArray();
    }

    void unreadableFileIsRefused()
    {
        QFETCH(QByteArray, content);
        const QString file = path("unreadable.qex");
        QFile::remove(file);
        if (!content.isEmpty()) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        const QStringList before = tableRows(*m_db);
        // Both the user check and the import must throw on an unreadable file, not treat it as
        // empty.
        QVERIFY_THROWS_EXCEPTION(DbError, DataExchange::fileHasUsers(file));
        QVERIFY_THROWS_EXCEPTION(DbError, DataExchange(*m_db).importFrom(file));
        QCOMPARE(tableRows(*m_db), before);
    }

    void emptyFileEmptiesEveryTable()
    {
        fillFixture();
        // The template file holds no users; importing it still goes through and leaves every table
        // empty.
        QVERIFY(!DataExchange::fileHasUsers(DataExchange::templatePath()));
        DataExchange(*m_db).importFrom(DataExchange::templatePath());
        for (const char *table : kTables)
            QCOMPARE(scalar(*m_db, QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(),
                     0);
    }

    void plainPasswordsAreHashed()
    {
        const QString file = exportFixture();
        // Gives li a plain-text password and admin a null one, as a hand-edited file might.
        onFile(file, {"update dbo_users set userPwd = 'plain-1' where userID = 'li'",
                      "update dbo_users set userPwd = null where userID = 'admin'"});
        DataExchange(*m_db).importFrom(file);
        QVERIFY(scalar(*m_db, "select userPwd from users where userID = 'li'")
                    .toString()
                    .startsWith(QStringLiteral("$argon2id$")));
        // The plain password is hashed on import and still logs in, and the null password becomes
        // an empty one.
        QVERIFY(TestSupport::logsIn(*m_db, "li", "plain-1"));
        QVERIFY(TestSupport::logsIn(*m_db, "admin", ""));
    }

    // The file's counter says 7, but a note numbered 950 came in: the next number lies above both.
    void noteCounterContinuesAboveImportedNumbers()
    {
        const QString file = exportFixture();
        // The head and its items are renumbered together so that the lines still belong to a note.
        onFile(file, {"update dbo_SendNoteHeads set 送货单号 = '20250101-000950' where 送货单号 = 'X-1'",
                      "update dbo_SendNoteItems set 送货单号 = '20250101-000950' where 送货单号 = 'X-1'"});
        DataExchange(*m_db).importFrom(file);
        // The imported number 950 is above the file's counter of 7, so the counter ends at 950.
        QCOMPARE(scalar(*m_db, "select SignValue from SignGlbl where SignName = 'SendNoteNum'").toInt(),
                 950);

        // With no counter row in the file at all, the counter is still set from the highest
        // imported note number.
        onFile(file, {"delete from dbo_SignGlbl"});
        DataExchange(*m_db).importFrom(file);
        QCOMPARE(scalar(*m_db, "select SignValue from SignGlbl where SignName = 'SendNoteNum'").toInt(),
                 950);
    }

    void onlyAnAdministratorCopies()
    {
        const QString file = exportFixture();
        const QStringList before = tableRows(*m_db);
        DataExchange exchange(*m_db);
        // li is not an administrator, so both directions must be refused, with no file written and
        // no rows changed.
        exchange.setActingUser(QStringLiteral("li"));
        QVERIFY_THROWS_EXCEPTION(DbError, exchange.importFrom(file));
        QVERIFY_THROWS_EXCEPTION(DbError, exchange.exportTo(path("by-li.qex")));
        QCOMPARE(tableRows(*m_db), before);
        QVERIFY(!QFile::exists(path("by-li.qex")));
        // The test expects an upper-case ID with a trailing space to count as admin.
        exchange.setActingUser(QStringLiteral("ADMIN "));
        exchange.importFrom(file);
    }

    void sampleReplacesEveryUser()
    {
        fillFixture();
        QVERIFY(DataExchange::fileHasUsers(DataExchange::samplePath()));
        DataExchange(*m_db).importFrom(DataExchange::samplePath());
        SqlQuery users(*m_db, "select userID from users");
        users.exec();
        QStringList ids;
        while (users.next())
            ids << users.value(0).toString();
        // The sample brings at least two users of its own, replaces li, and every sample user logs
        // in with samplePassword.
        QVERIFY(ids.size() >= 2);
        QVERIFY(!ids.contains("li"));
        for (const QString &id : ids)
            QVERIFY2(TestSupport::logsIn(*m_db, id, DataExchange::samplePassword()), qPrintable(id));
        QVERIFY(scalar(*m_db, "select count(*) from SendNoteHeads").toInt() >= 100);
    }
};

QUARROW_TEST_MAIN(tst_DataExchange)
#include "tst_DataExchange.moc"
