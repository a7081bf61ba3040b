/*
 * Checks the database schema through plain SQL: how the item view computes line amounts from the
 * header's pricing basis, how the monthly statistics views split received and outstanding money,
 * that identifiers and compared text ignore letter case, that column widths are counted in
 * characters, and the defaults of a new note header. Each test starts from an emptied database
 * holding only the customers C1 and C2. The addNote, addLine and addFee helpers build rows by
 * writing straight to the tables, without any program objects. Expected amounts are compared as
 * doubles after the views have rounded them to cents.
 */
#include "TestSupport.h"

#include "db/ColumnWidths.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"

using TestSupport::exec;
using TestSupport::scalar;

// m_db is created once in initTestCase and shared by every test, and init resets its contents
// before each one.
class tst_Schema : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    // Inserts a note header for customer cust under the user 'admin'. closed goes into 货款已收, where
    // 0 is open and 1 is closed. basis goes into 计价单位, which decides whether the view prices the
    // note's lines by 数量 or by 重量.
    void addNote(const QString &number, const QString &cust, const QString &currency, const QString &date,
                 int closed, const QString &basis = QStringLiteral("数量"))
    {
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 货款已收, 日期, 客户编号) "
             "values (:n, :basis, :cur, 'admin', :closed, :date, :cust)",
             {{"n", number}, {"basis", basis}, {"cur", currency}, {"closed", closed}, {"date", date},
              {"cust", cust}});
    }

    // count and weight are QVariants so that a test can pass QVariant() for a missing value, as
    // the "no weight" rows do.
    void addLine(const QString &number, const QVariant &count, const QVariant &weight, const QVariant &price)
    {
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 货品名称, 数量, 重量, 单价) values (:n, '螺丝', :c, :w, :p)",
             {{"n", number}, {"c", count}, {"w", weight}, {"p", price}});
    }

    // The statistics view adds fees to the note's goods, so a fee such as 5.005 shows how the view
    // rounds fees.
    void addFee(const QString &number, double amount)
    {
        exec(*m_db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values (:n, '运费', :a)",
             {{"n", number}, {"a", amount}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        // A single connection serves the whole run, and each test's rows come from init.
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        // Runs before every test. The two customers give the views a name to join, and they make
        // the row count of cust exactly 2, which the rejected-width case checks.
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '乙公司', 'admin')");
    }

    // Each row holds the note's basis, one line's count, weight and price, and the amount the view
    // must show. By count, 3 × 1.5 = 4.5. By weight, 2.5 × 1.5 = 3.75. Under weight pricing, a
    // NULL or zero weight yields 0 whatever the count.
    void amountFollowsPricingBasis_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QVariant>("count");
        QTest::addColumn<QVariant>("weight");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("amount");

        QTest::newRow("by count") << "数量" << QVariant(3) << QVariant(2.5) << 1.5 << 4.5;
        QTest::newRow("by weight") << "重量" << QVariant(3) << QVariant(2.5) << 1.5 << 3.75;
        QTest::newRow("by weight, weight 0") << "重量" << QVariant(5) << QVariant(0.0) << 9.0 << 0.0;
        QTest::newRow("by weight, no weight") << "重量" << QVariant(5) << QVariant() << 9.0 << 0.0;
        // 1 × 1.005 must show as 1.01, so the half cent rounds up.
        QTest::newRow("cents rounded half up") << "数量" << QVariant(1) << QVariant() << 1.005 << 1.01;
        // 2.5 × 1.07 = 2.675, which rounds up to 2.68. The count is NULL, but weight pricing
        // ignores it.
        QTest::newRow("cents rounded half up 2") << "重量" << QVariant() << QVariant(2.5) << 1.07 << 2.68;
    }

    void amountFollowsPricingBasis()
    {
        QFETCH(QString, basis);
        QFETCH(QVariant, count);
        QFETCH(QVariant, weight);
        QFETCH(double, price);
        QFETCH(double, amount);
        addNote("N1", "C1", "人民币", "2026-03-15 10:00:00", 0, basis);
        addLine("N1", count, weight, price);
        // The amount is read from the view, so the header's basis decides it at read time.
        QCOMPARE(scalar(*m_db, "select 金额 from VIEW_SendNoteItems where 送货单号 = 'N1'").toDouble(), amount);
    }

    // No amount is stored per line. Under 重量 the lines give 0 × 2.5 + 1.5 × 2.0 = 3.0. After the
    // header switches to 数量, the same lines give 4 × 2.5 + 2 × 2.0 = 14.0.
    void changingTheBasisChangesEveryLine()
    {
        addNote("N1", "C1", "人民币", "2026-03-15 10:00:00", 0, "重量");
        addLine("N1", 4, 0.0, 2.5);
        addLine("N1", 2, 1.5, 2.0);
        const QString sum = "select sum(金额) from VIEW_SendNoteItems where 送货单号 = 'N1'";
        QCOMPARE(scalar(*m_db, sum).toDouble(), 3.0);
        exec(*m_db, "update SendNoteHeads set 计价单位 = '数量' where 送货单号 = 'N1'");
        QCOMPARE(scalar(*m_db, sum).toDouble(), 14.0);
    }

    // Note A is closed with 100 goods and a 10 fee. B is open with 50 goods and a 5.005 fee, dated
    // in March's last second. C is open in another currency, D is a closed empty note of C2, and E
    // falls in April. The view groups by customer and currency, so March yields three rows and E
    // never appears.
    void monthlyTakingsSplitReceivedAndOutstanding()
    {
        addNote("A", "C1", "人民币", "2026-03-02 08:00:00", 1);
        addLine("A", 10, QVariant(), 10.0);
        addFee("A", 10.0);
        addNote("B", "C1", "人民币", "2026-03-31 23:59:59", 0);
        addLine("B", 5, QVariant(), 10.0);
        addFee("B", 5.005);
        addNote("C", "C1", "美元", "2026-03-10 12:00:00", 0);
        addLine("C", 1, QVariant(), 7.0);
        addNote("D", "C2", "人民币", "2026-03-20 12:00:00", 1);   // a note without lines or fees
        addNote("E", "C1", "人民币", "2026-04-01 00:00:00", 0);   // next month
        addLine("E", 1, QVariant(), 1000.0);

        // Ordering by 客户ID and then 已收货款 puts C1's 美元 row (0 received) before its 人民币 row (110),
        // followed by C2.
        SqlQuery q(*m_db, "select 客户ID, 货币, 年, 月, 已收货款, 未收货款, 客户姓名 from view_stat_trade_fullinfo "
                          "where 年 = :y and 月 = :m order by 客户ID, 已收货款");
        q.bind("y", 2026);
        q.bind("m", 3);
        q.exec();
        struct Row { QString cust, currency; double received, outstanding; QString name; };
        QList<Row> rows;
        while (q.next()) {
            QCOMPARE(q.value(2).toInt(), 2026);
            QCOMPARE(q.value(3).toInt(), 3);
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(4).toDouble(),
                         q.value(5).toDouble(), q.value(6).toString()});
        }
        // C gets a row of its own because of its currency. D still gets a row, with both sums 0.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].currency, QStringLiteral("美元"));
        QCOMPARE(rows[0].received, 0.0);
        QCOMPARE(rows[0].outstanding, 7.0);
        QCOMPARE(rows[1].currency, QStringLiteral("人民币"));
        QCOMPARE(rows[1].received, 110.0);     // goods and fee of the closed note
        QCOMPARE(rows[1].outstanding, 55.01);  // goods and fee of the open note, fee rounded to cents
        QCOMPARE(rows[1].name, QStringLiteral("甲公司"));
        QCOMPARE(rows[2].cust, QStringLiteral("C2"));
        QCOMPARE(rows[2].received, 0.0);
        QCOMPARE(rows[2].outstanding, 0.0);

        // No note is dated in May, so both views return no rows at all rather than rows filled
        // with zeros.
        QCOMPARE(scalar(*m_db, "select count(*) from view_stat_trade where 年 = 2026 and 月 = 5").toInt(), 0);
        QCOMPARE(scalar(*m_db, "select count(*) from view_stat_trade_fullinfo where 年 = 2026 and 月 = 5").toInt(), 0);
        // the program's own date conditions
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads where year(日期) = 2026 and month(日期) = 3")
                     .toInt(), 4);
    }

    // A lower-case table name, mixed-case column names and the values 'ADMIN', 'n1' and 'c2' all
    // match, because the database compares identifiers and text without regard to letter case.
    void identifiersAndTextIgnoreLetterCase()
    {
        addNote("N1", "C1", "人民币", "2026-03-15 10:00:00", 0);
        QCOMPARE(scalar(*m_db, "select count(*) from sendnoteheads where 用户id = 'ADMIN'").toInt(), 1);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads where 用户ID like 'adm%'").toInt(), 1);
        QCOMPARE(scalar(*m_db, "select custName from view_SendNoteHeads where 送货单号 = 'n1'").toString(),
                 QStringLiteral("甲公司"));
        QCOMPARE(scalar(*m_db, "select CUSTNAME from View_SendNoteHeads").toString(), QStringLiteral("甲公司"));
        QCOMPARE(scalar(*m_db, "select 客户姓名 from VIEW_Cust_ListQuery where 客户ID = 'c2'").toString(),
                 QStringLiteral("乙公司"));
        QCOMPARE(scalar(*m_db, "select count(*) from Cust where custID = 'c1' and CustId like 'C%'").toInt(), 1);
        QCOMPARE(scalar(*m_db, "select 客户姓名 from VIEW_SendNoteHead_SuperQuery where 送货单号 = 'N1'")
                     .toString(),
                 QStringLiteral("甲公司"));
    }

    // The customer GONE is never inserted, yet the header view still lists N1 and returns NULL for
    // custName.
    void noteOfAMissingCustomerIsStillListed()
    {
        addNote("N1", "GONE", "人民币", "2026-03-15 10:00:00", 0);
        SqlQuery q(*m_db, "select 送货单号, custName from VIEW_SendNoteHeads");
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("N1"));
        QVERIFY(q.value(1).isNull());
    }

    // CustID holds ten characters whatever their script. Ten Latin or ten Chinese letters are
    // accepted, and an eleventh letter is refused.
    void widthsAreEnforcedInCharacters_data()
    {
        QTest::addColumn<QString>("custId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("10 latin") << "ABCDEFGHIJ" << true;
        QTest::newRow("10 chinese") << "一二三四五六七八九十" << true;
        QTest::newRow("11 latin") << "ABCDEFGHIJK" << false;
    }

    void widthsAreEnforcedInCharacters()
    {
        QFETCH(QString, custId);
        QFETCH(bool, accepted);
        const auto insert = [&] {
            exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, '', 'admin')", {{"id", custId}});
        };
        if (accepted) {
            insert();
            QCOMPARE(scalar(*m_db, "select CustID from cust where CustID = :id", {{"id", custId}}).toString(),
                     custId);
        } else {
            // A refused insert raises DbError and adds no row, so cust still holds only init's two
            // customers.
            QVERIFY_THROWS_EXCEPTION(DbError, insert());
            QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), 2);
        }
    }

    // The screens' edits stop at these widths; the columns must hold exactly that much, emoji included.
    void editWidthsMatchTheColumns_data()
    {
        // Each row pairs an insert that puts :v into one column with the ColumnWidths value at
        // which the edit of that column stops.
        QTest::addColumn<QString>("insert");
        QTest::addColumn<int>("width");
        namespace cust = ColumnWidths::cust;
        const QString intoCust = "insert into cust (CustID, %1) values ('W', :v)";
        QTest::newRow("cust.CustID") << "insert into cust (CustID) values (:v)" << cust::CustID;
        QTest::newRow("cust.CustName") << intoCust.arg("CustName") << cust::CustName;
        QTest::newRow("cust.Address") << intoCust.arg("Address") << cust::Address;
        QTest::newRow("cust.phone") << intoCust.arg("phone") << cust::phone;
        QTest::newRow("cust.fax") << intoCust.arg("fax") << cust::fax;
        QTest::newRow("cust.email") << intoCust.arg("email") << cust::email;
        QTest::newRow("cust.postnumber") << intoCust.arg("postnumber") << cust::postnumber;
        QTest::newRow("cust.contactor") << intoCust.arg("contactor") << cust::contactor;
        QTest::newRow("cust.memo") << intoCust.arg("memo") << cust::memo;
        QTest::newRow("cust.WWW") << intoCust.arg("WWW") << cust::WWW;
        QTest::newRow("users.userID") << "insert into users (userID) values (:v)" << ColumnWidths::users::userID;
        QTest::newRow("users.userName") << "insert into users (userID, userName) values ('W', :v)"
                                        << ColumnWidths::users::userName;
        namespace info = ColumnWidths::FactoryInfo;
        const QString intoInfo = "insert into FactoryInfo (%1) values (:v)";
        QTest::newRow("FactoryInfo.工厂名称") << intoInfo.arg("工厂名称") << info::FactoryName;
        QTest::newRow("FactoryInfo.地址") << intoInfo.arg("地址") << info::Address;
        QTest::newRow("FactoryInfo.电话") << intoInfo.arg("电话") << info::Phone;
        QTest::newRow("FactoryInfo.传真") << intoInfo.arg("传真") << info::Fax;
    }

    void editWidthsMatchTheColumns()
    {
        QFETCH(QString, insert);
        QFETCH(int, width);
        // Builds a value of exactly width characters by alternating 中 with the emoji. A column
        // that counted bytes instead of characters would therefore refuse it.
        QString full;
        for (int i = 0; i < width; ++i)
            full += i % 2 ? QString::fromUtf8("\xF0\x9F\x98\x80") : QStringLiteral("中");
        {
            // The full-width value must insert without error. The transaction object lives only in
            // this block, so it ends before the next attempt.
            DbConnection::Transaction unit(*m_db);
            exec(*m_db, insert, {{"v", full}});
        }
        DbConnection::Transaction unit(*m_db);
        // One more character makes the same insert raise DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, exec(*m_db, insert, {{"v", QString(full + "x")}}));
    }

    void newNoteIsOpenAndDatedNow()
    {
        // the database's own clock, which may be another machine's
        const QString now = m_db->engine() == DbEngine::SQLite
                                ? QStringLiteral("select strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                                : QStringLiteral("select LOCALTIMESTAMP(0)");
        // Reading the clock before and after the insert brackets the default 日期. Both queries give
        // whole seconds, so a stamp equal to either bound still counts as in range.
        const QDateTime before = scalar(*m_db, now).toDateTime();
        // Only the number is given, so 货款已收 and 日期 come from the column defaults.
        exec(*m_db, "insert into SendNoteHeads (送货单号) values ('N9')");
        const QDateTime after = scalar(*m_db, now).toDateTime();
        SqlQuery q(*m_db, "select 货款已收, 日期 from SendNoteHeads where 送货单号 = 'N9'");
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        const QDateTime stamp = q.value(1).toDateTime();
        // The stored date must convert to a valid QDateTime. If it does not, the raw text is
        // printed.
        QVERIFY2(stamp.isValid(), qPrintable(q.value(1).toString()));
        QVERIFY2(before <= stamp && stamp <= after, qPrintable(stamp.toString(Qt::ISODate)));
    }
};

QUARROW_TEST_MAIN(tst_Schema)
#include "tst_Schema.moc"
