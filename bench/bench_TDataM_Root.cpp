// Opening the shared connection through the data module, as the program and every print call do: the
// settings, the connection and its checks. Against a plain QSqlDatabase open of the same database with
// the same pragmas and one read of a table. On the embedded engine always, on PostgreSQL when the test
// server is there (QUARROW_TEST_PGSERVER, _PGUSER, _PGPASSWORD, as `make bench` provides).

#include "datamodule/TDataM_Root.h"
#include "db/DbError.h"
#include "settings/TAppReg.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "Median.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

constexpr double kLimit = 1.5;
const QString kDatabaseName = QStringLiteral("bench_open");

// What the engine itself needs to serve the program: open, the connection's pragmas, one read.
bool openPlainly(const ConnectionSettings &settings)
{
    return withPlainConnection(settings, [&settings](QSqlDatabase &db) {
        QSqlQuery query(db);
        return settings.engine == DbEngine::SQLite
                   ? query.exec(QStringLiteral("select pwdhash from db_login")) && query.next()
                   : query.exec(QStringLiteral("select userID from users limit 1")) && query.next();
    });
}

void BM_OpenThroughDataModule(benchmark::State &state, DbEngine engine, const std::string &engineName)
{
    const QString why = prepareDatabase(engine, kDatabaseName);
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
