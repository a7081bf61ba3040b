/*
 * Parses the print commands' output options and routes a finished report or spreadsheet to its
 * place. takeFrom removes all four options from the arguments and requires exactly one that the
 * command accepts. capture installs a preview hook for the length of one print call, so a library
 * that would open a preview instead hands its Report to write, which picks the PDF file or the
 * named printer. writeSheet passes the sheet file and its format to SheetWriter.
 */
#include "PrintDestination.h"

#include "CliCommand.h"
#include "PdfFile.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "sheets/SheetWriter.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PrintDestination)
};

// Puts the preview window back however the print ends.
class HookScope
{
public:
    explicit HookScope(ReportPreview::Hook hook) { ReportPreview::setHook(std::move(hook)); }
    // Scopes do not nest: the destructor clears any hook rather than putting back an earlier one.
    ~HookScope() { ReportPreview::setHook({}); }
    HookScope(const HookScope &) = delete;
    HookScope &operator=(const HookScope &) = delete;
};

} // namespace

PrintDestination PrintDestination::takeFrom(QStringList &arguments, Accepts accepts)
{
    PrintDestination destination;
    destination.m_pdfFile = takeOption(arguments, QStringLiteral("--pdf"));
    destination.m_printer = takeOption(arguments, QStringLiteral("--printer"));
    const QString xlsx = takeOption(arguments, QStringLiteral("--xlsx"));
    const QString csv = takeOption(arguments, QStringLiteral("--csv"));
    // When both --xlsx and --csv are given, the xlsx name would be kept, but the count check below
    // refuses that case.
    destination.m_sheetFile = xlsx.isEmpty() ? csv : xlsx;
    destination.m_xlsx = !xlsx.isEmpty();

    const int documents = int(!destination.m_pdfFile.isEmpty()) + int(!destination.m_printer.isEmpty());
    const int sheets = int(!xlsx.isEmpty()) + int(!csv.isEmpty());
    // There must be exactly one option overall, and of a kind the command accepts. For example,
    // with Accepts::Documents, --xlsx alone gives documents 0 and sheets 1, so the sum is 1 but
    // the second test fails. DocumentsOrSheets passes both kind tests.
    const bool fits = documents + sheets == 1 && (accepts != Accepts::Documents || documents == 1) &&
                      (accepts != Accepts::Sheets || sheets == 1);
    if (!fits)
        throw CliError(
            accepts == Accepts::Documents ? Text::tr("请给出 --pdf 文件 或 --printer 打印机名（二者选一）。")
            : accepts == Accepts::Sheets
                ? Text::tr("请给出 --xlsx 文件 或 --csv 文件（二者选一）。")
                : Text::tr(
                      "请给出 --pdf 文件、--printer 打印机名、--xlsx 文件 或 --csv 文件（四者选一）。"));
    return destination;
}

void PrintDestination::capture(const std::function<void()> &print, const QString &nothingPrinted) const
{
    bool printed = false;
    {
        // The hook ignores the widget and records that something was printed; if the library never
        // calls the preview, printed stays false.
        const HookScope scope([this, &printed](const Report &report, const QString &title, QWidget *) {
            write(report, title);
            printed = true;
        });
        print();
    }
    // Checked after the scope has closed, so the preview is back in place before the error is
    // thrown.
    if (!printed)
        throw CliError(nothingPrinted);
}

void PrintDestination::writeSheet(const std::function<void(SheetWriter &sheet)> &fill) const
{
    SheetWriter::write(m_sheetFile, m_xlsx ? SheetWriter::Format::Xlsx : SheetWriter::Format::Csv, fill);
}

void PrintDestination::write(const Report &report, const QString &title) const
{
    // capture is only used with a document destination, so an empty PDF name here means a printer
    // was named.
    if (m_pdfFile.isEmpty())
        writeToPrinter(report, title);
    else
        writePdf(report, title);
}

void PrintDestination::writePdf(const Report &report, const QString &title) const
{
    PdfFile::write(report.generate(), m_pdfFile, title);
}

void PrintDestination::writeToPrinter(const Report &report, const QString &title) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(m_printer);
    // Both the validity and the name read back are checked, so an unknown name is refused rather
    // than sent to some other printer.
    if (!printer.isValid() || printer.printerName() != m_printer)
        throw CliError(Text::tr("找不到打印机“%1”。").arg(m_printer));
    printer.setDocName(title);
    if (!ReportPainter::paint(report.generate(), printer))
        throw CliError(Text::tr("无法在打印机“%1”上打印。").arg(m_printer));
}
