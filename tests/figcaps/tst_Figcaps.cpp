/*
 * Drives OrvikFigcaps, which turns a decimal amount given as C text into Chinese capital numerals,
 * through table-driven cases. amounts pins valid inputs to exact words, covering zero runs,
 * half-up rounding on the decimal text, sign and accepted spellings; notAnAmount expects an empty
 * string for malformed input and for magnitudes reaching 10^16 after rounding. The last two tests
 * show that a null argument yields an empty non-null string and that one thread's calls leave the
 * text another thread got untouched.
 */
#include "Figcaps.h"

#include <QTest>

#include <atomic>
#include <barrier>
#include <cstring>
#include <thread>

class tst_Figcaps : public QObject
{
    Q_OBJECT

    static QString words(const QByteArray &amount)
    {
        // The pointer is read at once and copied into a QString, so no check relies on it past the
        // next call in this thread.
        return QString::fromUtf8(OrvikFigcaps(amount.constData()));
    }

private Q_SLOTS:
    void amounts_data();
    void amounts();
    void notAnAmount_data();
    void notAnAmount();
    void nullPointerGivesEmptyText();
    void eachThreadKeepsItsOwnText();
};

void tst_Figcaps::amounts_data()
{
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *name, const char *amount, const char *expected) {
        // The UTF-8 literals are decoded so the comparison is between QStrings, not bytes.
        QTest::newRow(name) << QByteArray(amount) << QString::fromUtf8(expected);
    };

    // units, 整 after 元 only, a leading ten as 壹拾
    row("zero", "0", "零元整");
    row("one", "1", "壹元整");
    row("whole total", "300", "叁佰元整");
    row("leading ten", "10", "壹拾元整");
    row("leading ten and five", "15", "壹拾伍元整");
    row("ten thousands", "100000", "壹拾万元整");
    row("ten hundred millions", "1000000000", "壹拾亿元整");
    row("jiao without zheng", "1.5", "壹元伍角");
    row("fen", "1.23", "壹元贰角叁分");
    row("every digit", "123456789.12", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分");

    // no yuan: no leading 零元
    row("jiao only", "0.5", "伍角");
    row("fen only", "0.05", "伍分");
    row("jiao and fen", "0.55", "伍角伍分");

    // one 零 for a run of zeros, also across sections and into the fraction
    row("zero jiao before fen", "100.05", "壹佰元零伍分");
    row("zero inside", "1010", "壹仟零壹拾元整");
    row("run of zeros inside", "1001", "壹仟零壹元整");
    row("zero before and after a digit", "16409.02", "壹万陆仟肆佰零玖元零贰分");
    row("across wan", "100010", "壹拾万零壹拾元整");
    row("across yi", "1000010000", "壹拾亿零壹万元整");
    row("across a whole wan section", "1000000010", "壹拾亿零壹拾元整");
    row("trailing zeros", "100000000", "壹亿元整");
    // the optional 零 is always written
    row("zero yuan digits before jiao", "1000.5", "壹仟元零伍角");
    row("total with a zero yuan digit", "160.5", "壹佰陆拾元零伍角");
    row("zero yuan digit before jiao", "1680.32", "壹仟陆佰捌拾元零叁角贰分");
    row("zero wan digit before qian", "107000.53", "壹拾万零柒仟元零伍角叁分");

    // above 亿: the part above is written with 万, then 亿
    row("wan yi", "1000000000000", "壹万亿元整");
    row("zero between wan and yi", "1000100000000", "壹万零壹亿元整");
    row("bai wan yi", "100000000000000", "壹佰万亿元整");
    row("largest", "9999999999999999.99",
        "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分");

    // half up on the decimal text, never through binary floating point
    row("half up to fen", "0.015", "贰分");
    row("half up after zero jiao", "1.005", "壹元零壹分");
    // As a double 2.675 lies just below the decimal value, so rounding through it would give 陆角柒分.
    row("binary float would round down", "2.675", "贰元陆角捌分");
    row("below half", "0.0149999999", "壹分");
    row("rounds to zero", "0.004", "零元整");
    // 9.995 rounds to 10.00, and the carry creates a tens digit.
    row("carry to zheng", "9.995", "壹拾元整");
    row("carry into wan", "99999.995", "壹拾万元整");

    // sign
    row("negative", "-160.5", "负壹佰陆拾元零伍角");
    row("negative rounds half up in size", "-0.005", "负壹分");
    row("negative zero", "-0", "零元整");
    row("negative rounds to zero", "-0.001", "零元整");
    row("plus", "+5", "伍元整");

    // accepted forms
    row("blanks around", " \t12.5\r\n ", "壹拾贰元伍角");
    row("leading zeros", "007", "柒元整");
    row("no integer digits", ".5", "伍角");
    row("point without fraction", "5.", "伍元整");
    row("long fraction", "3.14159265358979323846", "叁元壹角肆分");
    // 10^15 is a thousand 万亿.
    row("exponent", "1e+15", "壹仟万亿元整");
    row("capital exponent", "1.5E3", "壹仟伍佰元整");
    row("negative exponent", "2.5e-1", "贰角伍分");
    row("exponent then half up", "1234.5e-2", "壹拾贰元叁角伍分");
    row("exponent into the rounding digit", "-5e-3", "负壹分");
    // The exponent overflows every integer type, yet a value this small still comes out as zero.
    row("huge negative exponent", "1e-99999999999999999999999", "零元整");
    row("zero with huge exponent", "0e99999999999999999999999", "零元整");
}

void tst_Figcaps::amounts()
{
    QFETCH(QByteArray, amount);
    QFETCH(QString, expected);
    QCOMPARE(words(amount), expected);
}

void tst_Figcaps::notAnAmount_data()
{
    QTest::addColumn<QByteArray>("amount");

    // Rejected spellings include group separators, comma decimals, a trailing unit, hexadecimal,
    // inf and nan, a fractional exponent and doubled or detached signs.
    for (const char *text :
         {"",    "   ", "abc",   "-",     ".",    "e5",     "1e",   "1e+", "1.2.3", "--1",
          "+-1", "- 1", "1 000", "1,000", "12,5", "12.5元", "0x10", "inf", "nan",   "1e5.5"})
        QTest::newRow(text) << QByteArray(text);
    QTest::newRow("full-width digits") << QByteArray("１２");
    // 10^16 is the first value out of range; the largest accepted row is 9999999999999999.99.
    QTest::newRow("10^16") << QByteArray("10000000000000000");
    QTest::newRow("10^16 as exponent") << QByteArray("1e16");
    // Rounding comes before the range check: this text rounds to exactly 10^16.
    QTest::newRow("rounds up to 10^16") << QByteArray("9999999999999999.995");
    QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999999");
    // The range limit holds for the magnitude whatever the sign.
    QTest::newRow("large and negative") << QByteArray("-12345678901234567890");
}

void tst_Figcaps::notAnAmount()
{
    QFETCH(QByteArray, amount);
    QCOMPARE(words(amount), QString());
}

void tst_Figcaps::nullPointerGivesEmptyText()
{
    const char *words = OrvikFigcaps(nullptr);
    // Expected to be a valid empty string, not null, so callers can print the result unchecked.
    QVERIFY(words);
    QCOMPARE(words, "");
}

void tst_Figcaps::eachThreadKeepsItsOwnText()
{
    // Taken before the threads start and compared at the end to show that their calls did not
    // overwrite this thread's text.
    const char *mine = OrvikFigcaps("1");

    // Both threads call, then both read what they got before either calls again: with one shared
    // buffer, one of them would read the other's words.
    constexpr int Rounds = 500;
    // Two waits per round: the first makes both calls finish before either reads, the second makes
    // both reads finish before either calls again.
    std::barrier sync(2);
    std::atomic<int> mismatches = 0;
    const auto run = [&](const char *amount, const char *expected) {
        for (int round = 0; round < Rounds; ++round) {
            const char *text = OrvikFigcaps(amount);
            sync.arrive_and_wait();
            // Worker threads only count into an atomic; the QTest checks run afterwards on the
            // test thread.
            if (std::strcmp(text, expected) != 0)
                ++mismatches;
            sync.arrive_and_wait();
        }
    };
    std::thread first(run, "160.5", "壹佰陆拾元零伍角");
    std::thread second(run, "0.05", "伍分");
    first.join();
    second.join();

    QCOMPARE(mismatches.load(), 0);
    // other threads' calls leave this thread's last answer alone
    QCOMPARE(mine, "壹元整");
}

QTEST_GUILESS_MAIN(tst_Figcaps)
#include "tst_Figcaps.moc"
