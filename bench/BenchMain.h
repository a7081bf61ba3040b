/*
 * Sets up each benchmark process and supplies its main function. prepareBenchmarkProcess has to
 * run before the QApplication is built, since the platform and the settings and data locations are
 * read from the environment. The macro's main then sets the organisation and application names,
 * runs Google Benchmark on the remaining arguments and prints the goal lines after its table.
 */
#pragma once

#include "BenchGoals.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Every benchmark program keeps its settings and data in temporary folders of its own, as the tests do.
inline void prepareBenchmarkProcess()
{
    // Being static, the folder is made once and kept for the whole run; a second call reuses it,
    // and it is removed when the process ends.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quarrow-bench-XXXXXX"));
    // Only the paths are set; the config and data folders are not created here.
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
    // The offscreen platform lets widgets be built and painted without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The main function of a benchmark of widgets: an offscreen application around Google Benchmark, and
// the goal lines after its table.
#define QUARROW_BENCHMARK_MAIN()                                                                            \
    int main(int argc, char *argv[])                                                                        \
    {                                                                                                       \
        prepareBenchmarkProcess();                                                                          \
        QApplication app(argc, argv);                                                                       \
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));                                   \
        QCoreApplication::setApplicationName(QStringLiteral("VoraQuarrow"));                                \
        benchmark::Initialize(&argc, argv);                                                                 \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                             \
            return 1;                                                                                       \
        benchmark::RunSpecifiedBenchmarks();                                                                \
        benchmark::Shutdown();                                                                              \
        BenchGoals::print();                                                                                \
        return 0;                                                                                           \
    }
