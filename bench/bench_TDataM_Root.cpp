// Opening the shared connection through the data module, as the program and every print call do: the
// settings, the connection and its checks. Against a plain QSqlDatabase open of the same database with
// the same pragmas and one read of a table. On the embedded engine always, on PostgreSQL when the test
// server is there (QUARROW_TEST_PGSERVER, _PGUSER, _PGPASSWORD, as `make bench` provides).

#include "datamodule/TDataM_Root.h"
#include "db/DatabaseCreator.h"
#include "db/DbError.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"

#include "BenchMain.h"
#include "Median.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>

namespace {

constexpr double kLimit = 1.5;
const QString kDatabaseName = QStringLiteral("bench_open");
const QString kBaselineConnection = QStringLiteral("baseline");

double millisecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Points the settings at a database of the engine and builds it. Returns an empty text, or why the
// engine cannot be measured.
QString prepareDatabase(DbEngine engine)
{
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    settings.WriteValue(QStringLiteral("VoraQuarrowDBName"), rvString, kDatabaseName);
    QString scripts = QStringLiteral(QUARROW_SQL_SCRIPTS "/sqlite");
    if (engine == DbEngine::SQLite) {
        settings.setDBServer(QStringLiteral("."));
        settings.setSaPwd(QStringLiteral("bench-password"));
    } else {
        const QString server = qEnvironmentVariable("QUARROW_TEST_PGSERVER");
        if (server.isEmpty())
            return QStringLiteral("no PostgreSQL server: run through `make bench`");
        settings.setDBServer(server);
        settings.setSaPwd(qEnvironmentVariable("QUARROW_TEST_PGPASSWORD"));
        settings.WriteValue(QStringLiteral("VoraQuarrowDBUser"), rvString,
                            qEnvironmentVariable("QUARROW_TEST_PGUSER"));
        scripts = QStringLiteral(QUARROW_SQL_SCRIPTS "/postgres");
    }
    try {
        DatabaseCreator creator(StoredConnection::fromSettings(settings), QStringLiteral("admin"));
        creator.setScriptFolder(scripts);
        creator.run();
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

// What the engine itself needs to serve the program: open, the connection's pragmas, one read.
bool openPlainly(const ConnectionSettings &settings)
{
    bool ok = false;
    {
        QSqlDatabase db;
        if (settings.engine == DbEngine::SQLite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kBaselineConnection);
            db.setDatabaseName(settings.sqliteFile);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kBaselineConnection);
            db.setHostName(settings.host);
            db.setPort(settings.port);
            db.setDatabaseName(settings.databaseName);
            db.setUserName(settings.userName);
            db.setPassword(settings.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        }
        if (db.open()) {
            QSqlQuery query(db);
            if (settings.engine == DbEngine::SQLite)
                ok = query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) &&
                     query.exec(QStringLiteral("PRAGMA foreign_keys = OFF")) &&
                     query.exec(QStringLiteral("select pwdhash from db_login")) && query.next();
            else
                ok = query.exec(QStringLiteral("select userID from users limit 1")) && query.next();
        }
    }
    QSqlDatabase::removeDatabase(kBaselineConnection);
    return ok;
}

void BM_OpenThroughDataModule(benchmark::State &state, DbEngine engine, const std::string &engineName)
{
    const QString why = prepareDatabase(engine);
    if (!why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    const ConnectionSettings connection = StoredConnection::fromSettings(settings);

    std::vector<double> ours, plain;
    for (auto _ : state) {
        bool connected = false;
        const double ourTime = millisecondsOf([&] {
            TDataM_Root dataModule;
            connected = dataModule.isConnected();
        });
        bool opened = false;
        plain.push_back(millisecondsOf([&] { opened = openPlainly(connection); }));
        if (!connected || !opened) {
            state.SkipWithError("the database could not be opened");
            return;
        }
        ours.push_back(ourTime);
        state.SetIterationTime(ourTime / 1000.0);
    }
    state.counters["data_module_ms"] = median(ours);
    state.counters["plain_open_ms"] = median(plain);
    BenchGoals::ratio("data module open (" + engineName + ")", median(ours) / median(plain), kLimit);
}

BENCHMARK_CAPTURE(BM_OpenThroughDataModule, SQLite, DbEngine::SQLite, "SQLite")
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenThroughDataModule, PostgreSQL, DbEngine::PostgreSQL, "PostgreSQL")
    ->Iterations(100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

QUARROW_BENCHMARK_MAIN()
