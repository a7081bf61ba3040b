#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include <cmath>

// A running sum of money amounts, kept exactly in ten-thousandths, the precision of a currency value:
// 100 + 50.5 + 10 is 160.5, never 160.49999999999997 as adding doubles may give.
class AmountSum
{
public:
    void reset() { m_units = 0; }

    // A null amount adds nothing.
    void add(const QVariant &amount)
    {
        const double value = amount.toDouble();
        if (std::isfinite(value))
            m_units += std::llround(value * unitsPerYuan);
    }

    AmountSum operator+(const AmountSum &other) const
    {
        AmountSum sum;
        sum.m_units = m_units + other.m_units;
        return sum;
    }

    // The sum as the double nearest to its decimal value: the quotient of two exact doubles.
    double value() const { return double(m_units) / unitsPerYuan; }

    // The shortest decimal text, at most 15 significant digits, with '.' as the decimal point whatever
    // the locale: the form other programs read, e.g. the amount-in-words library.
    QString plainText() const
    {
        // The nearest double prints back exactly at 15 significant digits.
        return QString::number(value(), 'g', 15);
    }

    // The same text with the locale's decimal separator, as the report prints it.
    QString printedText(const QLocale &locale) const
    {
        return plainText().replace(u'.', locale.decimalPoint());
    }

private:
    static constexpr double unitsPerYuan = 10000;
    qint64 m_units = 0;
};
