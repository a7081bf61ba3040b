/*
 * Tests the monthly customer ledger report reached through PrtDllEntry. Each test fills a cleared
 * test database with one factory, two customers and numbered send notes. It then calls the entry
 * for a year and month and inspects what reached the preview. The preview hook installed in
 * initTestCase stores each report's title and generated page model in m_shown instead of showing a
 * window. Tests then read texts and millimetre positions through the PageQueries helpers, and a
 * MsgBox::Recorder checks that no message box appeared.
 */
#include "TestSupport.h"

#include "PageQueries.h"
#include "Report.h"
#include "ReportPreview.h"
#include "db/DbConnection.h"
#include "ui/MsgBox.h"

// Declared with C linkage. It takes a parent window, which every test passes as null, plus the
// year and month to report on.
extern "C" void PrtDllEntry(QWidget *appWindow, qint32 year, qint32 month);

using TestSupport::exec;

namespace {

// One recorded preview. The model is generated inside the hook, so it shows the report as it stood
// when the preview was requested.
struct Shown
{
    QString title;
    PageModel model;
};

// Height in millimetres of one printed ledger line, as the position checks below expect.
constexpr qreal rowHeight = 5.8;
// Page margin in millimetres that the expected right and left edges are offset by.
constexpr qreal leftMargin = 10;

// The texts printed at the same top as the given one, left to right as the band placed them.
QStringList rowOf(const ReportPage &page, const QString &text)
{
    // An absent text gives an empty list. The 0.01 mm tolerance absorbs floating-point error in
    // the computed tops, and the found item itself is part of the row.
    const PlacedItem *item = findText(page, text);
    if (!item)
        return {};
    QStringList row;
    for (const PlacedItem &other : page.items) {
        if (other.kind == PlacedItem::Kind::Text && qAbs(other.mm.top() - item->mm.top()) < 0.01)
            row.append(other.text);
    }
    return row;
}

} // namespace

class tst_Ledgerview : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // Filled by the preview hook and emptied again in init.
    QList<Shown> m_shown;
    // Numbers the notes N1, N2 and so on. It is reset in init, so every test starts again from N1.
    int m_notes = 0;

    // A note of May 2003 with one line of the given amount.
    void addNote(const QString &cust, const QString &currency, double amount, bool closed,
                 const QString &date = QStringLiteral("2003-05-14 10:00:00"))
    {
        const QString number = QStringLiteral("N%1").arg(++m_notes);
        // The closed flag is stored as 1 or 0 in 货款已收, and the pricing unit is always '数量'.
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 货款已收, 日期) "
             "values (:n, '数量', :currency, 'admin', :cust, :closed, :date)",
             {{"n", number},
              {"currency", currency},
              {"cust", cust},
              {"closed", closed ? 1 : 0},
              {"date", date}});
        // A single item with quantity 1 makes the note's amount equal the given unit price.
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", number}, {"price", amount}});
    }

    void addCustomer(const QString &id, const QString &name)
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, :name, 'admin')",
             {{"id", id}, {"name", name}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        // The hook generates the page model immediately, so the tests never keep the Report
        // itself.
        ReportPreview::setHook([this](const Report &report, const QString &title, QWidget *) {
            m_shown.append({title, report.generate()});
        });
    }

    // Removes the hook so that later code no longer calls into this destroyed test object.
    void cleanupTestCase() { ReportPreview::setHook({}); }

    void init()
    {
        m_shown.clear();
        m_notes = 0;
        // Clearing the database in every init keeps one test's notes out of another test's totals.
        TestSupport::clearDatabase(*m_db);
        // The factory name is checked later in the page footer row.
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                    "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
        addCustomer("C1", "甲公司");
        addCustomer("C2", "乙公司");
    }

    // A customer with two currencies is one group of two lines; the summary adds up each currency
    // over all customers, exactly to the cent.
    void customersCurrenciesAndTheSummary()
    {
        addNote("C1", "人民币", 12.5, true);
        addNote("C1", "美元", 7, false);
        addNote("C2", "人民币", 0.1, false);
        addNote("C2", "人民币", 0.2, false);
        // C3 has a note but no customer record, so its name prints empty, as checked against row
        // C3 below.
        addNote("C3", "人民币", 0, false); // no customer record
        // This June note must be left out of every May figure: its 99 appears in none of the
        // totals.
        addNote("C1", "人民币", 99, true, "2003-06-01 00:00:00");
        MsgBox::Recorder boxes;
        PrtDllEntry(nullptr, 2003, 5);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].title, QStringLiteral("统计报表预览"));
        const PageModel &model = m_shown[0].model;
        QCOMPARE(model.pageSizeMm, QSizeF(210, 297));
        QCOMPARE(model.pages.size(), 1);
        const ReportPage &page = model.pages[0];

        QCOMPARE(rowOf(page, "统计月份：2003 年 5 月").size(), 2);
        // The month text and the table date share a row, so the date is the last of the two.
        const QString date = rowOf(page, "统计月份：2003 年 5 月").last();
        QVERIFY2(date.startsWith("制表日期：" +
                                 QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)),
                 qPrintable(date));
        // The date is right-aligned on the 190 mm line width, ending at 200 mm.
        QCOMPARE(findText(page, date)->mm.right(), leftMargin + 190);
        QCOMPARE(rowOf(page, "客户编号"), QStringList({"客户编号", "客户姓名", "未收款", "已收款", "币种"}));

        // group headers, each followed by its detail lines, then the summary
        const QString totals = QStringLiteral("2003 年 5 月，所有送货单款项总和：人民币 12.8；美元 7；");
        // The summary band begins 2.1 mm above its first text.
        const qreal summaryTop = findText(page, totals)->mm.top() - 2.1;
        // The detail area starts at 34 mm: the 10 mm margin plus the 17.7 mm and 6.3 mm bands
        // above it.
        QCOMPARE(textsBetween(page, 10 + 17.7 + 6.3, summaryTop),
                 QStringList({"C1", "甲公司", "0.000", "12.500", "人民币", "7.000", "0.000", "美元", "C2",
                              "乙公司", "0.300", "0.000", "人民币", "C3", "0.000", "0.000", "人民币"}));
        QCOMPARE(rowOf(page, "C3"), QStringList({"C3", ""}));
        const qreal firstGroup = findText(page, "C1")->mm.top();
        QCOMPARE(firstGroup, 10 + 17.7 + 6.3);
        QCOMPARE(findText(page, "12.500")->mm.top(), firstGroup + rowHeight);
        QCOMPARE(findText(page, "7.000")->mm.top(), firstGroup + 2 * rowHeight + 1.1);
        QCOMPARE(findText(page, "C2")->mm.top(), firstGroup + 3 * rowHeight + 2 * 1.1);
        // 12.500 sits in the 已收款 column, 7.000 in the 未收款 column, and the currency name starts at
        // 165.1 mm.
        QCOMPARE(findText(page, "12.500")->mm.right(), leftMargin + 146.3);
        QCOMPARE(findText(page, "7.000")->mm.right(), leftMargin + 110.3);
        QCOMPARE(findText(page, "美元")->mm.left(), leftMargin + 165.1);

        // Three headers at 5.8 mm plus four lines at 6.9 mm give 45 mm, which equals 7 × 5.8 + 4 ×
        // 1.1.
        QCOMPARE(summaryTop, firstGroup + 7 * rowHeight + 4 * 1.1);
        // The summary ends above 278.5 mm, leaving room for the page footer. May renminbi is 12.5
        // + 0.1 + 0.2 + 0 = 12.8, of which only the closed 12.5 is received. 0.1 + 0.2 must print
        // as 0.3, and a currency with nothing received still shows as 0.
        QCOMPARE(textsBetween(page, summaryTop, 297 - 10 - 8.5),
                 QStringList(
                     {totals, "已收货款总和：人民币 12.5；美元 0；", "未收货款总和：人民币 0.3；美元 7；"}));
        // The footer row carries the factory name and the page count.
        QCOMPARE(rowOf(page, "东方五金厂"), QStringList({"东方五金厂", "第1页/共1页"}));
    }

    void nothingIsShownForAMonthWithoutNotes_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        // The notes sit one second before and exactly at the month's bounds, so neither may fall
        // inside May.
        QTest::newRow("notes only in the months around it") << 2003 << 5;
        // An invalid month must neither show a preview nor raise a message box.
        QTest::newRow("month 13") << 2003 << 13;
    }

    void nothingIsShownForAMonthWithoutNotes()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        addNote("C1", "人民币", 1, false, "2003-04-30 23:59:59");
        addNote("C1", "人民币", 1, false, "2003-06-01 00:00:00");
        MsgBox::Recorder boxes;
        PrtDllEntry(nullptr, year, month);
        QVERIFY(m_shown.isEmpty());
        QVERIFY(boxes.shown().isEmpty());
    }

    // The page text counts the pages of the whole report on every page, the first one too.
    void everyPageKnowsThePageCount()
    {
        // a group of one line takes 12.7 mm: 19 on a page, so 45 customers fill three pages
        for (int customer = 1; customer <= 45; ++customer)
            addNote(QStringLiteral("K%1").arg(customer, 2, 10, QLatin1Char('0')), "人民币", customer, false);
        PrtDllEntry(nullptr, 2003, 5);
        QCOMPARE(m_shown.size(), 1);
        const PageModel &model = m_shown[0].model;
        QCOMPARE(model.pages.size(), 3);
        for (int number = 1; number <= 3; ++number) {
            const QStringList page = texts(model.pages[number - 1]);
            QVERIFY(page.contains(QStringLiteral("第%1页/共3页").arg(number)));
            for (const char *text : {"业务统计报表", "统计月份：2003 年 5 月", "客户编号", "东方五金厂"})
                QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        }
        // Nineteen currency cells on page one means 19 one-line groups, leaving 19 and 7 for the
        // next two pages.
        QCOMPARE(texts(model.pages[0]).count(QStringLiteral("人民币")), 19);
        // The unreceived renminbi total is 1 + 2 + … + 45 = 1035, and it appears only on the last
        // page.
        QVERIFY(texts(model.pages[2]).contains(QStringLiteral("未收货款总和：人民币 1035；")));
    }
};

QUARROW_TEST_MAIN(tst_Ledgerview)
#include "tst_Ledgerview.moc"
