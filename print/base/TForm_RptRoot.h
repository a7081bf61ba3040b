#pragma once

#include "objects/TObj_FactoryInfo.h"

#include <QString>

class DbConnection;
class Report;

// Base of the report forms: the letterhead, the document's load step and the report the entry previews.
// The form itself is never shown; only the preview of its report is.
class TForm_RptRoot
{
public:
    // Loads the letterhead softly: a failure shows the error box and leaves it empty.
    explicit TForm_RptRoot(DbConnection &connection);
    virtual ~TForm_RptRoot();

    TForm_RptRoot(const TForm_RptRoot &) = delete;
    TForm_RptRoot &operator=(const TForm_RptRoot &) = delete;

    // Opens the document's rows; false when there is nothing to print.
    virtual bool LoadData() = 0;
    // The report to preview, valid after LoadData returned true.
    virtual const Report &report() const = 0;
    virtual QString reportTitle() const = 0;
    // Reports whose footers print the total page count lay their pages out once before the preview.
    virtual bool countsPages() const { return false; }

    int TotalPages = 0;
    TObj_FactoryInfo FactoryInfo;

    // The settings every report starts from: A4 portrait, 10 mm margins, Arial 13 pixels.
    static void applyDefaultSettings(Report &report);

protected:
    DbConnection &connection() const { return m_connection; }

private:
    DbConnection &m_connection;
};
