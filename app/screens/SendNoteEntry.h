#pragma once

#include "notes/SendNoteContent.h"

#include <QList>
#include <QLocale>
#include <QStringList>

// The goods lines and fees as typed into the delivery-note editor's grids: which rows count, whether
// their numbers are numbers, whether everything fits its column, and the content to store.
// Numbers are read and shown in the system's locale.
class SendNoteEntry
{
public:
    // Columns of a line row: 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注; of a fee row: 费用说明,
    // 金额.
    SendNoteEntry(const QList<QStringList> &lineCells, const QList<QStringList> &feeCells);

    // A line counts when one of its first seven cells holds more than blanks (a remark alone does not);
    // a fee when either cell does.
    static bool ItemRowUsed(const QStringList &cells);
    static bool FeeRowUsed(const QStringList &cells);

    // Every filled number cell converts: 数量 and 件数 to whole numbers, 重量, 单价 and 金额 to decimals.
    bool numbersConvert() const;
    // What a used row holds that its column cannot take (too long, control characters, a whole number
    // out of range), named for the user; empty when everything fits.
    QString problem() const;
    // The used rows, top to bottom; blank numbers are 0.
    SendNoteContent content() const;

    // Numbers as the grids show them: the system's locale without thousands separators.
    static QLocale numberLocale();
    static QString numberText(int value, const QLocale &locale = numberLocale());
    static QString numberText(double value, const QLocale &locale = numberLocale());

private:
    // A number cell as read: blank, a number, or text that is none.
    struct Number
    {
        bool blank = true;
        bool converts = true;
        double value = 0; // whole numbers are held exactly up to 2^53, far beyond the columns' range
    };
    struct Row
    {
        int index; // in the grid, for messages
        QStringList cells;
        QList<Number> numbers; // per number column of the row
    };

    Number readWhole(const QString &text) const;
    Number readDecimal(const QString &text) const;

    QLocale m_locale;
    QList<Row> m_lines; // the used rows only
    QList<Row> m_fees;
    bool m_numbersConvert = true;
};
