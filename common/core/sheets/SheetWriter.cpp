/*
 * Chooses the format from the extension, then drives every format through one order. The
 * constructor creates the pending work file, and beginSection stores the columns that the subclass
 * reads through columns(). writeRow passes each row on, and finish completes the file and renames
 * it over the target. Subclasses write only to workPath(), and PendingFile alone replaces the
 * target; every failure becomes a DbError from fail().
 */
#include "SheetWriter.h"

#include "CsvSheetWriter.h"
#include "PendingFile.h"
#include "XlsxSheetWriter.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SheetWriter)
};

} // namespace

std::optional<SheetWriter::Format> SheetWriter::formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The match ignores case: Report.XLSX is Xlsx, while report.xls or a name without an extension
    // gives none.
    if (suffix == QLatin1String("xlsx"))
        return Format::Xlsx;
    if (suffix == QLatin1String("csv"))
        return Format::Csv;
    return std::nullopt;
}

QString SheetWriter::fileFilter(Format format)
{
    return format == Format::Xlsx ? Text::tr("Excel 工作簿 (*.xlsx)") : Text::tr("CSV 文件 (*.csv)");
}

QString SheetWriter::suffix(Format format)
{
    return format == Format::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
}

std::unique_ptr<SheetWriter> SheetWriter::create(const QString &path)
{
    const std::optional<Format> format = formatOf(path);
    if (!format)
        throw DbError(Text::tr("无法写入文件“%1”：只能写成 .xlsx 或 .csv 文件。").arg(path));
    return create(path, *format);
}

std::unique_ptr<SheetWriter> SheetWriter::create(const QString &path, Format format)
{
    if (format == Format::Xlsx)
        return std::make_unique<XlsxSheetWriter>(path);
    return std::make_unique<CsvSheetWriter>(path);
}

void SheetWriter::write(const QString &path, Format format, const std::function<void(SheetWriter &)> &fill)
{
    const std::unique_ptr<SheetWriter> sheet = create(path, format);
    // If fill throws, finish is skipped. Destroying the writer then removes the work file and
    // leaves the target untouched.
    fill(*sheet);
    sheet->finish();
}

SheetWriter::SheetWriter(const QString &path) : m_file(std::make_unique<PendingFile>(path))
{
    if (!m_file->create())
        fail(m_file->errorString());
}

SheetWriter::~SheetWriter() = default;

QString SheetWriter::target() const
{
    return m_file->target();
}

QString SheetWriter::workPath() const
{
    return m_file->workPath();
}

void SheetWriter::fail(const QString &why) const
{
    throw DbError(Text::tr("无法写入文件“%1”：%2").arg(m_file->target(), why));
}

void SheetWriter::beginSection(const QString &name, const QList<SheetColumn> &columns)
{
    Q_ASSERT(!m_finished);
    // These columns replace the previous section's, and every later writeRow goes by them.
    m_columns = columns;
    startSection(name);
}

void SheetWriter::writeRow(const QVariantList &cells)
{
    Q_ASSERT(!m_finished && !m_columns.isEmpty());
    writeCells(cells);
}

void SheetWriter::finish()
{
    Q_ASSERT(!m_finished);
    // The flag is set before anything can fail, so a second finish asserts even after a failed
    // one.
    m_finished = true;
    // a file that failed goes at once, not only with the writer
    try {
        complete();
    } catch (const DbError &) {
        m_file->discard();
        throw;
    }
    // The rename runs only after complete succeeds, so a failed format never touches the target.
    if (!m_file->commit()) {
        m_file->discard();
        fail(m_file->errorString());
    }
}
