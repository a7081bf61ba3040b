#include "StoredNotes.h"
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/SqlQuery.h"
#include "notes/MonthlyTakings.h"

using TestSupport::exec;

namespace {

using StoredNotes::Fee;
using StoredNotes::Line;
using StoredNotes::Note;

// Notes on both sides of a year's and a month's end, in several currencies, closed and open; lines
// priced by count, by weight and by a basis that prices nothing; fees below a cent; a customer
// without a record; a note without lines or fees.
const Note kNotes[] = {
    {"N01", "C1", "人民币", "数量", 1, "2025-12-31 23:59:59"},
    {"N02", "C1", "美元", "重量", 0, "2026-01-01 00:00:00"},
    {"N03", "C1", "人民币", "数量", 0, "2026-01-15 12:00:00"},
    {"N04", "C1", "人民币", "数量", 1, "2026-01-31 23:59:59"},
    {"N05", "C9", "人民币", "重量", 1, "2026-01-20 08:00:00"},
    {"N06", "C3", "港币", "件", 0, "2026-01-10 09:00:00"},
    {"N07", "C3", "港币", "数量", 1, "2026-01-11 10:00:00"},
    {"N08", "C3", "港币", "数量", 0, "2026-01-12 10:00:00"},
    {"N09", "C1", "人民币", "数量", 0, "2026-02-01 00:00:00"},
    {"N10", "C3", "美元", "数量", 0, "9999-12-31 23:59:59"},
    // IDs and currencies that differ only in letter case are one customer and one currency
    {"N11", "C1", "USD", "数量", 0, "2026-02-10 10:00:00"},
    {"N12", "C1", "usd", "数量", 1, "2026-02-11 10:00:00"},
    {"N13", "c3", "港币", "数量", 1, "2026-02-12 10:00:00"},
    {"N14", "C3", "港币", "数量", 0, "2026-02-13 10:00:00"},
};

const Line kLines[] = {
    {"N01", 0.1, 1, 0}, {"N01", 0.2, 1, 0},   {"N02", 2.675, 3, 1.5}, {"N03", 12.5, 1, 0},
    {"N04", 3.3, 3, 0}, {"N04", 0.335, 1, 0}, {"N04", 0.335, 1, 0},   {"N05", 1.1, 2, 0},
    {"N06", 4, 4, 4},   {"N09", 1, 1, 0},     {"N10", 5, 2, 0},       {"N11", 2, 1, 0},
    {"N12", 3, 1, 0},   {"N13", 4, 1, 0},     {"N14", 5, 1, 0},
};

// 20.005 lies a hair below the half cent as a double: each engine's view rounds it its own way, and
// the month's statement must round it the same way.
const Fee kFees[] = {{"N01", 0.125}, {"N02", 10},  {"N07", 20.004},
                     {"N07", 0.1},   {"N09", 0.2}, {"N09", 20.005}};

// Amounts as the shortest texts that read back as the same double: equal doubles, not merely close
// ones, and 20.1 reads "20.1" only when it is the double nearest to 20.1.
QString exact(double amount)
{
    return QString::number(amount, 'g', QLocale::FloatingPointShortest);
}

QStringList texts(const QList<MonthlyTakings::Row> &rows)
{
    QStringList result;
    for (const MonthlyTakings::Row &row : rows)
        result << QStringList{row.custId, row.custName, row.currency, exact(row.received),
                              exact(row.outstanding)}
                      .join(u'|');
    return result;
}

MonthlyTakings::Row row(const char *cust, const char *currency, double received, double outstanding)
{
    return {QString::fromUtf8(cust), QString(), QString::fromUtf8(currency), received, outstanding};
}

} // namespace

Q_DECLARE_METATYPE(MonthlyTakings::Row)

class tst_MonthlyTakings : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    // The view's rows of the month, in the same order.
    QStringList viewRows(int year, int month)
    {
        SqlQuery query(*m_db, QStringLiteral("select 客户ID, 客户姓名, 货币, 已收货款, 未收货款 "
                                             "from view_stat_trade_fullinfo where 年 = :y and 月 = :m "
                                             "order by 客户ID, 货币"));
        query.bind(QStringLiteral("y"), year);
        query.bind(QStringLiteral("m"), month);
        query.exec();
        QStringList result;
        while (query.next())
            result << QStringList{query.value(0).toString(), query.value(1).toString(),
                                  query.value(2).toString(), exact(query.value(3).toDouble()),
                                  exact(query.value(4).toDouble())}
                          .join(u'|');
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C3', '丙公司', 'admin')");
        StoredNotes::insert(*m_db, kNotes, kLines, kFees);
    }

    void sameRowsAsTheViewOfTheMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("rows");
        QTest::newRow("last month of a year") << 2025 << 12 << 1;
        QTest::newRow("first month of a year, both ends") << 2026 << 1 << 4;
        QTest::newRow("first second of a month, letter case") << 2026 << 2 << 3;
        QTest::newRow("month without notes") << 2026 << 3 << 0;
        QTest::newRow("last month of the calendar") << 9999 << 12 << 1;
        QTest::newRow("month 13") << 2025 << 13 << 0;
        QTest::newRow("month 0") << 2026 << 0 << 0;
    }

    void sameRowsAsTheViewOfTheMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, rows);
        // which of the spellings that differ only in letter case names a row is the engine's choice
        const auto folded = [](const QStringList &list) -> QString {
            return list.join(u'\n').toCaseFolded();
        };
        const QStringList ours = texts(MonthlyTakings::rows(*m_db, year, month));
        QCOMPARE(folded(ours), folded(viewRows(year, month)));
        QCOMPARE(ours.size(), rows);
    }

    // Goods rounded to cents per line, fees to cents, closed notes received and open ones outstanding;
    // a customer without a record has an empty name.
    void amountsOfTheMonth()
    {
        QCOMPARE(texts(MonthlyTakings::rows(*m_db, 2026, 1)),
                 QStringList({"C1|甲公司|人民币|10.58|12.5", "C1|甲公司|美元|0|14.01",
                              "C3|丙公司|港币|20.1|0", "C9||人民币|0|0"}));
        QCOMPARE(texts(MonthlyTakings::rows(*m_db, 2025, 12)), QStringList({"C1|甲公司|人民币|0.43|0"}));
    }

    void totalsPerCurrency_data()
    {
        QTest::addColumn<QList<MonthlyTakings::Row>>("rows");
        QTest::addColumn<QStringList>("totals"); // currency|received|outstanding|total
        QTest::newRow("none") << QList<MonthlyTakings::Row>() << QStringList();
        QTest::newRow("cents add up exactly")
            << QList<MonthlyTakings::Row>{row("C1", "人民币", 0.1, 0.7), row("C2", "人民币", 0.2, 0.1)}
            << QStringList{"人民币|0.3|0.8|1.1"};
        QTest::newRow("ordered by currency, letter case ignored")
            << QList<MonthlyTakings::Row>{row("C1", "美元", 0, 7), row("C1", "USD", 1.5, 0),
                                          row("C2", "人民币", 12.5, 0), row("C3", "usd", 2, 0.25)}
            << QStringList{"USD|3.5|0.25|3.75", "人民币|12.5|0|12.5", "美元|0|7|7"};
    }

    void totalsPerCurrency()
    {
        QFETCH(QList<MonthlyTakings::Row>, rows);
        QFETCH(QStringList, totals);
        QStringList result;
        for (const MonthlyTakings::CurrencyTotal &total : MonthlyTakings::totals(rows))
            result << QStringList{total.currency, total.received.plainText(), total.outstanding.plainText(),
                                  total.total().plainText()}
                          .join(u'|');
        QCOMPARE(result, totals);
    }
};

QUARROW_TEST_MAIN(tst_MonthlyTakings)
#include "tst_MonthlyTakings.moc"
