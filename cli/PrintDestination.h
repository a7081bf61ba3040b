#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Report;

// Where a printed document goes: a PDF file, written completely or not at all, or a named printer.
class PrintDestination
{
public:
    // Takes "--pdf FILE" or "--printer NAME" out of the arguments; throws CliError unless exactly one is
    // there.
    static PrintDestination takeFrom(QStringList &arguments);

    // Runs print, which calls a print library's entry, with the preview replaced by this destination.
    // Throws CliError with nothingPrinted when the library had nothing to print.
    void capture(const std::function<void()> &print, const QString &nothingPrinted) const;

private:
    void write(const Report &report, const QString &title) const;
    void writePdf(const Report &report, const QString &title) const;
    void writeToPrinter(const Report &report, const QString &title) const;

    QString m_pdfFile;
    QString m_printer;
};
