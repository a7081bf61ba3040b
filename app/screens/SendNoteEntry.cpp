#include "SendNoteEntry.h"

#include "db/ColumnWidths.h"
#include "util/TextRules.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

enum LineColumn { OrderNum, HuoPinName, GuiGe, Count, Weight, DanJia, JianShu, ItemMemo, LineColumns };
enum FeeColumn { FeeMemo, JinE, FeeColumns };

QString cellOf(const QStringList &cells, int column)
{
    return column < cells.size() ? cells[column] : QString();
}

bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

std::optional<qlonglong> wholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong value = QLocale().toLongLong(text.trimmed(), &ok);
    if (ok)
        return value;
    // Digits beyond the range of any integer still make a whole number, one that is too large.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (digits.match(text.trimmed()).hasMatch())
        return text.trimmed().startsWith(QLatin1Char('-')) ? std::numeric_limits<qlonglong>::min()
                                                           : std::numeric_limits<qlonglong>::max();
    return std::nullopt;
}

std::optional<double> decimalNumber(const QString &text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int wholeValue(const QString &text)
{
    return blank(text) ? 0 : int(wholeNumber(text).value_or(0));
}

double decimalValue(const QString &text)
{
    return blank(text) ? 0 : decimalNumber(text).value_or(0);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("SendNoteEntry", text);
}

QString fieldName(const char *title, int row)
{
    return tr("第%1行%2").arg(row + 1).arg(tr(title));
}

} // namespace

SendNoteEntry::SendNoteEntry(const QList<QStringList> &lineCells, const QList<QStringList> &feeCells)
    : m_lines(lineCells), m_fees(feeCells)
{
}

bool SendNoteEntry::ItemRowUsed(const QStringList &cells)
{
    for (int column = OrderNum; column < ItemMemo; ++column)
        if (!blank(cellOf(cells, column)))
            return true;
    return false;
}

bool SendNoteEntry::FeeRowUsed(const QStringList &cells)
{
    return !blank(cellOf(cells, FeeMemo)) || !blank(cellOf(cells, JinE));
}

bool SendNoteEntry::numbersConvert() const
{
    for (const QStringList &cells : m_lines) {
        for (int column : {Count, JianShu})
            if (!blank(cellOf(cells, column)) && !wholeNumber(cellOf(cells, column)))
                return false;
        for (int column : {Weight, DanJia})
            if (!blank(cellOf(cells, column)) && !decimalNumber(cellOf(cells, column)))
                return false;
    }
    for (const QStringList &cells : m_fees)
        if (!blank(cellOf(cells, JinE)) && !decimalNumber(cellOf(cells, JinE)))
            return false;
    return true;
}

QString SendNoteEntry::problem() const
{
    namespace items = ColumnWidths::SendNoteItems;
    struct TextColumn
    {
        int column;
        const char *title;
        int width;
    };
    static const TextColumn lineTexts[] = {{OrderNum, "订单号码", items::OrderNum},
                                           {HuoPinName, "货品名称", items::HuoPinName},
                                           {GuiGe, "规格", items::GuiGe},
                                           {ItemMemo, "备注", items::Memo}};
    for (int row = 0; row < m_lines.size(); ++row) {
        const QStringList &cells = m_lines[row];
        if (!ItemRowUsed(cells))
            continue;
        for (const TextColumn &text : lineTexts) {
            const QString message = TextRules::problemMessage(fieldName(text.title, row),
                                                              cellOf(cells, text.column), text.width);
            if (!message.isEmpty())
                return message;
        }
        for (const auto &[column, title] : {std::pair{Count, "数量"}, std::pair{JianShu, "件数"}}) {
            const QString cell = cellOf(cells, column);
            if (blank(cell))
                continue;
            const qlonglong value = wholeNumber(cell).value_or(0);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return tr("“%1”的数值超出范围，只能在 %2 到 %3 之间。")
                    .arg(fieldName(title, row))
                    .arg(std::numeric_limits<int>::min())
                    .arg(std::numeric_limits<int>::max());
        }
    }
    for (int row = 0; row < m_fees.size(); ++row) {
        if (!FeeRowUsed(m_fees[row]))
            continue;
        const QString message =
            TextRules::problemMessage(fieldName("附加费用说明", row), cellOf(m_fees[row], FeeMemo),
                                      ColumnWidths::SendNoteFee::FeeMemo);
        if (!message.isEmpty())
            return message;
    }
    return {};
}

SendNoteContent SendNoteEntry::content() const
{
    SendNoteContent content;
    for (const QStringList &cells : m_lines) {
        if (!ItemRowUsed(cells))
            continue;
        SendNoteLine line;
        line.OrderNum = cellOf(cells, OrderNum);
        line.HuoPinName = cellOf(cells, HuoPinName);
        line.GuiGe = cellOf(cells, GuiGe);
        line.Count = wholeValue(cellOf(cells, Count));
        line.Weight = decimalValue(cellOf(cells, Weight));
        line.DanJia = decimalValue(cellOf(cells, DanJia));
        line.JianShu = wholeValue(cellOf(cells, JianShu));
        line.Memo = cellOf(cells, ItemMemo);
        content.lines.append(line);
    }
    for (const QStringList &cells : m_fees) {
        if (!FeeRowUsed(cells))
            continue;
        content.charges.append({cellOf(cells, FeeMemo), decimalValue(cellOf(cells, JinE))});
    }
    return content;
}

QLocale SendNoteEntry::numberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString SendNoteEntry::numberText(int value, const QLocale &locale)
{
    return locale.toString(value);
}

// The shortest form that reads back as the stored value, up to 15 significant digits: 2.5, 3, 0.125.
QString SendNoteEntry::numberText(double value, const QLocale &locale)
{
    return locale.toString(value, 'g', 15);
}
