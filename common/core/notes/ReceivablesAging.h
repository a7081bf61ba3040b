#pragma once

#include "util/AmountSum.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

class DbConnection;

// What customers still owe as of a day: the open notes (货款已收 = 0) dated up to the end of that day,
// per customer and currency, their amounts (goods and fees, as the statistics count them) in buckets
// by the whole days from the note's date to the as-of day: 0–30, 31–60, 61–90 and over 90. A
// 高级管理员 user sees every user's notes, anyone else only the notes written under his own ID; the
// account is looked up on each call, so the rights are those stored at the time.
struct ReceivablesAging
{
    static constexpr int kBuckets = 4;
    using Amounts = std::array<double, kBuckets>;

    struct Row
    {
        QString custId;   // 客户ID, the notes' 客户编号
        QString custName; // empty when the customer has no record
        QString currency;
        Amounts amounts{}; // per bucket, exact to the cent
        AmountSum total() const;
    };

    struct CurrencyTotal
    {
        QString currency;
        std::array<AmountSum, kBuckets> amounts;
        AmountSum total() const;
    };

    struct OpenNote
    {
        QString number;
        QDateTime date;
        QString currency;
        qint64 days = 0; // whole days from the note's date to the as-of day
        double amount = 0;
    };

    QString userId; // the acting user
    QDate asOf;

    // Ordered by customer and then currency. Throws DbError when a statement fails.
    QList<Row> rows(DbConnection &db) const;
    // The open notes of one customer (as the database compares its IDs), oldest first.
    QList<OpenNote> openNotes(DbConnection &db, const QString &custId) const;

    // The sums per currency, exact to the cent, ordered by currency; currencies that differ only in
    // letter case are one, as the database groups them.
    static QList<CurrencyTotal> totals(const QList<Row> &rows);
    // "0–30天" and so on.
    static QString bucketTitle(int bucket);
};
