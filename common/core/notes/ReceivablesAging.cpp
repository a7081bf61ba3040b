#include "ReceivablesAging.h"

#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "db/UserRights.h"
#include "notes/NoteAmount.h"

#include <QCoreApplication>

#include <map>

namespace {

// The day limits of the buckets: a note of the bucket's first day is that many days old.
constexpr std::array<int, ReceivablesAging::kBuckets - 1> kBucketStarts = {30, 60, 90};

// 日期 in its stored form; see MonthRange. No note is older than the first day there is.
QString stamp(const QDate &day)
{
    const QDate first(1, 1, 1);
    return (day < first ? first : day).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// The conditions and bound dates that both statements share: open notes up to the end of the as-of
// day, only the acting user's unless he is a 高级管理员 user.
class OpenNotesOfUser
{
public:
    OpenNotesOfUser(DbConnection &db, const ReceivablesAging &aging)
        : m_aging(aging), m_everyone(UserRights::isAdministrator(db, aging.userId))
    {
        const QDate next = aging.asOf.addDays(1);
        m_dateTo = next.year() > 9999 ? QString() : stamp(next); // the last day of time has no end
        m_condition = QStringLiteral("h.货款已收 = 0");
        if (!m_dateTo.isEmpty())
            m_condition += QStringLiteral(" and h.日期 < :dateTo");
        if (!m_everyone)
            m_condition += QStringLiteral(" and ") +
                           IdMatch::condition(db, QStringLiteral("h.用户ID"), QStringLiteral("userID"));
    }

    QString condition() const { return m_condition; }

    void bindTo(SqlQuery &query) const
    {
        if (!m_dateTo.isEmpty())
            query.bind(QStringLiteral("dateTo"), m_dateTo);
        if (!m_everyone)
            query.bind(QStringLiteral("userID"), m_aging.userId);
    }

private:
    const ReceivablesAging &m_aging;
    bool m_everyone;
    QString m_dateTo;
    QString m_condition;
};

// The bucket of each note, told by comparing 日期 with the first day of each bucket, which the index
// and both engines' date forms serve alike; no date arithmetic in SQL.
QString bucketOfNote()
{
    QString cases = QStringLiteral("case");
    for (int bucket = 0; bucket < ReceivablesAging::kBuckets - 1; ++bucket)
        cases += QStringLiteral(" when h.日期 >= :start%1 then %1").arg(bucket);
    return cases + QStringLiteral(" else %1 end").arg(ReceivablesAging::kBuckets - 1);
}

// Per customer and currency, each bucket's sum in a column of its own (b0 to b3); the name is joined
// to the groups, not to each note.
QString rowsStatement(const QString &condition)
{
    QString sums;
    for (int bucket = 0; bucket < ReceivablesAging::kBuckets; ++bucket)
        sums += NoteAmount::inCents(
                    QStringLiteral("sum(case when n.账龄 = %1 then n.金额 else 0 end)").arg(bucket)) +
                QStringLiteral(" as b%1, ").arg(bucket);
    return QStringLiteral("select s.*, c.CustName from (select ") + sums +
           QStringLiteral("n.客户编号, n.货币 from (select h.客户编号, h.货币, ") + bucketOfNote() +
           QStringLiteral(" as 账龄, ") + NoteAmount::ofHead() +
           QStringLiteral(" as 金额 from SendNoteHeads h where ") + condition +
           QStringLiteral(") n group by n.客户编号, n.货币) s left join cust c on c.CustID = s.客户编号 "
                          "order by s.客户编号, s.货币");
}

} // namespace

AmountSum ReceivablesAging::Row::total() const
{
    AmountSum sum;
    for (double amount : amounts)
        sum.add(amount);
    return sum;
}

AmountSum ReceivablesAging::CurrencyTotal::total() const
{
    AmountSum sum;
    for (const AmountSum &amount : amounts)
        sum = sum + amount;
    return sum;
}

QList<ReceivablesAging::Row> ReceivablesAging::rows(DbConnection &db) const
{
    const OpenNotesOfUser notes(db, *this);
    SqlQuery query(db, rowsStatement(notes.condition()));
    notes.bindTo(query);
    for (int bucket = 0; bucket < kBuckets - 1; ++bucket)
        query.bind(QStringLiteral("start%1").arg(bucket), stamp(asOf.addDays(-kBucketStarts[bucket])));
    query.exec();
    QList<Row> result;
    while (query.next()) {
        // the buckets first, then 客户编号, 货币 and CustName
        Row row{query.value(kBuckets).toString(),
                query.value(kBuckets + 2).toString(),
                query.value(kBuckets + 1).toString(),
                {}};
        for (int bucket = 0; bucket < kBuckets; ++bucket)
            row.amounts[bucket] = query.value(bucket).toDouble();
        result.append(row);
    }
    return result;
}

QList<ReceivablesAging::OpenNote> ReceivablesAging::openNotes(DbConnection &db, const QString &custId) const
{
    const OpenNotesOfUser notes(db, *this);
    SqlQuery query(db, QStringLiteral("select h.送货单号, h.日期, h.货币, ") +
                           NoteAmount::inCents(NoteAmount::ofHead()) +
                           QStringLiteral(" from SendNoteHeads h where h.客户编号 = :custID and ") +
                           notes.condition() + QStringLiteral(" order by h.日期, h.送货单号"));
    query.bind(QStringLiteral("custID"), custId);
    notes.bindTo(query);
    query.exec();
    QList<OpenNote> result;
    while (query.next()) {
        const QDateTime date = query.value(1).toDateTime();
        result.append({query.value(0).toString(), date, query.value(2).toString(), date.date().daysTo(asOf),
                       query.value(3).toDouble()});
    }
    return result;
}

QList<ReceivablesAging::CurrencyTotal> ReceivablesAging::totals(const QList<Row> &rows)
{
    std::map<QString, CurrencyTotal> byCurrency;
    for (const Row &row : rows) {
        CurrencyTotal &total =
            byCurrency.try_emplace(row.currency.toCaseFolded(), CurrencyTotal{row.currency, {}})
                .first->second;
        for (int bucket = 0; bucket < kBuckets; ++bucket)
            total.amounts[bucket].add(row.amounts[bucket]);
    }
    QList<CurrencyTotal> result;
    for (const auto &[key, total] : byCurrency)
        result.append(total);
    return result;
}

QString ReceivablesAging::bucketTitle(int bucket)
{
    static const char *const titles[kBuckets] = {
        QT_TRANSLATE_NOOP("ReceivablesAging", "0–30天"), QT_TRANSLATE_NOOP("ReceivablesAging", "31–60天"),
        QT_TRANSLATE_NOOP("ReceivablesAging", "61–90天"), QT_TRANSLATE_NOOP("ReceivablesAging", "90天以上")};
    return bucket >= 0 && bucket < kBuckets ? QCoreApplication::translate("ReceivablesAging", titles[bucket])
                                            : QString();
}
