#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

// The main function of a benchmark of widgets: an offscreen application around Google Benchmark.
#define QUARROW_BENCHMARK_MAIN()                                                                         \
    int main(int argc, char *argv[])                                                                     \
    {                                                                                                    \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                    \
        benchmark::Initialize(&argc, argv);                                                              \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                          \
            return 1;                                                                                    \
        benchmark::RunSpecifiedBenchmarks();                                                             \
        benchmark::Shutdown();                                                                           \
        return 0;                                                                                        \
    }
