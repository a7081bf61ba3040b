// What the main window costs while nobody works with it: logged in, the status bar shown and its
// animation running, the greeting gone. Process processor time over a few seconds of the event loop, as
// a share of one core.

#include "db/DatabaseCreator.h"
#include "db/DbConnection.h"
#include "main/TForm_MainCtrl.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "widgets/TPanelPopMsg.h"
#include "widgets/TStatusBarGreenLn.h"

#include "BenchMain.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>

namespace {

constexpr int kMeasuredMs = 3000;
constexpr double kLimitPercent = 1.0;

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::unique_ptr<DbConnection> createDatabase()
{
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    settings.setDBServer(QStringLiteral("."));
    settings.setSaPwd(QStringLiteral("bench-password"));
    const ConnectionSettings connection = StoredConnection::fromSettings(settings);
    DatabaseCreator creator(connection, QStringLiteral("admin"));
    creator.setScriptFolder(QStringLiteral(QUARROW_SQL_SCRIPTS "/sqlite"));
    creator.run();
    return DbConnection::open(connection, DbCatalog::Application);
}

bool animating(TForm_MainCtrl &window)
{
    auto *bar = window.findChild<TStatusBarGreenLn *>(QStringLiteral("StatusBarGreenLn1"));
    return bar && bar->BarVisible() &&
           bar->findChild<QTimer *>(QStringLiteral("AnimationTimer"))->isActive();
}

void BM_MainWindowIdle(benchmark::State &state)
{
    const std::unique_ptr<DbConnection> db = createDatabase();
    TEnviron environment;
    environment.SetUser(QStringLiteral("admin"));
    environment.SetAppReg(TAppReg::AppRegPath());
    TForm_MainCtrl window(*db);
    window.resize(1280, 800);
    window.show();

    // The greeting slides in and rests for two seconds; idle begins when it has gone.
    auto *greeting = window.findChild<TPanelPopMsg *>(QStringLiteral("PanelPopMsg1"));
    const QDeadlineTimer deadline(10000);
    while (greeting && !greeting->isHidden() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!animating(window)) {
        state.SkipWithError("the status bar is not animating");
        return;
    }

    double percent = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(kMeasuredMs, &loop, &QEventLoop::quit);
        const double cpuStart = processCpuSeconds();
        const double wallStart = wallSeconds();
        loop.exec();
        const double wall = wallSeconds() - wallStart;
        percent = 100.0 * (processCpuSeconds() - cpuStart) / wall;
        state.SetIterationTime(wall);
    }
    // The animation runs ten seconds, then rests ten: the whole measurement fell into its running half.
    if (!animating(window)) {
        state.SkipWithError("the animation stopped while it was measured");
        return;
    }
    state.counters["cpu_percent"] = percent;
    BenchGoals::percent("main window idle CPU", percent, kLimitPercent);
}

BENCHMARK(BM_MainWindowIdle)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

QUARROW_BENCHMARK_MAIN()
