#pragma once

#include <QString>
#include <optional>

// The dates of one month as a half-open range of 日期 in the stored form "yyyy-MM-dd HH:mm:ss": the
// embedded engine keeps dates as that text and PostgreSQL reads it as a timestamp, so the month is the
// stored wall-clock month on both, and the filter selects the same rows as year(日期) and month(日期).
struct MonthRange
{
    QString from;
    QString to; // empty: no upper limit (the last month of year 9999)

    // The year and month as typed, blanks around them allowed. Texts that are not whole numbers throw
    // DbError; a year or month that no date has (month 13) gives nothing, as year() and month() would
    // match nothing.
    static std::optional<MonthRange> of(const QString &yearText, const QString &monthText);

    // A year or month as typed, blanks around it allowed. Throws DbError when the text is not a whole
    // number; a number too large for any date counts as 0, which no date has either.
    static qint32 wholeNumber(const QString &text);
};
