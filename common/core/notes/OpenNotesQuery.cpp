/*
 * Lists the note numbers a payment request may bill: one customer's notes with 货款已收 = 0 that the
 * acting user's ID matches, optionally within one month of 日期, read from VIEW_SendNoteHeads in
 * ascending number.
 */
#include "OpenNotesQuery.h"

#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "notes/MonthRange.h"

QStringList OpenNotesQuery::numbers(DbConnection &db) const
{
    std::optional<MonthRange> dates;
    if (yearMonth) {
        // A month that MonthRange::of cannot place yields no range, and then no note could match,
        // so no statement runs.
        dates = MonthRange::of(yearMonth->first, yearMonth->second);
        if (!dates)
            return {};
    }

    QString sql = QStringLiteral("select 送货单号 from VIEW_SendNoteHeads where 客户编号 = :custID and ") +
                  IdMatch::condition(db, QStringLiteral("用户ID"), QStringLiteral("userID")) +
                  QStringLiteral(" and 货款已收 = 0");
    if (dates) {
        sql += QStringLiteral(" and 日期 >= :dateFrom");
        // An empty upper bound leaves the range open at the end, and only the lower limit applies.
        if (!dates->to.isEmpty())
            sql += QStringLiteral(" and 日期 < :dateTo");
    }
    // a stable order for the user to pick from; the request itself orders its notes by currency
    sql += QStringLiteral(" order by 送货单号");

    SqlQuery query(db, sql);
    query.bind(QStringLiteral("custID"), custId);
    query.bind(QStringLiteral("userID"), userId);
    // Each name is bound only when its condition was appended above, so the text and the bindings
    // agree.
    if (dates) {
        query.bind(QStringLiteral("dateFrom"), dates->from);
        if (!dates->to.isEmpty())
            query.bind(QStringLiteral("dateTo"), dates->to);
    }
    query.exec();

    QStringList result;
    while (query.next())
        result.append(query.value(0).toString());
    return result;
}
