#pragma once

#include "SheetWriter.h"

struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

// An Excel workbook, one worksheet per section, written by libxlsxwriter in its constant-memory mode:
// each row goes to disk when the next begins, so that a sheet of any length takes little memory. Text
// is always written as a string, never as a formula; amounts are numbers shown as "0.00", dates
// date-time cells shown as "yyyy-mm-dd hh:mm". The header row is bold and stays in sight.
class XlsxSheetWriter : public SheetWriter
{
public:
    explicit XlsxSheetWriter(const QString &path);
    ~XlsxSheetWriter() override;

protected:
    void startSection(const QString &name) override;
    void writeCells(const QVariantList &cells) override;
    void complete() override;

private:
    // Throws for a libxlsxwriter error.
    void check(int error) const;

    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_header = nullptr;
    lxw_format *m_amount = nullptr;
    lxw_format *m_date = nullptr;
    quint32 m_row = 0;
};
