/*
 * Reads a UTF-8 script into lines and feeds the batches closed by GO lines to the caller's
 * executor. The list from readLines is the input that run walks through.
 */
#include "ScriptRunner.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QStringList ScriptRunner::readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(QCoreApplication::translate("ScriptRunner", "无法读取文件“%1”：%2")
                          .arg(QFileInfo(path).absoluteFilePath(), file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte-order mark is dropped so that it does not become part of the first line.
    // Otherwise a GO on that line would not match.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file ending in a newline splits into a final empty element; dropping it keeps the line
    // count equal to the file's lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void ScriptRunner::run(const QStringList &lines, const ExecuteBatch &execute, const Progress &progress)
{
    QString batch;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.trimmed().toUpper() == QLatin1String("GO")) {
            // An empty batch is still passed on, e.g. for two GO lines in a row.
            execute(batch);
            batch.clear();
        } else {
            if (!batch.isEmpty())
                batch += QLatin1Char('\n');
            batch += line;
        }
        // Counts from 1, so the last report equals lines.size().
        if (progress)
            progress(int(i + 1));
    }
}
