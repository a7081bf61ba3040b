/*
 * Checks that SqlQuery::toPositional turns each :name placeholder into a "?" and reports the names
 * found, in order and lower-cased, so values can be bound by position. The data function pairs SQL
 * texts with their expected rewriting and name list, and the test feeds each row through
 * toPositional and compares both results.
 */
#include "TestSupport.h"

#include "db/SqlQuery.h"

class tst_NamedParameters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesBecomePositional_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");

        // For example, ":CustID" becomes "?" and is reported as "custid", while the rest of the
        // text stays exactly as written.
        QTest::newRow("names keep their order, lower-cased")
            << "select * from cust where custID = :CustID and userID = :userID"
            << "select * from cust where custID = ? and userID = ?" << QStringList{"custid", "userid"};
        // Repeats are not merged: ":v", ":V" and ":v" give three places and three "v" entries,
        // each bound separately.
        QTest::newRow("a repeated name takes a place each time")
            << "update t set a = :v where b = :V or c = :v"
            << "update t set a = ? where b = ? or c = ?" << QStringList{"v", "v", "v"};
        // A name ends before "::", so ":amount::numeric" keeps its cast, and "x::text" gives no
        // parameter.
        QTest::newRow("PostgreSQL casts are no parameters")
            << "select :amount::numeric, x::text from t"
            << "select ?::numeric, x::text from t" << QStringList{"amount"};
        // Colons inside single-quoted strings or double-quoted identifiers are left alone, so only
        // ":a" counts.
        QTest::newRow("colons inside quoted text stay text")
            << "select '12:30 :notAName', \"odd:col\" from t where a = :a"
            << "select '12:30 :notAName', \"odd:col\" from t where a = ?" << QStringList{"a"};
        // The doubled quote keeps 'it''s :x' one literal, so ":x" is not taken.
        QTest::newRow("a doubled quote does not end the text")
            << "select 'it''s :x' where y = :y"
            << "select 'it''s :x' where y = ?" << QStringList{"y"};
        QTest::newRow("Chinese names and columns")
            << "select 送货单号 from SendNoteHeads where 送货单号 = :单号"
            << "select 送货单号 from SendNoteHeads where 送货单号 = ?" << QStringList{"单号"};
        // A colon with no name character right after it stays text, and the name list stays empty.
        QTest::newRow("a lone colon is text") << "select ':' || a from t where b = : c"
                                              << "select ':' || a from t where b = : c" << QStringList{};
    }

    void placesBecomePositional()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        QStringList found;
        // The names arrive through the pointer, and the return value is the rewritten SQL.
        QCOMPARE(SqlQuery::toPositional(sql, &found), positional);
        QCOMPARE(found, names);
    }
};

QUARROW_TEST_MAIN(tst_NamedParameters)
#include "tst_NamedParameters.moc"
