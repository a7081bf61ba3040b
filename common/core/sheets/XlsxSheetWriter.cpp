/*
 * Writes sections as worksheets of a libxlsxwriter workbook in constant-memory mode, which writes
 * each row out as it goes, so rows must come in increasing order. The constructor makes the
 * workbook and its three cell formats. Each startSection adds a worksheet with a bold, frozen
 * header row, writeCells fills row m_row and moves on, and complete closes the workbook, which
 * writes the file. Every library error code passes through check, which throws through fail.
 */
#include "XlsxSheetWriter.h"

#include "SheetCell.h"

#include <QCoreApplication>
#include <QFile>
#include <xlsxwriter.h>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(XlsxSheetWriter)
};

// A worksheet name has at most 31 characters and none of []:*?/\ .
QByteArray worksheetName(const QString &name)
{
    QString usable = name.trimmed();
    for (QChar &c : usable)
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'_';
    // LXW_SHEETNAME_MAX caps the length in characters before UTF-8 encoding. Two names that end up
    // alike make workbook_add_worksheet fail in startSection.
    return usable.left(LXW_SHEETNAME_MAX).toUtf8();
}

// A readable width in characters for a column of the kind: wide enough for its title and usual cells.
double columnWidth(const SheetColumn &column)
{
    // Example: a Text column whose title has 10 characters gets max(16, 24) = 24. An Amount column
    // whose title has 4 characters gets max(12, 10.8) = 12.
    const double content = column.kind == SheetCellKind::Date   ? 17
                           : column.kind == SheetCellKind::Text ? 16
                                                                : 12;
    // a Chinese character takes about two widths of a digit
    return qMax(content, 2.2 * column.title.size() + 2);
}

} // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString &path) : SheetWriter(path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(workPath()).constData(), &options);
    if (!m_workbook)
        fail(Text::tr("无法创建工作簿。"));
    m_header = workbook_add_format(m_workbook);
    format_set_bold(m_header);
    m_amount = workbook_add_format(m_workbook);
    format_set_num_format(m_amount, "0.00");
    m_date = workbook_add_format(m_workbook);
    // Dates show to the minute, but the seconds are still stored in the value.
    format_set_num_format(m_date, "yyyy-mm-dd hh:mm");
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    // an unfinished workbook is dropped without being written
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

void XlsxSheetWriter::check(int error) const
{
    // A call that succeeds returns LXW_NO_ERROR; any other code throws with the library's message.
    if (error != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(lxw_error(error))));
}

void XlsxSheetWriter::startSection(const QString &name)
{
    m_sheet = workbook_add_worksheet(m_workbook, worksheetName(name).constData());
    if (!m_sheet)
        fail(Text::tr("工作表名称“%1”无效或重复。").arg(name));
    // Each worksheet numbers its rows from 0: the header takes row 0 and the data starts at row 1.
    m_row = 0;
    for (qsizetype column = 0; column < columns().size(); ++column) {
        const SheetColumn &header = columns().at(column);
        const auto at = lxw_col_t(column);
        check(worksheet_set_column(m_sheet, at, at, columnWidth(header), nullptr));
        check(worksheet_write_string(m_sheet, m_row, at, header.title.toUtf8().constData(), m_header));
    }
    // Freezes the first row so the header stays in view while scrolling.
    worksheet_freeze_panes(m_sheet, 1, 0);
    ++m_row;
}

void XlsxSheetWriter::writeCells(const QVariantList &cells)
{
    for (qsizetype column = 0; column < columns().size(); ++column) {
        const SheetCellKind kind = columns().at(column).kind;
        const SheetCell cell = SheetCell::of(cells.value(column), kind);
        const auto at = lxw_col_t(column);
        switch (cell.type) {
        case SheetCell::Type::Empty:
            break;
        case SheetCell::Type::Text:
            check(worksheet_write_string(m_sheet, m_row, at, cell.text.toUtf8().constData(), nullptr));
            break;
        case SheetCell::Type::Number:
            check(worksheet_write_number(m_sheet, m_row, at, cell.number,
                                         kind == SheetCellKind::Amount ? m_amount : nullptr));
            break;
        case SheetCell::Type::Date: {
            const QDate day = cell.date.date();
            const QTime time = cell.date.time();
            lxw_datetime when{day.year(),  day.month(),   day.day(),
                              time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
            check(worksheet_write_datetime(m_sheet, m_row, at, &when, m_date));
            break;
        }
        }
    }
    ++m_row;
}

void XlsxSheetWriter::complete()
{
    // With no section written, an unnamed worksheet keeps the file a valid workbook.
    if (!m_sheet) // a workbook needs a sheet
        workbook_add_worksheet(m_workbook, nullptr);
    // closing frees the workbook, whatever the outcome
    const lxw_error error = workbook_close(m_workbook);
    // Cleared before check can throw, so the destructor never frees the closed workbook a second
    // time.
    m_workbook = nullptr;
    check(error);
}
