#include "StoredNotes.h"
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "notes/MonthlyTakings.h"
#include "notes/TakingsByMonth.h"

namespace {

using StoredNotes::Fee;
using StoredNotes::Line;
using StoredNotes::Note;

// The twelve months up to February 2026 start with March 2025. Notes on the first and last second of
// months, on both sides of the twelve months' ends, closed and open, priced by count and by weight,
// with fees; three currencies, one spelt in two letter cases; most months have no notes.
const Note kNotes[] = {
    {"N01", "C1", "人民币", "数量", 1, "2025-03-01 00:00:00"},
    {"N02", "C1", "人民币", "数量", 0, "2025-02-28 23:59:59"},
    {"N03", "C2", "人民币", "重量", 0, "2025-03-31 23:59:59"},
    {"N04", "C1", "美元", "数量", 1, "2025-07-15 12:00:00"},
    {"N05", "C2", "美元", "数量", 0, "2025-12-31 23:59:59"},
    {"N06", "C1", "美元", "数量", 1, "2026-01-01 00:00:00"},
    {"N07", "C1", "人民币", "数量", 0, "2026-02-28 23:59:59"},
    {"N08", "C9", "人民币", "数量", 1, "2026-02-01 00:00:00"},
    {"N09", "C1", "人民币", "数量", 1, "2026-03-01 00:00:00"},
    {"N10", "C1", "USD", "数量", 0, "2026-02-10 10:00:00"},
    {"N11", "C2", "usd", "数量", 1, "2026-02-11 10:00:00"},
    {"N12", "C1", "人民币", "数量", 1, "9999-12-31 23:59:59"},
};

const Line kLines[] = {
    {"N01", 0.1, 1, 0},  {"N01", 0.2, 1, 0}, {"N02", 1000, 1, 0}, {"N03", 2.675, 3, 1.5},
    {"N04", 12.5, 1, 0}, {"N05", 3.3, 3, 0}, {"N07", 0.1, 1, 0},  {"N08", 0.7, 1, 0},
    {"N09", 1000, 1, 0}, {"N10", 2, 1, 0},   {"N11", 3, 1, 0},    {"N12", 5, 2, 0},
};

const Fee kFees[] = {{"N03", 0.125}, {"N04", 10}, {"N06", 0.1}, {"N07", 0.2}};

// A currency's months that hold anything, as "place:received/outstanding", folded to one letter case.
QStringList texts(const QList<TakingsByMonth::Currency> &currencies)
{
    QStringList result;
    for (const TakingsByMonth::Currency &sums : currencies) {
        QStringList months;
        for (int place = 0; place < TakingsByMonth::kMonths; ++place)
            if (sums.received[place].value() != 0 || sums.outstanding[place].value() != 0)
                months << QStringLiteral("%1:%2/%3")
                              .arg(place)
                              .arg(sums.received[place].plainText(), sums.outstanding[place].plainText());
        result << QString(sums.currency + QLatin1Char('|') + months.join(QLatin1Char(' '))).toCaseFolded();
    }
    return result;
}

} // namespace

class tst_TakingsByMonth : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::clearDatabase(*m_db);
        StoredNotes::insert(*m_db, kNotes, kLines, kFees);
    }

    // Goods rounded per line and fees per fee, added exactly: 0.1 + 0.2 is 0.3, 2.675 × 1.5 is 4.01, a
    // fee of 0.125 is 0.13. The notes a second outside the twelve months count nowhere.
    void sumsOfTheTwelveMonths()
    {
        const QList<QDate> months = TakingsByMonth::months(2026, 2);
        QCOMPARE(months.size(), TakingsByMonth::kMonths);
        QCOMPARE(months.first(), QDate(2025, 3, 1));
        QCOMPARE(months.last(), QDate(2026, 2, 1));
        QCOMPARE(
            texts(TakingsByMonth::of(*m_db, 2026, 2)),
            QStringList({"usd|11:3/2", "人民币|0:0.3/4.14 11:0.7/0.3", "美元|4:22.5/0 9:0/9.9 10:0.1/0"}));
    }

    // Every one of the twelve months holds the statistics' totals of that month, to the cent.
    void eachMonthIsTheMonthsStatistics_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("February 2026") << 2026 << 2;
        QTest::newRow("across the turn of the year") << 2025 << 12;
        QTest::newRow("last month of the calendar") << 9999 << 12;
        QTest::newRow("months before the year 1") << 1 << 2;
    }

    void eachMonthIsTheMonthsStatistics()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        const QList<QDate> months = TakingsByMonth::months(year, month);
        const QList<TakingsByMonth::Currency> ours = TakingsByMonth::of(*m_db, year, month);
        QStringList found, expected;
        for (int place = 0; place < TakingsByMonth::kMonths; ++place) {
            const QDate first = months[place];
            for (const TakingsByMonth::Currency &sums : ours)
                if (sums.received[place].value() != 0 || sums.outstanding[place].value() != 0)
                    found << QStringLiteral("%1-%2 %3 %4/%5")
                                 .arg(first.year())
                                 .arg(first.month())
                                 .arg(sums.currency.toCaseFolded(), sums.received[place].plainText(),
                                      sums.outstanding[place].plainText());
            const QList<MonthlyTakings::CurrencyTotal> totals =
                MonthlyTakings::totals(MonthlyTakings::rows(*m_db, first.year(), first.month()));
            for (const MonthlyTakings::CurrencyTotal &total : totals)
                if (total.received.value() != 0 || total.outstanding.value() != 0)
                    expected << QStringLiteral("%1-%2 %3 %4/%5")
                                    .arg(first.year())
                                    .arg(first.month())
                                    .arg(total.currency.toCaseFolded(), total.received.plainText(),
                                         total.outstanding.plainText());
        }
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
        QCOMPARE(found.isEmpty(), year == 1);
    }

    void aMonthNoDateHasGivesNothing()
    {
        QVERIFY(TakingsByMonth::of(*m_db, 2025, 13).isEmpty());
        QVERIFY(TakingsByMonth::of(*m_db, 0, 5).isEmpty());
        QVERIFY(TakingsByMonth::months(2025, 13).isEmpty());
    }
};

QUARROW_TEST_MAIN(tst_TakingsByMonth)
#include "tst_TakingsByMonth.moc"
