#pragma once

#include <QStringList>
#include <functional>

// Runs a script made of batches that are closed by a line holding the word GO alone (blanks around it
// and letter case do not matter). Lines after the last GO line are never run.
class ScriptRunner
{
public:
    using ExecuteBatch = std::function<void(const QString &batch)>;
    using Progress = std::function<void(int linesDone)>;

    // Reads a script file as UTF-8 lines; throws DbError when it cannot be read.
    static QStringList readLines(const QString &path);

    // Runs the batches in order; reports progress after every line. An error of a batch ends the run
    // with the batches before it executed.
    static void run(const QStringList &lines, const ExecuteBatch &execute, const Progress &progress = {});
};
