/*
 * Turns a typed year and month into the stored-form bounds of that month, refusing text that is
 * not a whole number.
 */
#include "MonthRange.h"

#include "db/DbError.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <utility>

namespace {

QString stamp(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

} // namespace

qint32 MonthRange::wholeNumber(const QString &text)
{
    // Only an optional sign and digits pass, so "1.5" or a blank text throws.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch())
        throw DbError(QCoreApplication::translate("MonthRange", "“年”和“月”必须是整数。"));
    const qint64 number = trimmed.toLongLong(); // 0 beyond 64 bits
    // toLongLong() gives 0 on overflow, and anything outside qint32 also becomes 0, which of()
    // rejects.
    return std::in_range<qint32>(number) ? qint32(number) : 0;
}

std::optional<MonthRange> MonthRange::of(const QString &yearText, const QString &monthText)
{
    const qint32 year = wholeNumber(yearText);
    const qint32 month = wholeNumber(monthText);
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return std::nullopt;
    const QDate first(year, month, 1);
    const QDate next = first.addMonths(1);
    // Year 9999 month 11 gives "9999-11-01 00:00:00" up to "9999-12-01 00:00:00"; month 12 would
    // reach year 10000, so `to` is left empty.
    return MonthRange{stamp(first), next.year() > 9999 ? QString() : stamp(next)};
}
