/*
 * Turns the cell text of the delivery-note grids into note content. The constructor keeps only
 * used item and fee rows and reads their number cells once, using m_locale. numbersConvert() tells
 * whether every read number converted. problem() returns the first message about text too wide or
 * a whole number outside int, and an empty string when there is none. content() builds the note
 * from the kept rows, clamping whole numbers to int.
 */
#include "SendNoteEntry.h"

#include "db/ColumnWidths.h"
#include "util/TextRules.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Column indexes of the item grid; LineColumns is their count.
enum LineColumn { OrderNum, HuoPinName, GuiGe, Count, Weight, DanJia, JianShu, ItemMemo, LineColumns };
// Column indexes of the fee grid: description, then amount.
enum FeeColumn { FeeMemo, JinE, FeeColumns };

// The number columns of a line, in the order of Row::numbers.
constexpr LineColumn kWholeColumns[] = {Count, JianShu};
// Whole columns are read before decimal ones, so numbers holds Count, JianShu, Weight, DanJia at
// indexes 0 to 3; content() relies on this.
constexpr LineColumn kDecimalColumns[] = {Weight, DanJia};

// A missing trailing cell reads as empty text, so short rows need no padding.
QString cellOf(const QStringList &cells, int column)
{
    return column < cells.size() ? cells[column] : QString();
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Gives the free functions below a tr() in the SendNoteEntry translation context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(SendNoteEntry)
};

// Rows are named one-based: row index 2 with 数量 gives "第3行数量".
QString fieldName(const char *title, int row)
{
    return Text::tr("第%1行%2").arg(row + 1).arg(Text::tr(title));
}

// Whole numbers are stored in a column of int; problem() names those beyond it before anything is written.
int wholeValue(double value)
{
    // The double is clamped before the cast, because converting an out-of-range double to int is
    // undefined. HUGE_VAL becomes the int maximum.
    return int(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// Accepts an optional sign followed by ASCII digits only. Empty text, a lone sign, or text like
// "12a" gives false.
bool isWholeNumberText(const QString &text)
{
    qsizetype start = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (start == text.size())
        return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

SendNoteEntry::SendNoteEntry(const QList<QStringList> &lineCells, const QList<QStringList> &feeCells)
{
    // The grid's own row index is kept, skipped rows included, so messages name the row the user
    // sees.
    for (int index = 0; index < lineCells.size(); ++index) {
        const QStringList &cells = lineCells[index];
        if (!ItemRowUsed(cells))
            continue;
        Row row{index, cells, {}};
        for (LineColumn column : kWholeColumns)
            row.numbers.append(readWhole(cellOf(cells, column)));
        for (LineColumn column : kDecimalColumns)
            row.numbers.append(readDecimal(cellOf(cells, column)));
        m_lines.append(row);
    }
    for (int index = 0; index < feeCells.size(); ++index) {
        const QStringList &cells = feeCells[index];
        // The fee's only number is its amount, read as a decimal.
        if (FeeRowUsed(cells))
            m_fees.append({index, cells, {readDecimal(cellOf(cells, JinE))}});
    }
    // ANDs the converts flag of every read number, item and fee alike, into m_numbersConvert.
    for (const QList<Row> *rows : {&m_lines, &m_fees})
        for (const Row &row : *rows)
            for (const Number &number : row.numbers)
                m_numbersConvert = m_numbersConvert && number.converts;
}

// Digits beyond the range of any integer still make a whole number, one that is too large.
SendNoteEntry::Number SendNoteEntry::readWhole(const QString &text) const
{
    // Blank text gives a default Number. Text that parses as a long long gives its value, and any
    // other text gives converts false with value 0.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const qlonglong value = m_locale.toLongLong(trimmed, &ok);
    if (ok)
        return {false, true, double(value)};
    // A string like "99999999999999999999" overflows toLongLong but is still digits. It becomes
    // ±HUGE_VAL with converts true, so problem() reports it as out of range rather than as bad
    // input.
    if (isWholeNumberText(trimmed))
        return {false, true, trimmed.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL};
    return {false, false, 0};
}

SendNoteEntry::Number SendNoteEntry::readDecimal(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const double value = m_locale.toDouble(trimmed, &ok);
    // Text that fails to parse, or parses to infinity or NaN, counts as not converted.
    if (!ok || !std::isfinite(value))
        return {false, false, 0};
    return {false, true, value};
}

// Only columns before ItemMemo are checked, so a row with nothing but a memo counts as unused and
// is dropped.
bool SendNoteEntry::ItemRowUsed(const QStringList &cells)
{
    for (int column = OrderNum; column < ItemMemo; ++column)
        if (!blank(cellOf(cells, column)))
            return true;
    return false;
}

bool SendNoteEntry::FeeRowUsed(const QStringList &cells)
{
    // A fee row counts as used when either its description or its amount is non-blank.
    return !blank(cellOf(cells, FeeMemo)) || !blank(cellOf(cells, JinE));
}

bool SendNoteEntry::numbersConvert() const
{
    return m_numbersConvert;
}

// Item rows are checked first, in grid order: text columns, then the two whole numbers. Fee
// descriptions come after. Only the first problem found is returned.
QString SendNoteEntry::problem() const
{
    namespace items = ColumnWidths::SendNoteItems;
    struct TextColumn
    {
        int column;
        const char *title;
        int width;
    };
    static const TextColumn lineTexts[] = {
        {OrderNum, QT_TRANSLATE_NOOP("SendNoteEntry", "订单号码"), items::OrderNum},
        {HuoPinName, QT_TRANSLATE_NOOP("SendNoteEntry", "货品名称"), items::HuoPinName},
        {GuiGe, QT_TRANSLATE_NOOP("SendNoteEntry", "规格"), items::GuiGe},
        {ItemMemo, QT_TRANSLATE_NOOP("SendNoteEntry", "备注"), items::Memo}};
    static const char *const wholeTitles[] = {QT_TRANSLATE_NOOP("SendNoteEntry", "数量"),
                                              QT_TRANSLATE_NOOP("SendNoteEntry", "件数")};
    for (const Row &row : m_lines) {
        for (const TextColumn &text : lineTexts) {
            const QString cell = cellOf(row.cells, text.column);
            // Each text column is checked against the width of its database column in
            // ColumnWidths.
            if (TextRules::check(cell, text.width) != TextRules::Problem::None)
                return TextRules::problemMessage(fieldName(text.title, row.index), cell, text.width);
        }
        // Indexes 0 and 1 are Count and JianShu in numbers and match the order of wholeTitles.
        for (int whole = 0; whole < 2; ++whole) {
            const double value = row.numbers[whole].value;
            // The comparison is done in double, where both int limits are exact, so ±HUGE_VAL is
            // caught here.
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return Text::tr("“%1”的数值超出范围，只能在 %2 到 %3 之间。")
                    .arg(fieldName(wholeTitles[whole], row.index))
                    .arg(std::numeric_limits<int>::min())
                    .arg(std::numeric_limits<int>::max());
        }
    }
    // Only the fee description is checked; fee amounts have no range check here.
    constexpr int feeWidth = ColumnWidths::SendNoteFee::FeeMemo;
    for (const Row &row : m_fees) {
        const QString cell = cellOf(row.cells, FeeMemo);
        if (TextRules::check(cell, feeWidth) != TextRules::Problem::None)
            return TextRules::problemMessage(
                fieldName(QT_TRANSLATE_NOOP("SendNoteEntry", "附加费用说明"), row.index), cell, feeWidth);
    }
    return {};
}

SendNoteContent SendNoteEntry::content() const
{
    SendNoteContent content;
    for (const Row &row : m_lines) {
        SendNoteLine line;
        line.OrderNum = cellOf(row.cells, OrderNum);
        line.HuoPinName = cellOf(row.cells, HuoPinName);
        line.GuiGe = cellOf(row.cells, GuiGe);
        // wholeValue clamps, so content() still yields an int when problem() would have reported
        // the value.
        line.Count = wholeValue(row.numbers[0].value);
        line.JianShu = wholeValue(row.numbers[1].value);
        line.Weight = row.numbers[2].value;
        line.DanJia = row.numbers[3].value;
        line.Memo = cellOf(row.cells, ItemMemo);
        content.lines.append(line);
    }
    for (const Row &row : m_fees)
        content.charges.append({cellOf(row.cells, FeeMemo), row.numbers[0].value});
    return content;
}

QLocale SendNoteEntry::numberLocale()
{
    QLocale locale;
    // The system locale, but with group separators left out when numbers are formatted.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString SendNoteEntry::numberText(int value, const QLocale &locale)
{
    // Formats an int with the given locale's digits and sign.
    return locale.toString(value);
}

// The shortest form that reads back as the stored value, up to 15 significant digits: 2.5, 3, 0.125.
QString SendNoteEntry::numberText(double value, const QLocale &locale)
{
    return locale.toString(value, 'g', 15);
}
