/*
 * Sums one month's note amounts per customer and currency, split into received and outstanding,
 * and totals those sums per currency. rows() puts the month's notes with their amounts in an inner
 * select, groups them, and joins the customer table for the name; totals() merges currencies that
 * differ only in case.
 */
#include "MonthlyTakings.h"

#include "db/SqlQuery.h"
#include "notes/MonthRange.h"
#include "notes/NoteAmount.h"

#include <map>

namespace {

// Each note of the month with its amount. The amounts are looked up by note number, so the engine
// reads only the month's notes through the index on 日期.
const QString notesOfTheMonth = QStringLiteral("select h.客户编号, h.货币, h.货款已收, ") +
                                NoteAmount::ofHead() +
                                QStringLiteral(" as 金额 from SendNoteHeads h where h.日期 >= :dateFrom");

// For the last month of year 9999 the upper bound and its :dateTo placeholder are left out, so
// rows() binds only :dateFrom.
QString statement(bool lastMonthOfTime)
{
    // The left join keeps customer numbers missing from cust; their name comes back null and reads
    // as an empty string.
    return QStringLiteral("select s.客户ID, c.CustName, s.货币, s.已收货款, s.未收货款 from ("
                          "select n.客户编号 as 客户ID, n.货币, ") +
           NoteAmount::inCents(QStringLiteral("sum(case when n.货款已收 = 1 then n.金额 else 0 end)")) +
           QStringLiteral(" as 已收货款, ") +
           NoteAmount::inCents(QStringLiteral("sum(case when n.货款已收 = 0 then n.金额 else 0 end)")) +
           QStringLiteral(" as 未收货款 from (") + notesOfTheMonth +
           (lastMonthOfTime ? QString() : QStringLiteral(" and h.日期 < :dateTo")) +
           QStringLiteral(") n group by n.客户编号, n.货币) s "
                          "left join cust c on c.CustID = s.客户ID "
                          "order by s.客户ID, s.货币");
}

} // namespace

QList<MonthlyTakings::Row> MonthlyTakings::rows(DbConnection &db, qint32 year, qint32 month)
{
    // Passing the numbers back as text applies MonthRange's checks; a month that no date has
    // returns an empty list without running a query.
    const std::optional<MonthRange> dates = MonthRange::of(QString::number(year), QString::number(month));
    if (!dates)
        return {};
    SqlQuery query(db, statement(dates->to.isEmpty()));
    query.bind(QStringLiteral("dateFrom"), dates->from);
    // Bound only when the statement holds :dateTo.
    if (!dates->to.isEmpty())
        query.bind(QStringLiteral("dateTo"), dates->to);
    query.exec();
    QList<Row> result;
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                       query.value(3).toDouble(), query.value(4).toDouble()});
    return result;
}

QList<MonthlyTakings::CurrencyTotal> MonthlyTakings::totals(const QList<Row> &rows)
{
    std::map<QString, CurrencyTotal> byCurrency;
    for (const Row &row : rows) {
        // Keyed by the case-folded currency, so "rmb" and "RMB" share one total, shown with the
        // first row's spelling.
        CurrencyTotal &total =
            byCurrency.try_emplace(row.currency.toCaseFolded(), CurrencyTotal{row.currency, {}, {}})
                .first->second;
        total.received.add(row.received);
        total.outstanding.add(row.outstanding);
    }
    QList<CurrencyTotal> result;
    // std::map iterates in key order, so totals come sorted by case-folded currency.
    for (const auto &[key, total] : byCurrency)
        result.append(total);
    return result;
}
