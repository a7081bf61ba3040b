#include "ReportPreview.h"

#include "PdfFile.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ui/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QToolBar>

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

ReportPreview::Hook &installedHook()
{
    static ReportPreview::Hook hook;
    return hook;
}

// A button beside the print button that saves the shown pages as a PDF file.
void addSavePdfButton(QPrintPreviewDialog &dialog, const PageModel &model, const QString &title)
{
    auto *toolBar = dialog.findChild<QToolBar *>();
    if (!toolBar)
        return;
    QAction *save = toolBar->addAction(QCoreApplication::translate("ReportPreview", "保存为PDF(&S)"));
    save->setObjectName(QStringLiteral("SavePdfAction"));
    QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &model, title] {
        const QString path =
            QFileDialog::getSaveFileName(&dialog, QCoreApplication::translate("ReportPreview", "保存为PDF"),
                                         title + QStringLiteral(".pdf"),
                                         QCoreApplication::translate("ReportPreview", "PDF 文件 (*.pdf)"));
        if (!path.isEmpty())
            Application::Guarded(&dialog, [&] { PdfFile::write(model, path, title); });
    });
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
    addSavePdfButton(dialog, model, title);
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
