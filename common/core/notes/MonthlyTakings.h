#pragma once

#include "util/AmountSum.h"

#include <QList>
#include <QString>

class DbConnection;

// The takings of one calendar month of 日期, per customer and currency, over all users' notes: the goods
// (round(单价 × 数量 or 重量 as the note's 计价单位 says, 2) per line) and the fees (rounded to cents) of
// closed notes are received, those of open notes outstanding. The same rows and amounts as
// view_stat_trade_fullinfo where 年 = year and 月 = month, found by a date range instead, which the
// engine can take from the index on 日期.
class MonthlyTakings
{
public:
    struct Row
    {
        QString custId;         // 客户ID, the notes' 客户编号
        QString custName;       // 客户姓名; empty when the customer has no record
        QString currency;       // 货币
        double received = 0;    // 已收货款, exact to the cent
        double outstanding = 0; // 未收货款, exact to the cent
    };

    // One currency's sums over the month's rows.
    struct CurrencyTotal
    {
        QString currency;
        AmountSum received;
        AmountSum outstanding;
        AmountSum total() const { return received + outstanding; } // 货款合计
    };

    // Ordered by 客户ID and then 货币, so that each customer's rows come together. A year or month that
    // no date has (month 13) gives no rows. Throws DbError when the statement fails.
    static QList<Row> rows(DbConnection &db, qint32 year, qint32 month);

    // The sums per currency, exact to the cent (0.1 + 0.2 is 0.3), ordered by currency. Currencies that
    // differ only in letter case are one, as the database groups them.
    static QList<CurrencyTotal> totals(const QList<Row> &rows);
};
