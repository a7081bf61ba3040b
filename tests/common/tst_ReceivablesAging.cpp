/*
 * Checks ReceivablesAging, which sums the open notes of each customer and currency into four age
 * buckets, counted in whole days up to an as-of day, and lists the open notes of one customer.
 * Each test starts from a cleared database with users admin and bob and customers C1 and C2, then
 * writes note heads and lines directly with SQL through addNote. Rows are compared as text built
 * by rowText, with every amount formatted by AmountSum::plainText.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "notes/ReceivablesAging.h"

using TestSupport::exec;

namespace {

// The fixed as-of day that daysBefore counts back from and that rowsFor uses by default.
const QDate kAsOf(2026, 6, 30);

// The stored form of a note's date: so many days before the as-of day, at the given time.
QString daysBefore(int days, const char *time = "12:00:00")
{
    // For example, daysBefore(30, "00:00:00") gives the day 30 days before kAsOf, at midnight, in
    // the text form the date column takes.
    return kAsOf.addDays(-days).toString(u"yyyy-MM-dd ") + QLatin1String(time);
}

QString text(const AmountSum &amount)
{
    return amount.plainText();
}

// A row as "custId|name|currency|b0|b1|b2|b3|total".
QString rowText(const ReceivablesAging::Row &row)
{
    QStringList cells{row.custId, row.custName, row.currency};
    // Each bucket amount goes through an AmountSum of its own, so it prints the same way as the
    // totals, such as "21.43" or "0".
    for (double amount : row.amounts) {
        AmountSum sum;
        sum.add(amount);
        cells << text(sum);
    }
    return (cells << text(row.total())).join(u'|');
}

QStringList rowTexts(const QList<ReceivablesAging::Row> &rows)
{
    QStringList result;
    for (const ReceivablesAging::Row &row : rows)
        result << rowText(row);
    return result;
}

} // namespace

class tst_ReceivablesAging : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // The count behind the note numbers N01, N02 and so on. init resets it, so every test starts
    // again at N01.
    int m_notes = 0;

    // A note with one line worth amount (one piece at that price); returns its number.
    QString addNote(const QString &cust, const QString &date, double amount, bool closed = false,
                    const QString &user = QStringLiteral("admin"),
                    const QString &currency = QStringLiteral("人民币"))
    {
        // Width 2 with '0' fill, so the first note is "N01".
        const QString number = QStringLiteral("N%1").arg(++m_notes, 2, 10, QLatin1Char('0'));
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 货款已收, 日期) "
             "values (:n, '数量', :currency, :user, :cust, :closed, :date)",
             {{"n", number},
              {"currency", currency},
              {"user", user},
              {"cust", cust},
              {"closed", closed ? 1 : 0},
              {"date", date}});
        // One line with quantity 1 at price amount, so before any fees the note is worth exactly
        // amount.
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", number}, {"price", amount}});
        return number;
    }

    QList<ReceivablesAging::Row> rowsFor(const QString &user, const QDate &asOf = kAsOf)
    {
        return ReceivablesAging{user, asOf}.rows(*m_db);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        m_notes = 0;
        TestSupport::clearDatabase(*m_db);
        // bob is added as a user with admin 0.
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('bob', '', 0, '')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '乙公司', 'bob')");
    }

    // Whole days from the note's day to the as-of day, whatever the hour: the first and last second
    // of each bucket's edge days.
    void bucketByWholeDays_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("bucket"); // -1: not counted
        QTest::newRow("the as-of day, its last second") << daysBefore(0, "23:59:59") << 0;
        QTest::newRow("30 days, last second") << daysBefore(30, "23:59:59") << 0;
        QTest::newRow("30 days, first second") << daysBefore(30, "00:00:00") << 0;
        // The note's day is 31 days before, even though only 30 days and one second pass to the
        // start of kAsOf, so it lands in bucket 1.
        QTest::newRow("31 days, last second") << daysBefore(31, "23:59:59") << 1;
        QTest::newRow("60 days") << daysBefore(60, "00:00:00") << 1;
        QTest::newRow("61 days") << daysBefore(61, "23:59:59") << 2;
        QTest::newRow("90 days") << daysBefore(90, "00:00:00") << 2;
        QTest::newRow("91 days") << daysBefore(91, "23:59:59") << 3;
        QTest::newRow("years before") << "2001-01-01 00:00:00" << 3;
        // A note dated after the as-of day falls into no bucket and makes no row.
        QTest::newRow("the day after") << daysBefore(-1, "00:00:00") << -1;
    }

    void bucketByWholeDays()
    {
        QFETCH(QString, date);
        QFETCH(int, bucket);
        const QString number = addNote("C1", date, 12.5);
        const QList<ReceivablesAging::Row> rows = rowsFor("admin");
        QCOMPARE(rows.size(), bucket < 0 ? 0 : 1);
        if (bucket < 0)
            return;
        // The braces zero every bucket, so only the expected one holds 12.5.
        ReceivablesAging::Amounts expected{};
        expected[bucket] = 12.5;
        QCOMPARE(rows[0].amounts, expected);

        const QList<ReceivablesAging::OpenNote> notes =
            ReceivablesAging{"admin", kAsOf}.openNotes(*m_db, "C1");
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes[0].number, number);
        // days is the calendar-day distance from the note's date to kAsOf, with the time of day
        // ignored.
        QCOMPARE(notes[0].days, QDateTime::fromString(date, u"yyyy-MM-dd HH:mm:ss").date().daysTo(kAsOf));
        QCOMPARE(notes[0].amount, 12.5);
    }

    // Goods rounded to cents per line and fees to cents, added exactly: 0.1 + 0.2 is 0.3. Closed notes
    // count nowhere; customers come in order, each currency a row of its own, a customer without a
    // record with an empty name.
    void amountsPerCustomerAndCurrency()
    {
        const QString fees = addNote("C1", daysBefore(5), 0.1);
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 3, 0.333)", {{"n", fees}});
        exec(*m_db, "insert into SendNoteFee (送货单号, 金额) values (:n, 0.125)", {{"n", fees}});
        exec(*m_db, "insert into SendNoteFee (送货单号, 金额) values (:n, 20.004)", {{"n", fees}});
        addNote("C1", daysBefore(6), 0.2);
        // Closed, so its 1000 appears nowhere.
        addNote("C1", daysBefore(45), 1000, true);
        addNote("C1", daysBefore(100), 7, false, "admin", "美元");
        addNote("C2", daysBefore(70), 3.3, false, "bob");
        addNote("C2", daysBefore(70), 99, true, "bob");
        // C3 has no cust record, so its row shows an empty name.
        addNote("C3", daysBefore(200), 1);
        addNote("C4", daysBefore(1), 50, true); // nothing open

        // admin's rows include bob's note for C2.
        QCOMPARE(rowTexts(rowsFor("admin")),
                 QStringList({"C1|甲公司|人民币|21.43|0|0|0|21.43", "C1|甲公司|美元|0|0|0|7|7",
                              "C2|乙公司|人民币|0|0|3.3|0|3.3", "C3||人民币|0|0|0|1|1"}));
    }

    // totals groups rows by currency regardless of letter case. "USD" and "usd" make one total: 2
    // in bucket 1 and 1.25 in bucket 2, which is 3.25.
    void totalsPerCurrency()
    {
        addNote("C1", daysBefore(5), 0.1);
        addNote("C2", daysBefore(5), 0.2, false, "bob");
        addNote("C2", daysBefore(95), 0.7, false, "bob");
        addNote("C1", daysBefore(40), 2, false, "admin", "USD");
        addNote("C2", daysBefore(80), 1.25, false, "admin", "usd");
        QStringList totals;
        for (const ReceivablesAging::CurrencyTotal &total : ReceivablesAging::totals(rowsFor("admin"))) {
            QStringList cells{total.currency};
            for (const AmountSum &amount : total.amounts)
                cells << text(amount);
            totals << (cells << text(total.total())).join(u'|');
        }
        QCOMPARE(totals.size(), 2);
        // Compared case-folded because the test does not fix which spelling the merged total
        // keeps.
        QCOMPARE(totals[0].toCaseFolded(), QStringLiteral("usd|0|2|1.25|0|3.25"));
        QCOMPARE(totals[1], QStringLiteral("人民币|0.3|0|0|0.7|1"));
    }

    // A 高级管理员 user sees every user's notes; anyone else only his own, his ID matched as the login
    // matches it.
    void whoseNotes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("notesOfC1");
        QTest::newRow("administrator")
            << "admin" << QStringList{"C1|甲公司|人民币|3|0|0|0|3"} << QStringList{"N01", "N02"};
        QTest::newRow("user") << "bob" << QStringList{"C1|甲公司|人民币|2|0|0|0|2"} << QStringList{"N02"};
        QTest::newRow("user, typed otherwise")
            << "BOB " << QStringList{"C1|甲公司|人民币|2|0|0|0|2"} << QStringList{"N02"};
        // "%" is no wildcard, so "b%" matches no user and sees no rows or notes.
        QTest::newRow("a user whose ID a pattern would match") << "b%" << QStringList() << QStringList();
    }

    void whoseNotes()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, notesOfC1);
        addNote("C1", daysBefore(3), 1);
        addNote("C1", daysBefore(2), 2, false, "bob");
        QCOMPARE(rowTexts(rowsFor(user)), rows);
        QStringList numbers;
        // The customer ID "c1" finds C1's notes regardless of letter case.
        for (const ReceivablesAging::OpenNote &note : ReceivablesAging{user, kAsOf}.openNotes(*m_db, "c1"))
            numbers << note.number;
        QCOMPARE(numbers, notesOfC1);
    }

    // Oldest first, closed notes and notes after the as-of day left out; the amount with its fees.
    void openNotesOfACustomer()
    {
        const QString late = addNote("C1", daysBefore(0, "08:00:00"), 1);
        const QString old = addNote("C1", daysBefore(40), 2, false, "admin", "美元");
        // With this fee the note is worth 2.1.
        exec(*m_db, "insert into SendNoteFee (送货单号, 金额) values (:n, 0.1)", {{"n", old}});
        // A closed note, a note after the as-of day and another customer's note are all left out.
        addNote("C1", daysBefore(20), 3, true);
        addNote("C1", daysBefore(-1), 4);
        addNote("C2", daysBefore(10), 5, false, "bob");
        const QList<ReceivablesAging::OpenNote> notes =
            ReceivablesAging{"admin", kAsOf}.openNotes(*m_db, "C1");
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes[0].number, old);
        QCOMPARE(notes[0].currency, QStringLiteral("美元"));
        QCOMPARE(notes[0].days, 40);
        QCOMPARE(notes[0].amount, 2.1);
        // The note's date keeps its time of day.
        QCOMPARE(notes[0].date, QDateTime(kAsOf.addDays(-40), QTime(12, 0)));
        QCOMPARE(notes[1].number, late);
        QCOMPARE(notes[1].days, 0);
    }

    // The last day there is has no day after it: every open note counts.
    void theLastDayOfTime()
    {
        addNote("C1", "9999-12-31 23:59:59", 1);
        addNote("C1", daysBefore(0), 2);
        const QList<ReceivablesAging::Row> rows = rowsFor("admin", QDate(9999, 12, 31));
        // The 9999-12-31 note is 0 days old (bucket 0), and the kAsOf note is far older (bucket
        // 3): 1 + 2 = 3.
        QCOMPARE(rowTexts(rows), QStringList{"C1|甲公司|人民币|1|0|0|2|3"});
    }

    void bucketTitles()
    {
        QStringList titles;
        for (int bucket = 0; bucket < ReceivablesAging::kBuckets; ++bucket)
            titles << ReceivablesAging::bucketTitle(bucket);
        QCOMPARE(titles, (QStringList{"0–30天", "31–60天", "61–90天", "90天以上"}));
    }
};

QUARROW_TEST_MAIN(tst_ReceivablesAging)
#include "tst_ReceivablesAging.moc"
