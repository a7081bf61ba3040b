#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QProcess>
#include <QTemporaryDir>
#include <exception>
#include <functional>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

const QString kSucceeded = QStringLiteral("(succeeded)");

// The message of the DbError that the operation throws.
QString failureOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const DbError &e) {
        return e.message();
    }
    return kSucceeded;
}

// The folder of the running test server. An exception that escapes a test ends the program without
// cleanupTestCase(); the server must not outlive it.
QString runningServerFolder;

[[noreturn]] void removeServerAndAbort()
{
    QProcess::execute(QStringLiteral(QUARROW_PG_INSTANCE_SCRIPT),
                      {QStringLiteral("remove"), runningServerFolder});
    std::abort();
}

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

} // namespace

// A PostgreSQL server of this test's own, stopped and started under an open connection. The shared
// test server stays untouched, since other test programs use it at the same time.
class tst_Reconnect : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    int m_port = 0;
    std::unique_ptr<DbConnection> m_db;

    // Runs scripts/pg-instance.sh on this test's server; returns why it failed, or an empty text.
    QString server(const QString &command)
    {
        QProcess process;
        process.start(QStringLiteral(QUARROW_PG_INSTANCE_SCRIPT), {command, m_folder.path()});
        if (!process.waitForFinished(180000))
            return QStringLiteral("pg-instance.sh %1 did not finish").arg(command);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("pg-instance.sh %1: %2")
                .arg(command, QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }

    QList<int> storedNumbers()
    {
        SqlQuery query(*m_db, "select n from probe order by n");
        query.exec();
        QList<int> numbers;
        while (query.next())
            numbers.append(query.value(0).toInt());
        return numbers;
    }

    void insert(int n) { exec(*m_db, "insert into probe (n) values (:n)", {{"n", n}}); }

private Q_SLOTS:
    void initTestCase()
    {
        if (TestSupport::engine() != DbEngine::PostgreSQL)
            QSKIP("an embedded database file has no connection to lose");
        QVERIFY(m_folder.isValid());
        if (const QString why = server("init"); !why.isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                QFAIL(qPrintable(why));
            QSKIP(qPrintable(why));
        }
        runningServerFolder = m_folder.path();
        std::set_terminate(removeServerAndAbort);
        QCOMPARE(server("start"), QString());
        m_port = readFile(m_folder.filePath("port")).toInt();

        ConnectionSettings settings;
        settings.engine = DbEngine::PostgreSQL;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = m_port;
        settings.password = readFile(m_folder.filePath("password"));
        m_db = DbConnection::open(settings, DbCatalog::Server);
        m_db->executeBatch("create table probe (n integer)");
    }

    void cleanupTestCase()
    {
        m_db.reset();
        if (!runningServerFolder.isEmpty())
            server("remove");
    }

    void init() { exec(*m_db, "delete from probe"); }

    void whileTheServerIsDownEachOperationFailsWithTheDriversMessage()
    {
        insert(1);
        QCOMPARE(server("stop"), QString());
        const QString first = failureOf([&] { insert(2); });
        const QString second = failureOf([&] { storedNumbers(); });
        QCOMPARE(server("start"), QString());

        // each operation tries once to open the connection again and tells why that failed
        QVERIFY2(first.contains(QString::number(m_port)), qPrintable(first));
        QCOMPARE(second, first);
        QCOMPARE(storedNumbers(), QList<int>{1});
    }

    void aStatementCutByTheDropFailsAndIsNotSentAgain()
    {
        SqlQuery statement(*m_db, "insert into probe (n) select :n from pg_sleep(:seconds)");
        statement.bind("n", 1);
        statement.bind("seconds", 0);
        statement.exec();

        // the server stops while the statement runs
        QProcess stop;
        stop.start(QStringLiteral(QUARROW_PG_INSTANCE_SCRIPT), {"stop", m_folder.path()});
        statement.bind("n", 2);
        statement.bind("seconds", 60);
        const QString cut = failureOf([&] { statement.exec(); });
        QVERIFY(stop.waitForFinished(180000));
        QCOMPARE(server("start"), QString());
        QVERIFY(cut != kSucceeded && !cut.isEmpty());

        // the same statement, prepared on the old connection, runs on the new one
        statement.bind("n", 3);
        statement.bind("seconds", 0);
        statement.exec();
        QCOMPARE(storedNumbers(), (QList<int>{1, 3}));
    }

    void aTransactionCutByTheDropIsNotContinued()
    {
        const QString lost = QStringLiteral("与数据库的连接已断开，事务中的修改没有保存。");
        {
            DbConnection::Transaction unit(*m_db);
            insert(1);
            QCOMPARE(server("stop"), QString());
            QCOMPARE(server("start"), QString());
            QCOMPARE(failureOf([&] { insert(2); }), lost);
            QCOMPARE(failureOf([&] { unit.commit(); }), lost);
        }
        DbConnection::Transaction next(*m_db);
        insert(3);
        next.commit();
        QCOMPARE(storedNumbers(), QList<int>{3});
    }
};

QUARROW_TEST_MAIN(tst_Reconnect)
#include "tst_Reconnect.moc"
