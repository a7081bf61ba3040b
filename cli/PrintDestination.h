#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class Report;
class SheetWriter;

// Where a printed document goes: a PDF file, written completely or not at all, or a named printer. A
// command that lists rows may also write them as a spreadsheet file, likewise complete or not at all.
class PrintDestination
{
public:
    enum class Accepts {
        Documents,         // --pdf FILE | --printer NAME
        Sheets,            // --xlsx FILE | --csv FILE
        DocumentsOrSheets, // any of the four
    };

    // Takes the destination out of the arguments; throws CliError unless exactly one that the command
    // accepts is there.
    static PrintDestination takeFrom(QStringList &arguments, Accepts accepts = Accepts::Documents);

    bool isSheet() const { return !m_sheetFile.isEmpty(); }

    // Runs print, which calls a print library's entry, with the preview replaced by this destination.
    // Throws CliError with nothingPrinted when the library had nothing to print.
    void capture(const std::function<void()> &print, const QString &nothingPrinted) const;

    // Writes the spreadsheet file, whose sections fill gives.
    void writeSheet(const std::function<void(SheetWriter &sheet)> &fill) const;

private:
    void write(const Report &report, const QString &title) const;
    void writePdf(const Report &report, const QString &title) const;
    void writeToPrinter(const Report &report, const QString &title) const;

    QString m_pdfFile;
    QString m_printer;
    QString m_sheetFile;
    bool m_xlsx = false;
};
