/*
 * Drives the delivery-note entry point PrtDllEntry for one note number and checks what it would
 * show. takePreviews installs a ReportPreview hook that generates each report and records its
 * title, its page model, and the database connections open at that moment. Each test seeds one
 * customer, the letterhead, and notes, lines and fees, then calls print and compares texts and
 * millimetre positions on the half-height page. Some tests rename the letterhead table to force a
 * read error, open the real preview dialog, or paint to PDF and read it back with pdftotext. Tests
 * that swap the hook call takePreviews again afterwards.
 */
#include "TestSupport.h"

#include "PageQueries.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "db/DbConnection.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>

// Entry point with C linkage that takes a single note number as a C string.
extern "C" void PrtDllEntry(QWidget *appWindow, const char *noteNumber);

using TestSupport::exec;

namespace {

// What the preview would have shown.
struct Shown
{
    QString title;
    PageModel model;
    // Connection names open while the hook ran, used to see the print's own connection.
    QStringList connectionsOpen;
};

// Page header 23 mm and column headings 5.8 mm below the 10 mm margin; a goods row is 11.4 mm high.
constexpr qreal firstGoodsRowTop = 10 + 23 + 5.8;
constexpr qreal goodsRowHeight = 11.4;

} // namespace

class tst_Haulslip : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    QList<Shown> m_shown;

    void addNote(const QString &number, const QString &basis = QStringLiteral("数量"),
                 const QVariant &remark = QStringLiteral("当日送达"))
    {
        // Every note is for C1, in 人民币, by admin and delivered by 王五; remark can be any value, a
        // line break included.
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "说明, 送货人) "
             "values (:n, :basis, '个', '公斤', '人民币', 'admin', 'C1', :remark, '王五')",
             {{"n", number}, {"basis", basis}, {"remark", remark}});
    }

    void addLine(const QString &number, const QString &name = QStringLiteral("镀锌螺栓"))
    {
        // Each line has quantity 10, weight 2.5, price 12.5, 3 pieces and remark 加急, so by count
        // its amount is 10 × 12.5 = 125.
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values (:n, 'PO-7', :name, 'M8x40', 10, 2.5, 12.5, 3, '加急')",
             {{"n", number}, {"name", name}});
    }

    void addFee(const QString &number, const QString &text, double amount)
    {
        exec(*m_db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values (:n, :t, :a)",
             {{"n", number}, {"t", text}, {"a", amount}});
    }

    // Only the pointer of the temporary byte array is passed, and the array lives until the call
    // returns.
    void print(const QByteArray &number) { PrtDllEntry(nullptr, number.constData()); }

    void takePreviews()
    {
        ReportPreview::setHook([this](const Report &report, const QString &title, QWidget *) {
            // connectionNames is read while the print is still running, so it includes any
            // connection the print opened.
            m_shown.append({title, report.generate(), QSqlDatabase::connectionNames()});
        });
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
        // Deleting the letterhead rows first leaves exactly one after the insert below.
        exec(*m_db, "delete from FactoryInfo");
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                    "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
    }

    void noteWithLineAndFee()
    {
        addNote("N1");
        addLine("N1");
        addFee("N1", "运费", 30);
        MsgBox::Recorder boxes;
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].title, QStringLiteral("送货单预览"));
        const PageModel &model = m_shown[0].model;
        // The page is 210 × 148.5 mm, half the height of A4.
        QCOMPARE(model.pageSizeMm, QSizeF(210, 148.5));
        QCOMPARE(model.pages.size(), 1);
        const QStringList page = texts(model.pages[0]);
        for (const char *text : {"东方五金厂送货单", "地址：滨江路8号", "电话：0571-8888  传真：0571-9999",
                                 "NO. N1", "厂商：甲公司", "币种：人民币", "制表人：admin", "送货人：王五",
                                 "当日送达", "收货单位签章："}) {
            QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        }
        // The goods row holds the line's texts in placement order, amount 125 included, followed
        // by the count and weight units.
        QCOMPARE(textsBetween(model.pages[0], firstGoodsRowTop, firstGoodsRowTop + goodsRowHeight),
                 QStringList(
                     {"PO-7", "镀锌螺栓", "M8x40", "加急", "10", "2.5", "12.5", "125", "3", "个", "公斤"}));
        // The fee row is 5.3 mm high and sits right under the single goods row.
        QCOMPARE(textsBetween(model.pages[0], firstGoodsRowTop + goodsRowHeight,
                              firstGoodsRowTop + goodsRowHeight + 5.3),
                 QStringList({"附加说明：", "运费", "金额：", "30"}));
        QVERIFY(boxes.shown().isEmpty());
    }

    void unitPriceLabelFollowsPricingBasis_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("label");
        QTest::newRow("by count") << QStringLiteral("数量") << QStringLiteral("(个)");
        QTest::newRow("by weight") << QStringLiteral("重量") << QStringLiteral("(公斤)");
    }

    void unitPriceLabelFollowsPricingBasis()
    {
        QFETCH(QString, basis);
        QFETCH(QString, label);
        addNote("N1", basis);
        addLine("N1");
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        const ReportPage &page = m_shown[0].model.pages[0];
        const PlacedItem *unit = findText(page, label);
        QVERIFY(unit);
        // The unit label starts 134.1 mm past the 10 mm margin and stands within 1 mm of the
        // unit-price heading's top.
        QCOMPARE(unit->mm.left(), 10 + 134.1);
        QVERIFY(qAbs(unit->mm.top() - findText(page, QStringLiteral("单价"))->mm.top()) < 1);
    }

    void feeRowsFollowTheGoods_data()
    {
        QTest::addColumn<int>("fees");
        QTest::newRow("none") << 0;
        QTest::newRow("three") << 3;
    }

    void feeRowsFollowTheGoods()
    {
        QFETCH(int, fees);
        addNote("N1");
        addLine("N1");
        addLine("N1");
        for (int n = 1; n <= fees; ++n)
            addFee("N1", QStringLiteral("费用%1").arg(n), n);
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        const ReportPage &page = m_shown[0].model.pages[0];
        // Two goods rows put the fees at 38.8 + 2 × 11.4 = 61.6 mm; fee n sits (n - 1) × 5.3 mm
        // lower, so the third is at 72.2.
        const qreal feesTop = firstGoodsRowTop + 2 * goodsRowHeight;
        // One fee label prints per fee, and none when there are no fees.
        QCOMPARE(texts(page).count(QStringLiteral("附加说明：")), fees);
        for (int n = 1; n <= fees; ++n) {
            const PlacedItem *fee = findText(page, QStringLiteral("费用%1").arg(n));
            QVERIFY(fee);
            QCOMPARE(fee->mm.top(), feesTop + (n - 1) * 5.3);
        }
    }

    void noteWithoutLinesPrintsOneRowOfUnits()
    {
        addNote("N1");
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        const ReportPage &page = m_shown[0].model.pages[0];
        for (const char *heading :
             {"订单号码", "货品名称", "规格", "数量", "重量", "单价", "金额", "件数", "备注"})
            QVERIFY2(findText(page, QString::fromUtf8(heading)), heading);
        // Without lines one goods row still prints, holding only the count and weight units.
        QCOMPARE(textsBetween(page, firstGoodsRowTop, firstGoodsRowTop + goodsRowHeight),
                 QStringList({"个", "公斤"}));
    }

    void longGoodsNameWrapsAndIsCut()
    {
        // A 7-character name repeated 8 times makes 56 characters, too long for two lines of the
        // goods-name column.
        const QString name = QStringLiteral("镀锌六角头螺栓").repeated(8);
        addNote("N1");
        addLine("N1", name);
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        QStringList lines;
        for (const PlacedItem &item : m_shown[0].model.pages[0].items) {
            // Texts starting at 40.2 mm are taken as the goods-name column.
            if (item.kind == PlacedItem::Kind::Text && qAbs(item.mm.left() - (10 + 30.2)) < 0.01)
                lines.append(item.text);
        }
        // The name wraps onto exactly two lines, which together form a shortened prefix of it: the
        // rest is cut.
        QCOMPARE(lines.size(), 2);
        QVERIFY(name.startsWith(lines.join(QString())));
        QVERIFY(lines.join(QString()).size() < name.size());
    }

    void longNoteRunsOntoFurtherPages()
    {
        addNote("N1");
        // Twelve 11.4 mm goods rows do not fit on one page.
        for (int n = 0; n < 12; ++n)
            addLine("N1", QStringLiteral("货品%1").arg(n));
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        const PageModel &model = m_shown[0].model;
        QVERIFY(model.pages.size() >= 2);
        int headings = 0;
        int goods = 0;
        const QRegularExpression goodsName(QStringLiteral("^货品\\d+$"));
        for (const ReportPage &page : model.pages) {
            const QStringList onPage = texts(page);
            QVERIFY(onPage.contains(QStringLiteral("东方五金厂送货单")));
            QVERIFY(onPage.contains(QStringLiteral("NO. N1")));
            const PlacedItem *legend = findText(
                page, QStringLiteral("白联：存根                  红联：请款                  蓝联：会计"
                                     "                  黄联：客户"));
            QVERIFY(legend);
            // The legend top is 148.5 - 10 - 26.7 + 20.1 = 131.9 mm on each page.
            QCOMPARE(legend->mm.top(), 148.5 - 10 - 26.7 + 20.1);
            headings += onPage.count(QStringLiteral("订单号码"));
            for (const QString &text : onPage)
                goods += goodsName.match(text).hasMatch();
        }
        // Column headings print once across all pages, while the letterhead, the number and the
        // legend repeat on each.
        QCOMPARE(headings, 1);
        QCOMPARE(goods, 12);
    }

    void remarkLineBreakPrintsTwoLines()
    {
        addNote("N1", QStringLiteral("数量"), QStringLiteral("上午送达\n请提前联系"));
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        const ReportPage &page = m_shown[0].model.pages[0];
        const PlacedItem *first = findText(page, QStringLiteral("上午送达"));
        const PlacedItem *second = findText(page, QStringLiteral("请提前联系"));
        QVERIFY(first && second);
        QCOMPARE(first->mm.left(), second->mm.left());
        QVERIFY(second->mm.top() > first->mm.top());
        // The second line's bottom stays within 148.5 - 10 - 26.7 + 0.8 + 8.7 = 121.3 mm, with
        // 0.01 mm for rounding.
        QVERIFY(second->mm.bottom() <= 148.5 - 10 - 26.7 + 0.8 + 8.7 + 0.01);
    }

    void emptyFactoryTableGivesEmptyLetterhead()
    {
        exec(*m_db, "delete from FactoryInfo");
        addNote("N1");
        MsgBox::Recorder boxes;
        print("N1");
        QCOMPARE(m_shown.size(), 1);
        const QStringList page = texts(m_shown[0].model.pages[0]);
        // With no letterhead row, the labels still print with empty values and no message box
        // shows.
        QVERIFY(page.contains(QStringLiteral("送货单")));
        QVERIFY(page.contains(QStringLiteral("地址：")));
        QVERIFY(page.contains(QStringLiteral("电话：  传真：")));
        QVERIFY(boxes.shown().isEmpty());
    }

    void unreadableLetterheadShowsTheErrorAndStillPrints()
    {
        addNote("N1");
        // Renaming the table makes reading the letterhead fail for this print only.
        m_db->executeBatch(QStringLiteral("alter table FactoryInfo rename to FactoryInfo_away"));
        MsgBox::Recorder boxes;
        print("N1");
        // The table is renamed back before any check, because a failing check leaves the test
        // early and would break every later test.
        m_db->executeBatch(QStringLiteral("alter table FactoryInfo_away rename to FactoryInfo"));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("操作发生错误，错误内容为：")));
        QCOMPARE(m_shown.size(), 1);
        const QStringList page = texts(m_shown[0].model.pages[0]);
        QVERIFY(page.contains(QStringLiteral("送货单")));
        QVERIFY(page.contains(QStringLiteral("NO. N1")));
    }

    void unknownNumberShowsNothing()
    {
        addNote("N1");
        MsgBox::Recorder boxes;
        // An unknown number shows no preview and no message box.
        print("N2");
        QVERIFY(m_shown.isEmpty());
        QVERIFY(boxes.shown().isEmpty());
    }

    void eachCallHasItsOwnConnectionAndReadsAnew()
    {
        addNote("N1");
        const QStringList before = QSqlDatabase::connectionNames();
        print("N1");
        // The connection list is the same after each print, so the print removes the connection it
        // opened.
        QCOMPARE(QSqlDatabase::connectionNames(), before);
        exec(*m_db, "update FactoryInfo set 工厂名称 = '西山机械厂'");
        print("N1");
        QCOMPARE(QSqlDatabase::connectionNames(), before);

        QCOMPARE(m_shown.size(), 2);
        for (const Shown &shown : std::as_const(m_shown))
            QCOMPARE(shown.connectionsOpen.size(), before.size() + 1);
        QVERIFY(texts(m_shown[0].model.pages[0]).contains(QStringLiteral("东方五金厂送货单")));
        // The second print shows the updated factory name, so each call reads the table again.
        QVERIFY(texts(m_shown[1].model.pages[0]).contains(QStringLiteral("西山机械厂送货单")));
    }

    void previewWindowOffersPrintingAndSavingAsPdf()
    {
        addNote("N1");
        addLine("N1");
        // With the hook cleared, the real modal preview dialog opens and print blocks until it
        // closes.
        ReportPreview::setHook({});
        QString title;
        bool canSave = false;
        QTimer poll;
        // Every 10 ms, within the dialog's event loop, the timer checks whether a print preview
        // dialog is the active modal widget. Once it is, the timer reads the title, looks for the
        // save-as-PDF action and closes the dialog so print returns.
        poll.callOnTimeout([&] {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            poll.stop();
            title = preview->windowTitle();
            canSave = preview->findChild<QAction *>(QStringLiteral("SavePdfAction")) != nullptr;
            preview->close();
        });
        poll.start(10);
        print("N1");
        // Restores the capturing hook for later tests.
        takePreviews();
        QCOMPARE(title, QStringLiteral("送货单预览"));
        QVERIFY(canSave);
    }

    void printsAsPdf()
    {
        addNote("N1");
        addLine("N1");
        addFee("N1", "运费", 30);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("note.pdf"));
        bool painted = false;
        // This hook paints the report into the PDF file; it captures locals by reference, so
        // takePreviews replaces it right after print.
        ReportPreview::setHook([&](const Report &report, const QString &, QWidget *) {
            QPdfWriter writer(file);
            painted = ReportPainter::paint(report.generate(), writer);
        });
        print("N1");
        takePreviews();
        QVERIFY(painted);

        QProcess pdftotext;
        // With -layout the text goes to standard output, and the test waits up to 30 s for it.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const char *expected : {"东方五金厂送货单", "地址：滨江路8号", "电话：0571-8888",
                                     "传真：0571-9999", "NO. N1", "订单号码", "货品名称", "单价", "(个)",
                                     "镀锌螺栓", "125", "12.5", "运费", "白联：存根", "黄联：客户"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(expected + ("\n" + text)));
        }
    }
};

QUARROW_TEST_MAIN(tst_Haulslip)
#include "tst_Haulslip.moc"
