#pragma once

// Our action on a screen timed against what the engine itself needs for the same result on a plain
// connection, both in every iteration.

#include "BenchGoals.h"
#include "BenchNoteEngine.h"
#include "Median.h"

#include "ui/MsgBox.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Answers every message box with its first button (OK) and keeps it, so that an error box shows up
// as a failed run instead of waiting for a click.
class BoxWatch
{
public:
    // The boxes other than questions shown since the last call; empty when all went well.
    QString unexpected()
    {
        QString texts;
        for (const MsgBox::Shown &box : m_recorder->shown())
            if (box.icon != QMessageBox::Question)
                texts += box.caption + QStringLiteral(": ") + box.text + QLatin1Char(' ');
        m_recorder = std::make_unique<MsgBox::Recorder>();
        return texts;
    }

private:
    std::unique_ptr<MsgBox::Recorder> m_recorder = std::make_unique<MsgBox::Recorder>();
};

// Our action against the baseline. `before` prepares each run outside the measurement; `check` tells
// what went wrong in a run, empty when nothing did.
struct Comparison
{
    std::function<void()> before;
    std::function<void()> ours;
    std::function<bool()> baseline;
    std::function<QString()> check;
};

// Times the baseline and then our action in every iteration, and records the counters and the goal.
// The check comes last, so that it sees what our action left; a run that went wrong skips the state.
inline void compare(benchmark::State &state, const std::string &goal, double limit,
                    const Comparison &comparison)
{
    std::vector<double> ours, baseline;
    for (auto _ : state) {
        if (comparison.before)
            comparison.before();
        bool baselineOk = false;
        baseline.push_back(millisecondsOf([&] { baselineOk = comparison.baseline(); }));
        const double ourTime = millisecondsOf(comparison.ours);
        const QString problem = baselineOk ? comparison.check() : QStringLiteral("the baseline failed");
        if (!problem.isEmpty()) {
            state.SkipWithError(problem.toStdString().c_str());
            return;
        }
        ours.push_back(ourTime);
        state.SetIterationTime(ourTime / 1000.0);
        // what the screen posted (repaints, deferred deletes) is handled outside the measurement
        QCoreApplication::processEvents();
    }
    state.counters["ours_ms"] = median(ours);
    state.counters["baseline_ms"] = median(baseline);
    BenchGoals::ratio(goal, median(ours) / median(baseline), limit);
}

// Runs the work on a plain connection; a failure to connect or prepare skips the state.
inline void onPlainConnection(benchmark::State &state, const Engine &measured,
                              const std::function<bool(QSqlDatabase &)> &work)
{
    if (!withPlainConnection(measured.settings, work) && !state.error_occurred())
        state.SkipWithError("the plain connection or a statement on it failed");
}

inline bool prepare(QSqlQuery &query, const QString &sql)
{
    query.setForwardOnly(true);
    return query.prepare(sql);
}

// Fetches every row with every column as values; -1 on failure.
inline qsizetype fetchAll(QSqlQuery &query)
{
    if (!query.exec())
        return -1;
    const int columns = query.record().count();
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.append(query.value(column));
        rows.append(row);
    }
    return rows.size();
}

inline QString rowsDiffer(qsizetype ours, qsizetype baseline)
{
    if (ours == baseline && ours > 0)
        return {};
    return QStringLiteral("the screen shows %1 rows, the baseline fetched %2").arg(ours).arg(baseline);
}
