#pragma once

#include <QString>
#include <QVariant>

// Turns a field value into the text a report prints, with or without a display mask.
// Number masks use 0 (digit always shown), # (digit shown when significant), "," (thousands) and "."
// (decimal point), e.g. "0.00", "0.000", "#,##0.00"; they round half away from zero on the decimal text,
// so 2.675 prints as 2.68 as a person reading the amount expects. Date masks use yyyy, yy, mm, m, dd, d,
// hh, h, nn (minutes) and ss, e.g. "yyyy-mm-dd".
class DisplayMask
{
public:
    static QString format(const QVariant &value, const QString &mask);
    // A value's text without a mask; a number in its shortest form with at most 15 significant digits.
    static QString defaultText(const QVariant &value);
    static QString shortestNumber(double value);

private:
    static QString formatNumber(double value, const QString &mask);
    static QString formatDate(const QDateTime &value, const QString &mask);
};
