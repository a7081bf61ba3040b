/*
 * Sums each currency's received and outstanding note amounts for twelve months with one grouped
 * statement. months() gives the first days of the twelve months. monthStarts turns those into
 * stored date starts. monthPlace builds the expression that maps a note's 日期 to its month's place,
 * and statement wraps it in a grouped select. of() binds the starts and the chosen month's end,
 * then folds the rows into per-currency arrays.
 */
#include "TakingsByMonth.h"

#include "db/SqlQuery.h"
#include "notes/MonthRange.h"
#include "notes/NoteAmount.h"

#include <map>

namespace {

// Where each month starts in the stored form of 日期, by its place among the twelve. Months before the
// year 1 are left out: no date falls in them.
QList<std::pair<int, QString>> monthStarts(const QList<QDate> &months)
{
    // Each start keeps its place, so a month that is left out does not shift the later months;
    // they stay at their places among 0 to 11 in the arrays.
    QList<std::pair<int, QString>> starts;
    for (int place = 0; place < months.size(); ++place) {
        const QDate &first = months[place];
        if (const auto range = MonthRange::of(QString::number(first.year()), QString::number(first.month())))
            starts.append({place, range->from});
    }
    return starts;
}

QString startParameter(int index)
{
    return QStringLiteral("start%1").arg(index);
}

// The place of a note's month, found by comparing 日期 with the bound starts of the months after it:
// the same range conditions on both engines, and no function of 日期 per row.
QString monthPlace(const QList<std::pair<int, QString>> &starts)
{
    if (starts.size() == 1)
        return QString::number(starts.first().first);
    // Example: with starts at places 0, 1 and 2 the text is "case when h.日期 < :start1 then 0 when
    // h.日期 < :start2 then 1 else 2 end". The first start is not compared here, because the outer
    // where clause already requires 日期 >= :start0.
    QString place = QStringLiteral("case");
    for (int index = 0; index + 1 < starts.size(); ++index)
        place += QStringLiteral(" when h.日期 < :") + startParameter(index + 1) + QStringLiteral(" then ") +
                 QString::number(starts[index].first);
    return place + QStringLiteral(" else ") + QString::number(starts.last().first) + QStringLiteral(" end");
}

QString statement(const QList<std::pair<int, QString>> &starts, bool lastMonthOfTime)
{
    return QStringLiteral("select n.货币, n.月序, ") +
           NoteAmount::inCents(QStringLiteral("sum(case when n.货款已收 = 1 then n.金额 else 0 end)")) +
           QStringLiteral(", ") +
           NoteAmount::inCents(QStringLiteral("sum(case when n.货款已收 = 0 then n.金额 else 0 end)")) +
           QStringLiteral(" from (select h.货币, h.货款已收, ") + monthPlace(starts) +
           QStringLiteral(" as 月序, ") + NoteAmount::ofHead() +
           QStringLiteral(" as 金额 from SendNoteHeads h where h.日期 >= :") + startParameter(0) +
           (lastMonthOfTime ? QString() : QStringLiteral(" and h.日期 < :dateTo")) +
           QStringLiteral(") n group by n.货币, n.月序");
}

} // namespace

QList<QDate> TakingsByMonth::months(qint32 year, qint32 month)
{
    // An impossible month, such as month 13, gives an invalid date and so an empty list.
    const QDate chosen(year, month, 1);
    if (!chosen.isValid())
        return {};
    QList<QDate> result;
    // Example: for March 2024, place 0 is April 2023 (offset -11) and place 11 is March 2024
    // (offset 0).
    for (int place = 0; place < kMonths; ++place)
        result.append(chosen.addMonths(place - (kMonths - 1)));
    return result;
}

QList<TakingsByMonth::Currency> TakingsByMonth::of(DbConnection &db, qint32 year, qint32 month)
{
    const std::optional<MonthRange> chosen = MonthRange::of(QString::number(year), QString::number(month));
    if (!chosen)
        return {};
    // Parameter names follow positions in starts, not month places, so :start0 is always the
    // earliest month that was kept.
    const QList<std::pair<int, QString>> starts = monthStarts(months(year, month));
    SqlQuery query(db, statement(starts, chosen->to.isEmpty()));
    for (int index = 0; index < starts.size(); ++index)
        query.bind(startParameter(index), starts[index].second);
    if (!chosen->to.isEmpty())
        query.bind(QStringLiteral("dateTo"), chosen->to);
    query.exec();

    std::map<QString, Currency> byCurrency;
    while (query.next()) {
        const QString currency = query.value(0).toString();
        Currency &sums =
            byCurrency.try_emplace(currency.toCaseFolded(), Currency{currency, {}, {}}).first->second;
        const int place = query.value(1).toInt();
        // The 月序 value comes from the places in starts, so it always indexes the twelve-element
        // arrays directly.
        sums.received[place].add(query.value(2));
        sums.outstanding[place].add(query.value(3));
    }
    QList<Currency> result;
    // std::map orders the entries by their case-folded key, and that is the order of the result.
    for (const auto &[key, sums] : byCurrency)
        result.append(sums);
    return result;
}
