/*
 * Checks SendNoteEntry, which turns the text of a send-note grid into stored content. Item rows
 * have eight cells and fee rows have two. The tests cover which rows count as used, whether the
 * number cells convert, the message that names the first cell that does not fit, and the
 * SendNoteContent built from the used rows. They also cover how numbers are written back as text.
 * Every test runs in the C locale set in initTestCase, except the last, which switches to German
 * and then restores C.
 */
#include "TestSupport.h"

#include "screens/SendNoteEntry.h"

namespace {

// A line row from its cells: 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注.
QStringList line(std::initializer_list<QString> cells)
{
    // Pads the row to the eight item columns so a test can give only the leading cells; line({})
    // is eight empty strings.
    QStringList row(cells);
    while (row.size() < 8)
        row.append(QString());
    return row;
}

QList<QStringList> emptyLines(int count)
{
    // count copies of an all-blank row, used where a test fills only some rows by index.
    return QList<QStringList>(count, line({}));
}

} // namespace

class tst_SendNoteEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // numberText and the parsing of number cells follow the default locale, so the C locale
    // (decimal point, no group separator) keeps the expected texts the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void rowsThatCount_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("used");
        QTest::newRow("empty") << line({}) << false;
        // Cells holding only spaces or a tab count as blank.
        QTest::newRow("blanks only") << line({" ", "  ", "", "\t"}) << false;
        // A remark by itself does not make a row used, while a 数量 or 件数 alone does.
        QTest::newRow("remark alone") << line({"", "", "", "", "", "", "", "备注"}) << false;
        QTest::newRow("count alone") << line({"", "", "", "3"}) << true;
        QTest::newRow("pieces alone") << line({"", "", "", "", "", "", "2"}) << true;
        QTest::newRow("order number") << line({"PO-1"}) << true;
    }

    void rowsThatCount()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, used);
        QCOMPARE(SendNoteEntry::ItemRowUsed(cells), used);
    }

    void feeRowsThatCount()
    {
        // A fee row counts when either its description or its amount is non-blank after trimming.
        QVERIFY(!SendNoteEntry::FeeRowUsed({" ", ""}));
        QVERIFY(SendNoteEntry::FeeRowUsed({"运费", ""}));
        QVERIFY(SendNoteEntry::FeeRowUsed({"", "5"}));
    }

    void numbersMustConvert_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QStringList>("fee");
        QTest::addColumn<bool>("convert");
        // 重量 and 单价 accept fractions; 数量 and 件数 accept only whole numbers, as the "fraction" rows
        // below show.
        QTest::newRow("plain") << QList<QStringList>{line({"", "螺丝", "", "3", "2.5", "0.125", "1"})}
                               << QStringList{"运费", "20"} << true;
        // Blank number cells convert; the stored test further down shows they become 0.
        QTest::newRow("blank numbers")
            << QList<QStringList>{line({"", "螺丝"})} << QStringList{"运费", ""} << true;
        QTest::newRow("fraction in 数量")
            << QList<QStringList>{line({"", "螺丝", "", "1.5"})} << QStringList{} << false;
        QTest::newRow("letters in 单价")
            << QList<QStringList>{line({"", "螺丝", "", "1", "", "abc"})} << QStringList{} << false;
        QTest::newRow("fraction in 件数")
            << QList<QStringList>{line({"", "", "", "", "", "", "0.5"})} << QStringList{} << false;
        QTest::newRow("letters in 金额") << QList<QStringList>{} << QStringList{"运费", "二十"} << false;
        // "inf" is refused even though it parses as a double.
        QTest::newRow("infinite 重量")
            << QList<QStringList>{line({"", "", "", "", "inf"})} << QStringList{} << false;
        // too large for its column, yet a whole number: told as out of range, not as "not a number"
        QTest::newRow("huge 数量") << QList<QStringList>{line({"", "", "", "99999999999999999999999"})}
                                   << QStringList{} << true;
    }

    void numbersMustConvert()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, fee);
        QFETCH(bool, convert);
        // Each case passes a single fee row. An empty QStringList is passed as a fee row with no
        // cells, not as no fee rows.
        QCOMPARE(SendNoteEntry(lines, {fee}).numbersConvert(), convert);
    }

    void whatDoesNotFitIsNamed_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QStringList>("fee");
        QTest::addColumn<QString>("problem");
        QList<QStringList> wideName = emptyLines(2);
        // The goods name sits in the second row, so the message counts rows from 1: "第2行".
        wideName[1] = line({"", QString(101, QLatin1Char('x'))});
        // A name of 100 characters beyond ASCII still fits, so the limit counts characters, not
        // encoded bytes. 2147483647 is the top of the 数量 range quoted in the next message.
        QTest::newRow("fits") << QList<QStringList>{line(
                                     {"PO", QString(100, QChar(0x87BA)), "", "2147483647"})}
                              << QStringList{QString(100, QLatin1Char('y')), "1"} << QString();
        QTest::newRow("wide goods name")
            << wideName << QStringList{} << QStringLiteral("“第2行货品名称”最多只能输入 100 个字符。");
        QTest::newRow("count beyond range")
            << QList<QStringList>{line({"", "", "", "2147483648"})} << QStringList{}
            << QStringLiteral("“第1行数量”的数值超出范围，只能在 -2147483648 到 2147483647 之间。");
        // Fee rows are numbered on their own, so the first fee row is "第1行" even with no item
        // rows.
        QTest::newRow("wide fee") << QList<QStringList>{} << QStringList{QString(101, QLatin1Char('y')), ""}
                                  << QStringLiteral("“第1行附加费用说明”最多只能输入 100 个字符。");
        QTest::newRow("control character") << QList<QStringList>{line({"PO\t1"})} << QStringList{}
                                           << QStringLiteral("“第1行订单号码”中不能含有控制字符。");
        // a row that is not stored is not checked
        QTest::newRow("wide remark of an unused row")
            << QList<QStringList>{line({"", "", "", "", "", "", "", QString(101, QLatin1Char('r'))})}
            << QStringList{} << QString();
    }

    void whatDoesNotFitIsNamed()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, fee);
        QFETCH(QString, problem);
        // problem() is an empty string when every used cell fits.
        QCOMPARE(SendNoteEntry(lines, {fee}).problem(), problem);
    }

    void usedRowsAreStoredInOrder()
    {
        QList<QStringList> lines = emptyLines(5);
        // Rows 1 and 4 are dropped as blank. Row 2 is dropped because it holds only a remark, so
        // the two used rows keep their order as first and second.
        lines[0] = line({"PO-1", "螺丝", "M3", "10", "", "0.5", "", "第一行"});
        lines[2] = line({"", "", "", "", "", "", "", "只有备注"});
        lines[3] = line({"", "", "", "7"});
        const SendNoteContent content =
            SendNoteEntry(lines, {{"", ""}, {"运费", ""}, {"'; drop table x; --", "12.5"}}).content();
        QCOMPARE(content.lines.size(), 2);
        QCOMPARE(content.lines[0], (SendNoteLine{"PO-1", "螺丝", "M3", 10, 0, 0.5, 0, "第一行"}));
        // Blank number cells of a used row come out as 0 and blank texts as empty strings.
        QCOMPARE(content.lines[1], (SendNoteLine{"", "", "", 7, 0, 0, 0, ""}));
        QCOMPARE(content.charges, (QList<SendNoteCharge>{{"运费", 0}, {"'; drop table x; --", 12.5}}));
    }

    void numbersAreShownInTheirShortestForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.50") << 2.50 << "2.5";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("eighth") << 0.125 << "0.125";
        QTest::newRow("zero") << 0.0 << "0";
        // 0.1 + 0.2 is 0.30000000000000004 as a double, yet the expected text is "0.3", so
        // numberText drops such binary noise instead of printing every digit.
        QTest::newRow("sum with binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("no thousands separator") << 1234567.5 << "1234567.5";
    }

    void numbersAreShownInTheirShortestForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SendNoteEntry::numberText(value), text);
    }

    // What the grid shows reads back as the same value in a locale with a decimal comma.
    void numbersFollowTheLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The German default gives a decimal comma and, as in the C case, no group separator.
        QCOMPARE(SendNoteEntry::numberText(1234.5), QStringLiteral("1234,5"));
        // The text the grid shows is parsed with the same locale, so "1234,5" reads back as
        // 1234.5.
        const SendNoteContent content = SendNoteEntry({line({"", "", "", "", "1234,5"})}, {}).content();
        QCOMPARE(content.lines[0].Weight, 1234.5);
        QLocale::setDefault(QLocale::c());
    }
};

QUARROW_TEST_MAIN(tst_SendNoteEntry)
#include "tst_SendNoteEntry.moc"
