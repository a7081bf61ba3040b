/*
 * Exercises Report's layout engine on in-memory MemoryRowSet data, without a database. The tests
 * cover band order for groups, detail, child, sub-detail and summary bands, the print callbacks,
 * page breaks that repeat the header and footer, wrapping and cutting text cells, and millimetre
 * placement. Each test builds a Report over its rows, calls generate and compares the page texts
 * or positions through the PageQueries helpers.
 */
#include "MemoryRowSet.h"
#include "PageQueries.h"
#include "Report.h"
#include "ReportFont.h"
#include "TextMeasure.h"

#include <QTest>

#include <map>

namespace {

const QString chineseFamily = QStringLiteral("WenQuanYi Zen Hei");

} // namespace

class tst_ReportLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bandsInPrintingOrder();
    void nestedGroupsCloseInnermostFirst();
    void afterPrintToldWhetherPrinted();
    void pageBreakRepeatsHeaderAndFooter();
    void textCellWrapsAndCutsAtHeight();
    void memoKeepsLineBreaks();
    void itemsPlacedInMillimetres();
    void systemDataPrintsToday();
};

// Notes grouped by currency, each with its goods lines and fees, a running total per currency and a
// summary: every band kind except the page frame, in one report.
void tst_ReportLayout::bandsInPrintingOrder()
{
    MemoryRowSet notes({QStringLiteral("货币"), QStringLiteral("送货单号")},
                       {{QStringLiteral("人民币"), QStringLiteral("N1")},
                        {QStringLiteral("人民币"), QStringLiteral("N2")},
                        {QStringLiteral("美元"), QStringLiteral("N3")}});
    const QStringList itemFields{QStringLiteral("货品名称"), QStringLiteral("金额")};
    // Goods lines are keyed by the note's row index. Note 1 (N2) has an empty set and only note 0
    // has fees.
    std::map<int, MemoryRowSet> items;
    items.emplace(0, MemoryRowSet(itemFields, {{QStringLiteral("x"), 100.0}, {QStringLiteral("y"), 50.5}}));
    items.emplace(1, MemoryRowSet(itemFields));
    items.emplace(2, MemoryRowSet(itemFields, {{QStringLiteral("z"), 7.0}}));
    std::map<int, MemoryRowSet> fees;
    fees.emplace(0, MemoryRowSet({QStringLiteral("金额")}, {{10.0}}));

    Report report(notes);
    // Shared by the goods and fee callbacks. The group header resets it, so every currency starts
    // again at zero.
    double groupSum = 0;
    Band &group = report.addGroupHeader(
        6.9, [](const ReportRowSet &rows, int row) { return rows.value(row, QStringLiteral("货币")); });
    group.setBeforePrint([&](const PrintContext &) {
        groupSum = 0;
        return true;
    });
    group.addDataText(QStringLiteral("货币"), {0.5, 1.3, 0, 0})
        .setOnPrint([](QString &text, const PrintContext &) { text = QStringLiteral("币种：") + text; });
    report.addGroupFooter(group, 6.9).addLabel({}, {0.5, 1.3, 0, 0}).setOnPrint([&](QString &text, auto &) {
        text = QStringLiteral("合计：") + QString::number(groupSum);
    });
    Band &detail = report.setDetail(5.8);
    detail.addDataText(QStringLiteral("送货单号"), {46.8, 0, 0, 0});
    detail.addChild(5.8).addLabel(QStringLiteral("订单号码"), {19.1, 0, 0, 0});
    Band &goods = report.addSubDetail(5.8, [&](int note) { return &items.at(note); });
    goods.addDataText(QStringLiteral("货品名称"), {20.9, 0, 0, 0});
    goods.addDataText(QStringLiteral("金额"), {150, 0, 36, 0}, Qt::AlignRight);
    goods.setAfterPrint([&](bool printed, const PrintContext &context) {
        if (printed)
            groupSum += context.value(QStringLiteral("金额")).toDouble();
    });
    // A note without fees gets a null row set.
    Band &fee = report.addSubDetail(5.8, [&](int note) -> const ReportRowSet * {
        const auto found = fees.find(note);
        return found == fees.end() ? nullptr : &found->second;
    });
    // A negative row means there is no fee row to print. Returning false keeps an empty fee line
    // from appearing, unlike the empty goods row that N2 prints.
    fee.setBeforePrint([](const PrintContext &context) { return context.row >= 0; });
    fee.addDataText(QStringLiteral("金额"), {111.9, 0, 0, 0});
    fee.setAfterPrint([&](bool printed, const PrintContext &context) {
        if (printed)
            groupSum += context.value(QStringLiteral("金额")).toDouble();
    });
    report.setSummary(10).addLabel(QStringLiteral("总计"), {0, 0, 0, 0});

    const PageModel model = report.generate();

    // The renminbi total is 100 + 50.5 + 10 = 160.5. N2's empty goods row adds nothing, since its
    // amount is empty.
    QCOMPARE(model.pages.size(), 1);
    // A note without goods lines prints one empty goods row; a note without fees prints no fee row.
    const QStringList expected{"币种：人民币", "N1",         "订单号码", "x",        "100", "y",
                               "50.5",         "10",         "N2",       "订单号码", "",    "",
                               "合计：160.5",  "币种：美元", "N3",       "订单号码", "z",   "7",
                               "合计：7",      "总计"};
    QCOMPARE(texts(model.pages[0]), expected);
    // A second run starts every group afresh.
    QCOMPARE(texts(report.generate().pages[0]), expected);
}

void tst_ReportLayout::nestedGroupsCloseInnermostFirst()
{
    MemoryRowSet rows({QStringLiteral("year"), QStringLiteral("month")}, {{"A", 1}, {"A", 2}, {"B", 2}});
    Report report(rows);
    // The year group is added first and so encloses the month group.
    for (const QString &field : {QStringLiteral("year"), QStringLiteral("month")}) {
        Band &header = report.addGroupHeader(
            5, [field](const ReportRowSet &set, int row) { return set.value(row, field); });
        header.addDataText(field, {0, 0, 0, 0}).setOnPrint([](QString &text, auto &) {
            text.prepend(u'h');
        });
        report.addGroupFooter(header, 5)
            .addDataText(field, {0, 0, 0, 0})
            .setOnPrint([](QString &text, auto &) { text.prepend(u'f'); });
    }
    report.setDetail(5).addLabel(QStringLiteral("r"), {0, 0, 0, 0});

    // The month group restarts under a new year even though its key stays 2.
    QCOMPARE(texts(report.generate().pages[0]),
             (QStringList{"hA", "h1", "r", "f1", "h2", "r", "f2", "fA", "hB", "h2", "r", "f2", "fB"}));
}

void tst_ReportLayout::afterPrintToldWhetherPrinted()
{
    MemoryRowSet rows({QStringLiteral("n")}, {{1}, {2}, {3}});
    Report report(rows);
    Band &detail = report.setDetail(5);
    detail.addDataText(QStringLiteral("n"), {0, 0, 0, 0});
    detail.addChild(5).addLabel(QStringLiteral("child"), {0, 0, 0, 0});
    // Row 1 (value 2) is suppressed together with its child band, but afterPrint is still called
    // for it with false.
    detail.setBeforePrint([](const PrintContext &context) { return context.row != 1; });
    QList<bool> printed;
    QList<int> pageNumbers;
    detail.setAfterPrint([&](bool wasPrinted, const PrintContext &context) {
        printed.append(wasPrinted);
        pageNumbers.append(context.pageNumber);
    });
    int reportStarts = 0;
    // Runs once per generate call, not once per row.
    report.setBeforePrint([&] { ++reportStarts; });

    const PageModel model = report.generate();

    QCOMPARE(texts(model.pages[0]), (QStringList{"1", "child", "3", "child"}));
    QCOMPARE(printed, (QList<bool>{true, false, true}));
    QCOMPARE(pageNumbers, (QList<int>{1, 1, 1}));
    QCOMPARE(reportStarts, 1);
}

// Half-A4 with 10 mm margins leaves 128.5 mm; a 20 mm header and a 10 mm footer leave room for nine 10 mm
// detail rows per page.
void tst_ReportLayout::pageBreakRepeatsHeaderAndFooter()
{
    MemoryRowSet rows({QStringLiteral("n")});
    for (int n = 1; n <= 20; ++n)
        rows.addRow({n});
    Report report(rows);
    // A 148.5 mm page minus 10 mm margins, a 20 mm header and a 10 mm footer leaves 98.5 mm, so 20
    // rows split as 9, 9 and 2.
    report.setPageSize({210, 148.5});
    report.setPageHeader(20).addLabel(QStringLiteral("送货单"), {0, 0, 190, 0}, Qt::AlignHCenter);
    int totalPages = 0;
    Band &footer = report.setPageFooter(10);
    footer.setFrame(Band::Edge::Top | Band::Edge::Bottom);
    footer.addLabel({}, {150, 2, 0, 0}).setOnPrint([&](QString &text, const PrintContext &context) {
        text = QStringLiteral("第%1页/共%2页").arg(context.pageNumber).arg(totalPages);
    });
    report.setDetail(10).addDataText(QStringLiteral("n"), {0, 0, 0, 0});

    // prepare returns the page count before generate runs, so the footer callback can print "共3页"
    // on page one as well.
    totalPages = report.prepare();
    const PageModel model = report.generate();

    QCOMPARE(totalPages, 3);
    QCOMPARE(model.pages.size(), 3);
    const QList<int> rowsPerPage{9, 9, 2};
    int firstRow = 1;
    for (int page = 0; page < 3; ++page) {
        QStringList expected{QStringLiteral("送货单")};
        for (int n = firstRow; n < firstRow + rowsPerPage[page]; ++n)
            expected.append(QString::number(n));
        expected.append(QStringLiteral("第%1页/共3页").arg(page + 1));
        QCOMPARE(texts(model.pages[page]), expected);
        firstRow += rowsPerPage[page];

        // The footer's bottom edge lies on the bottom margin, on the last page too.
        qreal lowestLine = 0;
        for (const PlacedItem &item : model.pages[page].items) {
            if (item.kind == PlacedItem::Kind::Line)
                lowestLine = qMax(lowestLine, item.mm.bottom());
        }
        // The footer's bottom edge is 148.5 − 10 = 138.5 mm, even when the last page holds only
        // two rows.
        QCOMPARE(lowestLine, 138.5);
        // The last row on each page starts at the 10 mm margin plus the 20 mm header plus 10 mm
        // for each row above it.
        QCOMPARE(findText(model.pages[page], QString::number(firstRow - 1))->mm.top(),
                 30.0 + 10 * (rowsPerPage[page] - 1));
    }
}

void tst_ReportLayout::textCellWrapsAndCutsAtHeight()
{
    const QString name = QStringLiteral("高强度镀锌六角螺栓配套螺母与平垫圈及弹簧垫圈");
    MemoryRowSet rows({QStringLiteral("货品名称")}, {{name}});
    Report report(rows);
    Band &detail = report.setDetail(11.4);
    const QFont font = ReportFont::pixels(chineseFamily, 13);
    detail.addTextCell(QStringLiteral("货品名称"), {30.2, 0, 23, 9.8}).setFont(font);

    const QStringList lines = texts(report.generate().pages[0]);

    const qreal lineHeight = TextMeasure::lineHeightMm(font);
    // The cell keeps as many whole lines as fit in its 9.8 mm height, and the rest of the name is
    // dropped.
    QCOMPARE(lines.size(), int(9.8 / lineHeight));
    QVERIFY(lines.size() >= 2);
    // The printed lines, joined together, must form a strict prefix of the name.
    QVERIFY(name.startsWith(lines.join(QString())));
    QVERIFY(lines.join(QString()).size() < name.size());
    for (const QString &line : lines)
        QVERIFY2(TextMeasure::widthMm(font, line) <= 23, qPrintable(line));
}

void tst_ReportLayout::memoKeepsLineBreaks()
{
    MemoryRowSet rows({});
    Report report(rows);
    ReportItem &memo = report.setSummary(26.7).addMemo({19.1, 0.8, 159, 8.7});
    memo.setFont(ReportFont::points(QStringLiteral("WenQuanYi Micro Hei"), 10));
    // The memo text is set in the report's beforePrint, before layout. Its CR LF break yields two
    // lines with no empty line between them.
    report.setBeforePrint([&] { memo.setText(QStringLiteral("先付款\r\n后发货")); });

    const ReportPage page = report.generate().pages[0];

    QCOMPARE(texts(page), (QStringList{"先付款", "后发货"}));
    QVERIFY(findText(page, "后发货")->mm.top() > findText(page, "先付款")->mm.bottom() - 0.01);
}

// Positions are millimetres from the band's left margin corner; the page model holds paper millimetres.
void tst_ReportLayout::itemsPlacedInMillimetres()
{
    MemoryRowSet rows({QStringLiteral("金额")}, {{148.9}});
    Report report(rows);
    report.setPageHeader(23).addLine(23, 0, 190);
    report.setDetail(11.4).addDataText(QStringLiteral("金额"), {130, 3.7, 18.9, 0}, Qt::AlignRight);

    const ReportPage page = report.generate().pages[0];

    const PlacedItem *amount = findText(page, "148.9");
    QVERIFY(amount);
    // The right-aligned box spans 130 to 148.9 mm, so its text ends at the 10 mm margin plus
    // 148.9.
    QCOMPARE(amount->mm.right(), 10 + 148.9);
    // The top is the margin plus the 23 mm page header plus the 3.7 mm offset.
    QCOMPARE(amount->mm.top(), 10 + 23 + 3.7);
    QCOMPARE(amount->alignment, Qt::AlignRight);
    QCOMPARE(page.items.first().kind, PlacedItem::Kind::Line);
    // The header's line at 23 mm lands at 33 mm on the paper, running from 10 to 200 mm.
    QCOMPARE(page.items.first().mm, QRectF(QPointF(10, 33), QPointF(200, 33)));
}

void tst_ReportLayout::systemDataPrintsToday()
{
    MemoryRowSet rows({});
    Report report(rows);
    report.setPageHeader(10).addSystemData(ReportItem::SystemField::Date, {154.5, 13.2, 32, 0},
                                           Qt::AlignHCenter);

    // Reading the date before and after generating lets the check pass even when the run crosses
    // midnight.
    const QDate before = QDate::currentDate();
    const QString printed = texts(report.generate().pages[0]).value(0);
    const QDate after = QDate::currentDate();

    const QLocale locale = QLocale::system();
    QVERIFY2(printed == locale.toString(before, QLocale::ShortFormat) ||
                 printed == locale.toString(after, QLocale::ShortFormat),
             qPrintable(printed));
}

QTEST_MAIN(tst_ReportLayout)
#include "tst_ReportLayout.moc"
