#include "PrintEntry.h"

#include "Report.h"
#include "ReportFonts.h"
#include "ReportPreview.h"
#include "TForm_RptRoot.h"
#include "datamodule/TDataM_Root.h"

void PrintEntry::run(QWidget *appWindow, const FormFactory &createForm)
{
    ReportFonts::registerSubstitutions();
    // A connection that cannot be opened has already been told to the installed failure handler.
    TDataM_Root dataModule;
    if (!dataModule.isConnected())
        return;
    const std::unique_ptr<TForm_RptRoot> form = createForm(dataModule.ADOCn_Root());
    if (!form->LoadData())
        return;
    if (form->countsPages())
        form->TotalPages = form->report().prepare();
    ReportPreview::show(form->report(), form->reportTitle(), appWindow);
}
