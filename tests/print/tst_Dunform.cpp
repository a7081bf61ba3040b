/*
 * Drives the request-form entry point PrtDllEntry with a list of note numbers and an author, after
 * seeding notes, goods lines and fees for one customer. The ReportPreview hook installed by
 * takePreviews turns each shown report into a page model in m_shown, so tests read texts and
 * millimetre positions instead of a window. Notes are grouped by currency, and each group carries
 * its note lines, goods and fee rows, and a total in figures and in words. The tests check that
 * grouping, the row geometry, paging and footer, and which listed numbers print. They also paint
 * the same report to PDF and read it back with pdftotext; that test swaps the hook and restores it
 * with takePreviews.
 */
#include "TestSupport.h"

#include "Figcaps.h"
#include "PageQueries.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "db/DbConnection.h"
#include "ui/MsgBox.h"
#include "util/AmountSum.h"

#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

// Entry point with C linkage; both arguments are passed by pointer, and the tests give no parent
// window.
extern "C" void PrtDllEntry(QWidget *appWindow, const QStringList *noteNumbers, const QString *authorId);

using TestSupport::exec;

namespace {

// One captured preview: the window title and the generated page model.
struct Shown
{
    QString title;
    PageModel model;
};

// Note lines, column headings, goods and fee rows are all this high.
constexpr qreal rowHeight = 5.8;

// Legend printed at the foot of every page; the runs of spaces are part of the expected text and
// must match exactly.
const QString legend = QStringLiteral("白联：存根                  红联：请款                  蓝联：会计"
                                      "                  黄联：客户");

// Converts amount text to words through OrvikFigcaps, giving the words expected after the
// total-in-words prefix.
QString words(const QString &amount)
{
    return QString::fromUtf8(OrvikFigcaps(amount.toUtf8().constData()));
}

// The printed texts that show how the request is grouped, in printing order.
QStringList groupingTexts(const PageModel &model)
{
    // Collects, page by page in item order, every text that starts with the currency, note-number,
    // total or total-in-words prefix; other texts are skipped.
    QStringList result;
    for (const ReportPage &page : model.pages) {
        for (const QString &text : texts(page)) {
            for (const char *start : {"币种：", "送货单号:", "金额合计：", "金额大写："}) {
                if (text.startsWith(QString::fromUtf8(start)))
                    result.append(text);
            }
        }
    }
    return result;
}

} // namespace

class tst_Dunform : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    QList<Shown> m_shown;

    // Every note is for C1 by admin, dated 2024-03-05, counted in 个 and weighed in 公斤; basis picks
    // whether a line's amount comes from its count or its weight.
    void addNote(const QString &number, const QString &currency = QStringLiteral("人民币"),
                 const QString &basis = QStringLiteral("数量"))
    {
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "日期) "
             "values (:n, :basis, '个', '公斤', :currency, 'admin', 'C1', '2024-03-05 10:00:00')",
             {{"n", number}, {"basis", basis}, {"currency", currency}});
    }

    // Every line has quantity 10 and weight 2.5, so by count its amount is ten times the price:
    // price 2 gives 20.
    void addLine(const QString &number, double price, const QString &name = QStringLiteral("镀锌螺栓"))
    {
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价) "
             "values (:n, 'PO-7', :name, 'M8x40', 10, 2.5, :price)",
             {{"n", number}, {"name", name}, {"price", price}});
    }

    void addFee(const QString &number, const QString &text, double amount)
    {
        exec(*m_db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values (:n, :t, :a)",
             {{"n", number}, {"t", text}, {"a", amount}});
    }

    // Prints the given numbers with 张三 as author, the name the footer shows.
    void print(const QStringList &numbers)
    {
        const QString author = QStringLiteral("张三");
        PrtDllEntry(nullptr, &numbers, &author);
    }

    void takePreviews()
    {
        // The hook generates each report at once and stores it with its title instead of showing a
        // preview window.
        ReportPreview::setHook([this](const Report &report, const QString &title, QWidget *) {
            m_shown.append({title, report.generate()});
        });
    }

    // The texts of the row that starts at the given top (items at the row's top).
    static QStringList rowTexts(const ReportPage &page, qreal top)
    {
        constexpr qreal slack = 0.01; // millimetre sums are not exact
        // The window starts 0.01 mm above the row, which keeps a row whose computed top falls a
        // hair short. It ends 0.01 mm above the next row, which keeps that row out.
        return textsBetween(page, top - slack, top + rowHeight - slack);
    }

    // The top of the note line of the numbered note on the page; -1 when it is not there.
    static qreal noteTop(const ReportPage &page, const QString &number)
    {
        // The note line is found by its prefixed number text; -1 lets callers tell a missing note
        // from a real top.
        const PlacedItem *line = findText(page, QStringLiteral("送货单号:") + number);
        return line ? line->mm.top() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        takePreviews();
    }

    void cleanupTestCase() { ReportPreview::setHook({}); }

    void init()
    {
        m_shown.clear();
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                    "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
    }

    void currenciesPrintAsGroupsEachWithItsTotal()
    {
        // Worked totals: in 人民币, N2 is 10 × 10 = 100; in 美元, N1 is 10 × 2 + fee 5 = 25 and N3 is
        // 10 × 0.75 = 7.5, together 32.5.
        addNote("N1", "美元");
        addLine("N1", 2);
        addFee("N1", "运费", 5);
        addNote("N2", "人民币");
        addLine("N2", 10);
        addNote("N3", "美元");
        addLine("N3", 0.75);
        MsgBox::Recorder boxes;
        // Listed out of order; the expected texts put the 人民币 group first and, within 美元, N1
        // before N3.
        print({"N3", "N1", "N2"});
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].title, QStringLiteral("请款单预览"));
        const PageModel &model = m_shown[0].model;
        QCOMPARE(model.pageSizeMm, QSizeF(210, 297));
        QCOMPARE(model.pages.size(), 1);
        QCOMPARE(groupingTexts(model),
                 QStringList({"币种：人民币", "送货单号:N2", "金额合计：100", "金额大写：" + words("100"),
                              "币种：美元", "送货单号:N1", "送货单号:N3", "金额合计：32.5",
                              "金额大写：" + words("32.5")}));
        const QStringList page = texts(model.pages[0]);
        // The making date is today in the system locale's short format, so it is computed rather
        // than fixed.
        const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        for (const QString &text :
             QStringList({"东方五金厂", "请 款 明 细", "厂商：甲公司", "制单日期：" + today,
                          "送货日期:2024-03-05", "附加费用：运费", legend, "制表人：张三", "第1页/共1页"}))
            QVERIFY2(page.contains(text), qPrintable(text));
        QVERIFY(boxes.shown().isEmpty());
    }

    void groupTotalInFiguresAndWords_data()
    {
        QTest::addColumn<QStringList>("goods"); // one note per amount
        QTest::addColumn<double>("fee");        // on the first note; 0 for none
        QTest::addColumn<QString>("total");
        // 100 and 50.5 become prices 10 and 5.05 on ten pieces; with the fee of 10 the total is
        // 160.5.
        QTest::newRow("goods of two notes and a fee")
            << QStringList({"100", "50.5"}) << 10.0 << QStringLiteral("160.5");
        // A whole total prints with no decimal part.
        QTest::newRow("whole number") << QStringList({"300"}) << 0.0 << QStringLiteral("300");
        // A fee of 0.125 must survive as 1.125, so the total keeps digits below the cent.
        QTest::newRow("fee below a cent") << QStringList({"1"}) << 0.125 << QStringLiteral("1.125");
    }

    void groupTotalInFiguresAndWords()
    {
        QFETCH(QStringList, goods);
        QFETCH(double, fee);
        QFETCH(QString, total);
        QStringList numbers;
        for (const QString &amount : goods) {
            const QString number = QStringLiteral("N%1").arg(numbers.size() + 1);
            addNote(number);
            // Prices are a tenth of the wanted amount because addLine always puts ten pieces.
            addLine(number, amount.toDouble() / 10); // ten pieces each
            numbers.append(number);
        }
        if (fee != 0)
            addFee(numbers[0], QStringLiteral("运费"), fee);
        print(numbers);
        QCOMPARE(m_shown.size(), 1);
        const QStringList page = texts(m_shown[0].model.pages[0]);
        QVERIFY2(page.contains("金额合计：" + total), qPrintable(page.join(u'|')));
        // An empty conversion would reduce the next check to the bare prefix.
        QVERIFY(!words(total).isEmpty());
        QVERIFY(page.contains("金额大写：" + words(total)));
    }

    void feeRowsFollowTheGoods_data()
    {
        QTest::addColumn<int>("fees");
        QTest::newRow("none") << 0;
        QTest::newRow("two") << 2;
    }

    void feeRowsFollowTheGoods()
    {
        QFETCH(int, fees);
        addNote("N1");
        addLine("N1", 1);
        addLine("N1", 2);
        for (int n = 1; n <= fees; ++n)
            addFee("N1", QStringLiteral("费用%1").arg(n), n);
        print({"N1"});
        QCOMPARE(m_shown.size(), 1);
        const ReportPage &page = m_shown[0].model.pages[0];
        // The fee rows start four rows below the note line, past the note line, the headings and
        // the two goods rows.
        const qreal feesTop = noteTop(page, "N1") + 4 * rowHeight;
        for (int n = 1; n <= fees; ++n) {
            QCOMPARE(rowTexts(page, feesTop + (n - 1) * rowHeight),
                     QStringList({QStringLiteral("附加费用：费用%1").arg(n), QString::number(n)}));
        }
        const PlacedItem *total =
            findText(page, QStringLiteral("金额合计：%1").arg(30 + fees * (fees + 1) / 2));
        QVERIFY(total);
        // The total sits 1.3 mm below the last fee row, or below the last goods row when there are
        // no fees.
        QCOMPARE(total->mm.top(), feesTop + fees * rowHeight + 1.3);
    }

    void eachNoteShowsItsOwnPricingBasis()
    {
        // By weight N1 is 2.5 × 4 = 10, by count N2 is 10 × 4 = 40, N3 shows no amount, and the
        // total is 50.
        addNote("N1", "人民币", "重量");
        addLine("N1", 4);
        addNote("N2", "人民币", "数量");
        addLine("N2", 4);
        // Only an imported note can have another basis: the count shows, but no unit and no amount.
        addNote("N3", "人民币", "件");
        addLine("N3", 4);
        print({"N1", "N2", "N3"});
        QCOMPARE(m_shown.size(), 1);
        const ReportPage &page = m_shown[0].model.pages[0];
        const QStringList headings({"订单号码", "货品名称", "规格", "数量", "单价", "金额"});
        const struct
        {
            const char *number;
            const char *unit;
            QStringList goods;
        } notes[] = {
            {"N1", "(公斤)", {"PO-7", "镀锌螺栓", "M8x40", "2.5", "4", "10"}},
            {"N2", "(个)", {"PO-7", "镀锌螺栓", "M8x40", "10", "4", "40"}},
            {"N3", "", {"PO-7", "镀锌螺栓", "M8x40", "10", "4"}},
        };
        // For each note, the headings row follows the note line by one row and the goods row by
        // two. The headings row carries a unit after 数量 when the note has one.
        for (const auto &note : notes) {
            const qreal top = noteTop(page, note.number);
            QVERIFY2(top > 0, note.number);
            QStringList expectedHeadings = headings;
            if (*note.unit)
                expectedHeadings.insert(4, QString::fromUtf8(note.unit));
            QCOMPARE(rowTexts(page, top + rowHeight), expectedHeadings);
            QCOMPARE(rowTexts(page, top + 2 * rowHeight), note.goods);
        }
        // The weight unit starts 158 mm past the 10 mm margin, and the weight 2.5 ends at 172.4
        // mm.
        QCOMPARE(findText(page, QStringLiteral("(公斤)"))->mm.left(), 10 + 158.0);
        QCOMPARE(findText(page, QStringLiteral("2.5"))->mm.right(), 10 + 162.4);
        QVERIFY(texts(page).contains(QStringLiteral("金额合计：50")));
    }

    void noteWithoutLinesPrintsOneEmptyRow()
    {
        addNote("N1");
        print({"N1"});
        QCOMPARE(m_shown.size(), 1);
        const ReportPage &page = m_shown[0].model.pages[0];
        const qreal top = noteTop(page, "N1");
        // Even with no goods, the headings row prints seven texts: six headings plus the count
        // unit.
        QCOMPARE(rowTexts(page, top + rowHeight).size(), 7);
        // The one empty goods row holds only empty texts, which textsBetween leaves out.
        QVERIFY(rowTexts(page, top + 2 * rowHeight).isEmpty());
        const PlacedItem *total = findText(page, QStringLiteral("金额合计：0"));
        QVERIFY(total);
        // The total falls after three rows (note line, headings, empty goods row) plus the 1.3 mm
        // gap.
        QCOMPARE(total->mm.top(), top + 3 * rowHeight + 1.3);
        QVERIFY(findText(page, "金额大写：" + words("0")));
    }

    void letterCaseDoesNotSplitACurrency()
    {
        // USD, usd and USD must form one group labelled USD, worth 3 × 10 = 30.
        for (const auto &[number, currency] : {std::pair{"N1", "USD"}, {"N2", "usd"}, {"N3", "USD"}}) {
            addNote(number, currency);
            addLine(number, 1);
        }
        print({"N1", "N2", "N3"});
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(groupingTexts(m_shown[0].model),
                 QStringList({"币种：USD", "送货单号:N1", "送货单号:N2", "送货单号:N3", "金额合计：30",
                              "金额大写：" + words("30")}));
    }

    void pageTextCountsEveryPage()
    {
        addNote("N1");
        // 45 goods rows at price 1: 38 fit on the first page, 7 run onto the second, and the total
        // 45 × 10 = 450 lands on the second.
        for (int n = 0; n < 45; ++n)
            addLine("N1", 1, QStringLiteral("货品%1").arg(n));
        print({"N1"});
        QCOMPARE(m_shown.size(), 1);
        const PageModel &model = m_shown[0].model;
        QCOMPARE(model.pages.size(), 2);
        for (int number = 1; number <= 2; ++number) {
            const ReportPage &page = model.pages[number - 1];
            const QStringList onPage = texts(page);
            QVERIFY(onPage.contains(QStringLiteral("第%1页/共2页").arg(number)));
            for (const char *text : {"东方五金厂", "请 款 明 细", "厂商：甲公司", "制表人：张三"})
                QVERIFY2(onPage.contains(QString::fromUtf8(text)), text);
            const PlacedItem *copies = findText(page, legend);
            QVERIFY(copies);
            // The legend top is 297 - 10 - 10.6 + 3.4 = 279.8 mm on each page.
            QCOMPARE(copies->mm.top(), 297 - 10 - 10.6 + 3.4);
        }
        // Below the group and note lines and the headings the first page holds 38 goods rows.
        QCOMPARE(texts(model.pages[0]).count(QStringLiteral("PO-7")), 38);
        QCOMPARE(texts(model.pages[1]).count(QStringLiteral("PO-7")), 7);
        QVERIFY(texts(model.pages[1]).contains(QStringLiteral("金额合计：450")));
    }

    void onlyListedNotesThatExistPrint_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("none exists") << QStringList({"X1", "X2"}) << QStringList();
        QTest::newRow("some exist") << QStringList({"X1", "N2"}) << QStringList({"送货单号:N2"});
        // A number listed twice prints a single note line.
        QTest::newRow("listed twice") << QStringList({"N1", "N1"}) << QStringList({"送货单号:N1"});
        // Numbers carrying quotes must match no note and change nothing; only genuine listed
        // numbers print.
        QTest::newRow("quote widening the choice") << QStringList({"N1' or '1'='1"}) << QStringList();
        QTest::newRow("quote ending the statement")
            << QStringList({"N2", "N1'); delete from SendNoteHeads; --"}) << QStringList({"送货单号:N2"});
    }

    void onlyListedNotesThatExistPrint()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, printed);
        for (const char *number : {"N1", "N2"}) {
            addNote(number);
            addLine(number, 1);
        }
        MsgBox::Recorder boxes;
        print(listed);
        QVERIFY(boxes.shown().isEmpty());
        // Both seeded notes still exist after printing, whatever was listed.
        QCOMPARE(TestSupport::scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), 2);
        // When no listed number exists, no preview is shown and no message box appears.
        if (printed.isEmpty()) {
            QVERIFY(m_shown.isEmpty());
            return;
        }
        QCOMPARE(m_shown.size(), 1);
        QStringList notes;
        for (const QString &text : groupingTexts(m_shown[0].model)) {
            if (text.startsWith(QStringLiteral("送货单号:")))
                notes.append(text);
        }
        QCOMPARE(notes, printed);
    }

    void totalTextKeepsThePlainFormForTheWords()
    {
        AmountSum goods;
        goods.add(100);
        goods.add(50.5);
        // A null amount adds nothing to the sum.
        goods.add(QVariant()); // a line without an amount
        AmountSum fees;
        fees.add(10);
        const AmountSum total = goods + fees;
        QCOMPARE(total.plainText(), QStringLiteral("160.5"));
        // printedText uses the locale's decimal sign, while plainText keeps the point for the
        // conversion to words.
        QCOMPARE(total.printedText(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("160,5"));
        QCOMPARE(total.printedText(QLocale::c()), QStringLiteral("160.5"));
    }

    void printsAsPdf()
    {
        addNote("N1", "美元");
        addLine("N1", 5);
        addFee("N1", "包装费", 12.5);
        addNote("N2");
        // N2 has 40 lines at price 2, 40 × 10 × 2 = 800 in 人民币, enough to need two pages. N1 in 美元
        // totals 5 × 10 + 12.5 = 62.5.
        for (int n = 0; n < 40; ++n)
            addLine("N2", 2, QStringLiteral("货品%1").arg(n));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("request.pdf"));
        int pages = 0;
        // This hook paints straight to a PDF and records the page count, or 0 if painting failed.
        // It captures locals by reference, so takePreviews replaces it right after the print call.
        ReportPreview::setHook([&](const Report &report, const QString &, QWidget *) {
            const PageModel model = report.generate();
            QPdfWriter writer(file);
            pages = ReportPainter::paint(model, writer) ? int(model.pages.size()) : 0;
        });
        print({"N1", "N2"});
        takePreviews();
        QCOMPARE(pages, 2);

        QProcess pdftotext;
        // With -layout, pdftotext writes the PDF's text to standard output, which is read below;
        // the test waits up to 30 s for it.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const QString &expected :
             QStringList({"东方五金厂", "厂商：甲公司", "币种：人民币", "币种：美元", "送货单号:N2",
                          "附加费用：包装费", "金额合计：800", "金额大写：" + words("800"), "金额合计：62.5",
                          "金额大写：" + words("62.5"), "第1页/共2页", "第2页/共2页", "制表人：张三",
                          "黄联：客户"})) {
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text));
        }
    }
};

QUARROW_TEST_MAIN(tst_Dunform)
#include "tst_Dunform.moc"
