/*
 * Table-driven check of DisplayMask::format. Each row pairs a value and a mask with the exact text
 * expected. The rows cover fixed and optional decimals, thousands separators, sign and rounding,
 * and literal suffixes. They also cover date masks on dates and date text, null values, and the
 * empty mask that prints a number in its shortest form.
 */
#include "DisplayMask.h"

#include <QDate>
#include <QTest>

class tst_DisplayMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void format_data();
    void format();
};

void tst_DisplayMask::format_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("expected");

    QTest::newRow("three decimals") << QVariant(12.5) << "0.000"
                                    << "12.500";
    // As a double, 2.675 lies just below 2.675, so 2.68 comes out only if rounding works on the
    // decimal text of the value.
    QTest::newRow("half up on the decimal text") << QVariant(2.675) << "0.00"
                                                 << "2.68";
    QTest::newRow("carry into the integer part") << QVariant(999.995) << "0.00"
                                                 << "1000.00";
    QTest::newRow("thousands") << QVariant(1234567.891) << "#,##0.00"
                               << "1,234,567.89";
    QTest::newRow("negative thousands") << QVariant(-1234.5) << "#,##0.00"
                                        << "-1,234.50";
    // -0.004 rounds to zero, and the expected text carries no minus sign.
    QTest::newRow("small negative rounds to unsigned zero") << QVariant(-0.004) << "0.00"
                                                            << "0.00";
    QTest::newRow("optional decimals") << QVariant(3.1) << "0.##"
                                       << "3.1";
    QTest::newRow("integer with decimals mask") << QVariant(qlonglong(42)) << "0.00"
                                                << "42.00";
    QTest::newRow("numeric text") << QVariant(QStringLiteral("12.5")) << "0.00"
                                  << "12.50";
    // Text that is not a number comes back unchanged under a number mask.
    QTest::newRow("text under a number mask") << QVariant(QStringLiteral("abc")) << "0.00"
                                              << "abc";
    QTest::newRow("literal suffix") << QVariant(5.0) << "0.00元"
                                    << "5.00元";
    // The month is written mm in these masks.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << "yyyy-mm-dd"
                          << "2024-03-05";
    QTest::newRow("date stored as text") << QVariant(QStringLiteral("2024-03-05 00:00:00")) << "yyyy-mm-dd"
                                         << "2024-03-05";
    // A null value gives empty text whatever the mask.
    QTest::newRow("null") << QVariant() << "0.00"
                          << "";
    QTest::newRow("shortest product") << QVariant(12.5 * 40.2) << ""
                                      << "502.5";
    // 0.1 + 0.2 is 0.30000000000000004 as a double, yet with an empty mask the binary tail
    // disappears and 0.3 prints.
    QTest::newRow("shortest sum") << QVariant(0.1 + 0.2) << ""
                                  << "0.3";
    QTest::newRow("whole number") << QVariant(100.0) << ""
                                  << "100";
    // The empty mask keeps fifteen significant digits, as 1/3 shows.
    QTest::newRow("fifteen significant digits") << QVariant(1.0 / 3) << ""
                                                << "0.333333333333333";
    QTest::newRow("integer field") << QVariant(qlonglong(7)) << ""
                                   << "7";
}

void tst_DisplayMask::format()
{
    QFETCH(QVariant, value);
    QFETCH(QString, mask);
    QFETCH(QString, expected);
    // Compares the exact text, so a stray sign, separator or trailing zero fails the row.
    QCOMPARE(DisplayMask::format(value, mask), expected);
}

QTEST_GUILESS_MAIN(tst_DisplayMask)
#include "tst_DisplayMask.moc"
