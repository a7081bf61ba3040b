#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// A workbook read back with openpyxl (read_xlsx.py beside this file): one object per worksheet with its
// name and its rows of cells {"v": value, "t": type, "f": number format}. Empty when it cannot be read;
// why is in error.
namespace XlsxReadBack {

inline QJsonArray sheets(const QString &file, QString *error = nullptr)
{
    QProcess process;
    // Debian's python3-openpyxl is installed for Debian's own interpreter
    process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(QUARROW_READ_XLSX), file});
    process.waitForFinished(60000);
    const QByteArray out = process.readAllStandardOutput();
    if (error)
        *error = QString::fromUtf8(process.readAllStandardError());
    return QJsonDocument::fromJson(out).array();
}

// The rows of a sheet as display texts, for comparing with what a grid shows: numbers as QString::number
// gives them, dates as the script writes them.
inline QList<QStringList> texts(const QJsonObject &sheet)
{
    QList<QStringList> rows;
    for (const QJsonValue &row : sheet.value(QStringLiteral("rows")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray()) {
            const QJsonValue value = cell.toObject().value(QStringLiteral("v"));
            cells.append(value.isDouble() ? QString::number(value.toDouble()) : value.toString());
        }
        rows.append(cells);
    }
    return rows;
}

} // namespace XlsxReadBack
