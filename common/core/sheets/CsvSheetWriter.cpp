/*
 * Streams sections and rows as CSV into the pending work file. The base class calls startSection
 * for each header, writeCells for each row and complete once. All text collects in m_buffer, which
 * goes to the file whenever a line end brings it to the flush size or more. Each write error goes
 * through fail(), which throws.
 */
#include "CsvSheetWriter.h"

#include "SheetCell.h"

namespace {

// Flush threshold of 65536 bytes. It is checked only at line ends, so a file write never splits a
// row.
constexpr qsizetype kFlushSize = 1 << 16;

// Spreadsheet programs run a cell that starts so as a formula, even from a text file.
bool startsLikeFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
           first == u'\r';
}

} // namespace

CsvSheetWriter::CsvSheetWriter(const QString &path) : SheetWriter(path), m_file(workPath())
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(m_file.errorString());
    m_buffer.reserve(kFlushSize * 2);
    m_buffer.append("\xEF\xBB\xBF");
}

QByteArray CsvSheetWriter::field(const QString &text)
{
    // Example: "-5" becomes "'-5". The apostrophe is added before quoting, so it ends up inside
    // any quotes.
    const QString guarded = startsLikeFormula(text) ? QLatin1Char('\'') + text : text;
    QByteArray bytes = guarded.toUtf8();
    // Quotes are added only when needed; a"b becomes "a""b".
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') || bytes.contains('\r'))
        bytes = '"' + bytes.replace('"', "\"\"") + '"';
    return bytes;
}

void CsvSheetWriter::startSection(const QString &)
{
    if (m_anySection)
        endLine(); // the empty line between two sections
    m_anySection = true;
    for (qsizetype column = 0; column < columns().size(); ++column) {
        if (column > 0)
            m_buffer.append(',');
        m_buffer.append(field(columns().at(column).title));
    }
    endLine();
}

void CsvSheetWriter::writeCells(const QVariantList &cells)
{
    for (qsizetype column = 0; column < columns().size(); ++column) {
        if (column > 0)
            m_buffer.append(',');
        const SheetCellKind kind = columns().at(column).kind;
        // cells.value gives an invalid QVariant past the end of the list, so a short row leaves
        // its last columns empty.
        const SheetCell cell = SheetCell::of(cells.value(column), kind);
        switch (cell.type) {
        case SheetCell::Type::Empty:
            break;
        case SheetCell::Type::Text:
            m_buffer.append(field(cell.text));
            break;
        case SheetCell::Type::Number:
            // Amounts come out as 12.50. Other numbers keep up to 15 significant digits, so 0.1
            // stays 0.1.
            m_buffer.append(kind == SheetCellKind::Amount ? QByteArray::number(cell.number, 'f', 2)
                                                          : QByteArray::number(cell.number, 'g', 15));
            break;
        case SheetCell::Type::Date:
            m_buffer.append(cell.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1());
            break;
        }
    }
    endLine();
}

void CsvSheetWriter::endLine()
{
    m_buffer.append("\r\n");
    if (m_buffer.size() >= kFlushSize)
        flush();
}

void CsvSheetWriter::flush()
{
    if (m_file.write(m_buffer) != m_buffer.size())
        fail(m_file.errorString());
    m_buffer.resize(0); // keeps the room
}

void CsvSheetWriter::complete()
{
    // The buffered tail goes out before QFile's own flush. Close can still report an error, which
    // the last check catches.
    flush();
    if (!m_file.flush())
        fail(m_file.errorString());
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail(m_file.errorString());
}
