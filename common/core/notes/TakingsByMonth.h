#pragma once

#include "util/AmountSum.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

class DbConnection;

// The takings of the twelve calendar months that end with a chosen one, per currency, over all users'
// notes: received (closed notes) and outstanding (open notes), reckoned as the month's statistics
// reckon them, so that the last month's sums are the statistics' totals to the cent.
class TakingsByMonth
{
public:
    static constexpr int kMonths = 12;
    using Amounts = std::array<AmountSum, kMonths>; // oldest month first

    struct Currency
    {
        QString currency;
        Amounts received;
        Amounts outstanding;
    };

    // The first days of the twelve months, oldest first.
    static QList<QDate> months(qint32 year, qint32 month);

    // Every currency with a note in the twelve months, ordered by currency; a month without notes of the
    // currency holds 0. Currencies that differ only in letter case are one, as the database groups them.
    // A year or month that no date has (month 13) gives none. One grouped statement that selects the
    // notes by a date range on 日期. Throws DbError when it fails.
    static QList<Currency> of(DbConnection &db, qint32 year, qint32 month);
};
