/*
 * Formats values for printing. format uses date formatting when the value is a date or the mask
 * contains y or d. It uses number formatting when the value converts to a double, and plain text
 * otherwise. Numbers are rounded on their 15-significant-digit decimal text rather than in binary,
 * so half-way cases follow the written digits. Date masks are translated run by run into a Qt
 * format string, and every other character is quoted as a literal.
 */
#include "DisplayMask.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <cstdio>

namespace {

bool isDateValue(const QVariant &value)
{
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime;
}

// Any y or d in either case marks a date mask, even when the value is a string. For example,
// "yyyy-mm-dd" applied to text tries to read that text as a date.
bool isDateMask(const QString &mask)
{
    for (const QChar c : mask) {
        const QChar lower = c.toLower();
        if (lower == u'y' || lower == u'd')
            return true;
    }
    return false;
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    // A string that is not a full ISO date-time falls back to its first ten characters read as an
    // ISO date at midnight. If that result is invalid, format prints the value's plain text
    // instead.
    const QString text = value.toString().trimmed();
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
    if (!dateTime.isValid())
        dateTime = QDate::fromString(text.left(10), Qt::ISODate).startOfDay();
    return dateTime;
}

// The decimal digits of |value| to 15 significant digits, with the position of the decimal point.
struct DecimalDigits
{
    QString integerPart;
    QString fraction;
};

DecimalDigits decimalDigits(double value)
{
    char buffer[40];
    // %.14e gives one leading digit and fourteen after the point, fifteen significant digits in
    // all, and the exponent then places the decimal point. For example, 0.05 gives exponent -2 and
    // pointPos -1, so two zeros are prepended, the integer part becomes "0" and the fraction
    // becomes "05" followed by zeros.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buffer);
    const qsizetype e = text.indexOf(u'e');
    QString digits = text.left(e).remove(u'.');
    int pointPos = text.mid(e + 1).toInt() + 1;
    if (pointPos <= 0) {
        digits.prepend(QString(1 - pointPos, u'0'));
        pointPos = 1;
    }
    // Large values get trailing zeros so the integer part has pointPos digits. For example, 1e20
    // gives 21 integer digits.
    if (pointPos > digits.size())
        digits.append(QString(pointPos - digits.size(), u'0'));
    return {digits.left(pointPos), digits.mid(pointPos)};
}

// Adds one unit in the last place of a digit string, growing it on a carry out of the first digit.
QString incremented(QString digits)
{
    // For example, "1299" becomes "1300" and "999" becomes "1000".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

QString grouped(const QString &digits)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that has a multiple of three digits after it, so
        // "1234567" becomes "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += u',';
        result += digits[i];
    }
    return result;
}

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#' || c == u',' || c == u'.';
}

} // namespace

QString DisplayMask::format(const QVariant &value, const QString &mask)
{
    // A null value prints as empty text before the mask is considered.
    if (value.isNull())
        return {};
    if (mask.isEmpty())
        return defaultText(value);
    if (isDateValue(value) || isDateMask(mask)) {
        const QDateTime dateTime = toDateTime(value);
        return dateTime.isValid() ? formatDate(dateTime, mask) : value.toString();
    }
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // A value that does not convert to a number prints as its plain text, and the mask is ignored.
    return isNumber ? formatNumber(number, mask) : value.toString();
}

QString DisplayMask::defaultText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return shortestNumber(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return value.toString();
    }
}

QString DisplayMask::shortestNumber(double value)
{
    // The zero case keeps negative zero from printing with a sign.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString DisplayMask::formatNumber(double value, const QString &mask)
{
    // Infinities and NaN skip the mask entirely.
    if (!std::isfinite(value))
        return QString::number(value);
    // Characters before the first placeholder and after the last one are kept as a literal prefix
    // and suffix. For example, "$#,##0.00 kg" keeps "$" and " kg" around the number.
    qsizetype first = 0;
    while (first < mask.size() && !isPlaceholder(mask[first]))
        ++first;
    qsizetype last = mask.size();
    while (last > first && !isPlaceholder(mask[last - 1]))
        --last;
    const QString body = mask.mid(first, last - first);
    const qsizetype point = body.indexOf(u'.');
    const QString integerMask = point < 0 ? body : body.left(point);
    const QString fractionMask = point < 0 ? QString() : body.mid(point + 1);
    const int minIntegerDigits = int(integerMask.count(u'0'));
    const int minDecimals = int(fractionMask.count(u'0'));
    const int maxDecimals = minDecimals + int(fractionMask.count(u'#'));

    DecimalDigits digits = decimalDigits(value);
    // Rounding looks only at the first dropped digit and rounds the magnitude half up. A carry can
    // ripple into the integer part: 9.996 with two decimals increments "999" to "1000", which
    // splits into "10" and "00".
    if (digits.fraction.size() > maxDecimals) {
        const bool roundUp = digits.fraction[maxDecimals] >= u'5';
        digits.fraction.truncate(maxDecimals);
        if (roundUp) {
            const QString all = incremented(digits.integerPart + digits.fraction);
            digits.integerPart = all.left(all.size() - maxDecimals);
            digits.fraction = all.right(maxDecimals);
        }
    }
    // Trailing zeros beyond the count of 0s in the fraction mask are dropped, so with "0.##" the
    // value 2.50 prints as 2.5.
    while (digits.fraction.size() > minDecimals && digits.fraction.endsWith(u'0'))
        digits.fraction.chop(1);
    // Leading zeros are dropped down to the count of 0s in the integer mask and then padded back
    // up to it. With "#.##", 0.5 therefore prints as ".5".
    while (digits.integerPart.size() > minIntegerDigits && digits.integerPart.startsWith(u'0'))
        digits.integerPart.remove(0, 1);
    while (digits.integerPart.size() < minIntegerDigits)
        digits.integerPart.prepend(u'0');

    QString text = integerMask.contains(u',') ? grouped(digits.integerPart) : digits.integerPart;
    if (!digits.fraction.isEmpty())
        text += u'.' + digits.fraction;
    // A value that rounds to zero prints without a sign.
    const QString allDigits = digits.integerPart + digits.fraction;
    // For example, -0.0004 with "0.00" leaves only the digits "000", so no minus sign is added.
    const bool allZero = allDigits.count(u'0') == allDigits.size();
    if (value < 0 && !allZero)
        text.prepend(u'-');
    return mask.left(first) + text + mask.mid(last);
}

QString DisplayMask::formatDate(const QDateTime &value, const QString &mask)
{
    QString qtFormat;
    // Consecutive equal letters, ignoring case, form one run. A y run of three or more becomes
    // yyyy and a shorter one becomes yy. Other letters give one or two digits depending on whether
    // the run is longer than one.
    for (qsizetype i = 0; i < mask.size();) {
        const QChar letter = mask[i].toLower();
        qsizetype run = 1;
        while (i + run < mask.size() && mask[i + run].toLower() == letter)
            ++run;
        const bool twoDigits = run >= 2;
        if (letter == u'y')
            qtFormat += run >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else if (letter == u'm')
            qtFormat += twoDigits ? QStringLiteral("MM") : QStringLiteral("M");
        else if (letter == u'd')
            qtFormat += twoDigits ? QStringLiteral("dd") : QStringLiteral("d");
        else if (letter == u'h')
            qtFormat += twoDigits ? QStringLiteral("hh") : QStringLiteral("h");
        else if (letter == u'n')
            qtFormat += twoDigits ? QStringLiteral("mm") : QStringLiteral("m");
        else if (letter == u's')
            qtFormat += twoDigits ? QStringLiteral("ss") : QStringLiteral("s");
        else if (letter == u'\'')
            qtFormat += QString(run * 2, u'\'');
        else
            qtFormat += u'\'' + mask.mid(i, run) + u'\'';
        i += run;
    }
    return value.toString(qtFormat);
}
