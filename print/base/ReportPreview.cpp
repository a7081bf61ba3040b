#include "ReportPreview.h"

#include "Report.h"
#include "ReportPainter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

ReportPreview::Hook &installedHook()
{
    static ReportPreview::Hook hook;
    return hook;
}

// The pages are laid out once; the dialog paints them again on every refresh and on printing.
// Its print button offers the installed printers and printing to a PDF file.
void showWindow(const Report &report, const QString &title, QWidget *parent)
{
    const PageModel model = report.generate();
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&model](QPrinter *target) { ReportPainter::paint(model, *target); });
    dialog.exec();
}

} // namespace

void ReportPreview::show(const Report &report, const QString &title, QWidget *parent)
{
    if (installedHook())
        installedHook()(report, title, parent);
    else
        showWindow(report, title, parent);
}

void ReportPreview::setHook(Hook hook)
{
    installedHook() = std::move(hook);
}
