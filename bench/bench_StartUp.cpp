// The program's start on the embedded database, from launch to the first paint of the login dialog, as a
// whole process with a warm cache: its time and its peak memory against a minimal Qt Widgets window that
// quits the same way. The two run in turn, so that a machine growing busier slows both alike.

#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"

#include "BenchMain.h"
#include "Median.h"

#include <QFile>
#include <QProcess>

namespace {

constexpr int kRuns = 15;
constexpr double kTimeLimit = 1.5;
constexpr double kMemoryLimit = 1.5;

struct Run
{
    double milliseconds = 0;
    double megabytes = 0;
    bool ok = false;
};

// One whole run through the launcher, which times it and reads its peak memory from the kernel.
Run runOnce(const QString &program)
{
    QProcess launcher;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUARROW_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    launcher.setProcessEnvironment(environment);
    launcher.start(QStringLiteral(QUARROW_MEASURE_CHILD), {program});
    if (!launcher.waitForFinished(120000) || launcher.exitCode() != 0)
        return {};
    const QStringList figures =
        QString::fromLatin1(launcher.readAllStandardOutput()).split(QLatin1Char(' '));
    if (figures.size() != 3 || figures.at(2).trimmed() != QLatin1String("0"))
        return {};
    return {figures.at(0).toDouble() / 1000.0, figures.at(1).toDouble() / 1024.0, true};
}

void BM_StartToLoginPaint(benchmark::State &state)
{
    const QString program = QStringLiteral(QUARROW_PROGRAM);
    const QString baseline = QStringLiteral(QUARROW_MINIMAL_WINDOW);
    // The first start creates the embedded database in this benchmark's own data folder; it and the
    // first start of the baseline also warm the cache.
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    if (!runOnce(program).ok || !QFile::exists(StoredConnection::fromSettings(settings).sqliteFile)) {
        state.SkipWithError("the program did not start up to its login dialog");
        return;
    }
    runOnce(baseline);

    std::vector<double> ourTimes, baselineTimes, ourMemory, baselineMemory;
    for (auto _ : state) {
        const Run ours = runOnce(program);
        const Run theirs = runOnce(baseline);
        if (!ours.ok || !theirs.ok) {
            state.SkipWithError("a run failed");
            return;
        }
        ourTimes.push_back(ours.milliseconds);
        baselineTimes.push_back(theirs.milliseconds);
        ourMemory.push_back(ours.megabytes);
        baselineMemory.push_back(theirs.megabytes);
        state.SetIterationTime(ours.milliseconds / 1000.0);
    }
    const double ourTime = median(ourTimes);
    const double baselineTime = median(baselineTimes);
    const double memory = median(ourMemory);
    const double baselinePeak = median(baselineMemory);
    state.counters["program_ms"] = ourTime;
    state.counters["window_ms"] = baselineTime;
    state.counters["program_MB"] = memory;
    state.counters["window_MB"] = baselinePeak;
    BenchGoals::ratio("start to login paint", ourTime / baselineTime, kTimeLimit);
    BenchGoals::megabytes("peak memory at login paint", memory, kMemoryLimit * baselinePeak);
}

BENCHMARK(BM_StartToLoginPaint)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

QUARROW_BENCHMARK_MAIN()
