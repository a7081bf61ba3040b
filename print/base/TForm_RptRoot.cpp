/*
 * Base form setup: the letterhead opens as the form is built, and each report starts from the
 * defaults below, which a form may change afterwards.
 */
#include "TForm_RptRoot.h"

#include "Report.h"
#include "ReportFont.h"

TForm_RptRoot::TForm_RptRoot(DbConnection &connection) : FactoryInfo(connection), m_connection(connection)
{
    FactoryInfo.Open();
}

TForm_RptRoot::~TForm_RptRoot() = default;

void TForm_RptRoot::applyDefaultSettings(Report &report)
{
    // Sizes are in millimetres.
    report.setPageSize({210, 297});
    report.setMargins({10, 10, 10, 10});
    report.setDefaultFont(ReportFont::pixels(QStringLiteral("Arial"), 13));
}
