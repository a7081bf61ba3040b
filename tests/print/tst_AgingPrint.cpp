/*
 * Exercises the aging-analysis print by seeding sales notes of chosen ages and amounts, calling
 * AgingPrint::preview, and reading the resulting page model instead of a window. initTestCase
 * installs a ReportPreview hook that generates each report into m_shown. init wipes the database
 * and reseeds the letterhead, a non-admin user and two customers. Each test then adds notes with
 * addNote before one preview call. Assertions find printed texts with the PageQueries helpers and
 * rowOf, comparing both the texts and their millimetre positions.
 */
#include "TestSupport.h"

#include "AgingPrint.h"
#include "PageQueries.h"
#include "Report.h"
#include "ReportPreview.h"
#include "db/DbConnection.h"
#include "ui/MsgBox.h"

using TestSupport::exec;

namespace {

// Fixed reference day, so note dates computed from it give the same ages on any run day.
const QDate kAsOf(2026, 6, 30);
// Page margin in millimetres, used to check where right-aligned texts end.
constexpr qreal leftMargin = 10;

// One captured preview: the window title and the model generated from the report.
struct Shown
{
    QString title;
    PageModel model;
};

// The texts printed at the same top as the given one, left to right as the band placed them.
QStringList rowOf(const ReportPage &page, const QString &text)
{
    // Only the first matching item anchors the row, so a text printed twice picks the earlier one
    // in page order; an absent text gives an empty list.
    const PlacedItem *item = findText(page, text);
    if (!item)
        return {};
    QList<const PlacedItem *> row;
    // Tops within 0.01 mm count as one row, which absorbs rounding in millimetre sums; the anchor
    // itself is included.
    for (const PlacedItem &other : page.items)
        if (other.kind == PlacedItem::Kind::Text && qAbs(other.mm.top() - item->mm.top()) < 0.01)
            row.append(&other);
    // Sorting by left edge gives the reading order, whatever order the band added the items in.
    std::sort(row.begin(), row.end(), [](auto *a, auto *b) { return a->mm.left() < b->mm.left(); });
    QStringList result;
    for (const PlacedItem *other : row)
        result.append(other->text);
    return result;
}

} // namespace

class tst_AgingPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    QList<Shown> m_shown;
    // Counter for note numbers; init resets it so each test starts again at N1.
    int m_notes = 0;

    void addNote(const QString &cust, int daysOld, double amount, const QString &user = "admin",
                 const QString &currency = "人民币")
    {
        // Each call takes the next number and adds one item of quantity 1 at the given price, so
        // the note is worth exactly amount.
        const QString number = QStringLiteral("N%1").arg(++m_notes);
        // The note is dated daysOld before kAsOf and stored unpaid: daysOld 10 gives 2026-06-20
        // 10:00:00.
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 货款已收, 日期) "
             "values (:n, '数量', :currency, :user, :cust, 0, :date)",
             {{"n", number},
              {"currency", currency},
              {"user", user},
              {"cust", cust},
              {"date", QString(kAsOf.addDays(-daysOld).toString(u"yyyy-MM-dd") + " 10:00:00")}});
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", number}, {"price", amount}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        // The hook replaces the preview window: each report is generated at once and stored with
        // its title, so tests read pages without any UI; cleanupTestCase removes it.
        ReportPreview::setHook([this](const Report &report, const QString &title, QWidget *) {
            m_shown.append({title, report.generate()});
        });
    }

    void cleanupTestCase() { ReportPreview::setHook({}); }

    void init()
    {
        m_shown.clear();
        m_notes = 0;
        TestSupport::clearDatabase(*m_db);
        // bob is a non-administrator who owns C2, while C1 belongs to admin; whoseNotes relies on
        // this split.
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('bob', '', 0, '')");
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                    "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '乙公司', 'bob')");
    }

    // The letterhead, the day and whose notes, a line per customer and currency under the bucket
    // headings, and each currency's totals exact to the cent.
    void linesAndTotalsUnderTheLetterhead()
    {
        // Ages 10, 31, 61 and 95 days fall in the 0–30, 31–60, 61–90 and over-90 buckets; the
        // 95-day note is in a second currency, so it gets its own line.
        addNote("C1", 10, 0.1);
        addNote("C1", 31, 0.2);
        addNote("C1", 95, 7, "admin", "美元");
        addNote("C2", 61, 3.3, "bob");
        MsgBox::Recorder boxes;
        // The user id is passed in capitals, yet the scope expected below is all users' notes.
        AgingPrint::preview(nullptr, "ADMIN", kAsOf);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown[0].title, QStringLiteral("账龄分析报表预览"));
        const PageModel &model = m_shown[0].model;
        QCOMPARE(model.pageSizeMm, QSizeF(210, 297));
        QCOMPARE(model.pages.size(), 1);
        const ReportPage &page = model.pages[0];

        const QStringList all = texts(page);
        QVERIFY(all.contains("东方五金厂"));
        QVERIFY(all.contains("地址：滨江路8号  电话：0571-8888  传真：0571-9999"));
        QVERIFY(all.contains("账龄分析表"));
        const QStringList scope = rowOf(page, "截止日期：2026-06-30");
        QCOMPARE(scope.mid(0, 2), QStringList({"截止日期：2026-06-30", "范围：全部用户的送货单"}));
        QVERIFY2(scope.value(2).startsWith("制表日期："), qPrintable(scope.join(u'|')));
        // The print date ends at 10 + 190 = 200 mm, 10 mm short of the 210 mm paper's right edge.
        QCOMPARE(findText(page, scope.value(2))->mm.right(), leftMargin + 190);

        QCOMPARE(rowOf(page, "客户编号"), QStringList({"客户编号", "客户姓名", "币种", "0–30天", "31–60天",
                                                       "61–90天", "90天以上", "合计"}));
        // findText takes the first match, and the totals row repeats 0.10 and 3.30, so these
        // lookups rely on customer lines being placed above the totals.
        const QList<QStringList> lines = {rowOf(page, "0.10"), rowOf(page, "7.00"), rowOf(page, "3.30")};
        // C1's two notes in the same currency share one line: 0.10 + 0.20 = 0.30 in the total
        // column.
        QCOMPARE(lines[0], QStringList({"C1", "甲公司", "人民币", "0.10", "0.20", "0.00", "0.00", "0.30"}));
        QCOMPARE(lines[1].mid(0, 3), QStringList({"C1", "甲公司", "美元"}));
        QCOMPARE(lines[2], QStringList({"C2", "乙公司", "人民币", "0.00", "0.00", "3.30", "0.00", "3.30"}));
        QVERIFY(findText(page, "0.10")->mm.top() < findText(page, "3.30")->mm.top());

        // the amounts end under their headings
        QCOMPARE(findText(page, "0.10")->mm.right(), findText(page, "0–30天")->mm.right());
        QCOMPARE(findText(page, "0.30")->mm.right(), findText(page, "合计")->mm.right());

        // Only the first currency's totals are checked: 0.10 + 0.20 + 3.30 = 3.60, with the
        // over-90 note in the other currency left out.
        QCOMPARE(rowOf(page, "3.60"),
                 QStringList({"合计", "人民币", "0.10", "0.20", "3.30", "0.00", "3.60"}));
        QCOMPARE(rowOf(page, "第1页/共1页"), QStringList({"东方五金厂", "第1页/共1页"}));
    }

    // A user who is not an administrator prints his own notes only; nothing open, nothing shown.
    void whoseNotes()
    {
        addNote("C1", 10, 5);
        addNote("C2", 10, 3.3, "bob");
        AgingPrint::preview(nullptr, "bob", kAsOf);
        QCOMPARE(m_shown.size(), 1);
        const QStringList page = texts(m_shown[0].model.pages[0]);
        QVERIFY(page.contains("范围：用户 bob 的送货单"));
        QVERIFY(page.contains("乙公司"));
        QVERIFY(!page.contains("甲公司"));

        // Once every note is marked paid nothing is open, and the unchanged count shows that the
        // second preview showed nothing.
        exec(*m_db, "update SendNoteHeads set 货款已收 = 1");
        AgingPrint::preview(nullptr, "admin", kAsOf);
        QCOMPARE(m_shown.size(), 1);
    }

    // Every page carries the letterhead, the headings and the page count; the totals end the last.
    void everyPageKnowsThePageCount()
    {
        // Customers K01 to K90 each get one note aged 1 to 90 days, enough lines to spread over
        // three pages.
        for (int customer = 1; customer <= 90; ++customer)
            addNote(QStringLiteral("K%1").arg(customer, 2, 10, QLatin1Char('0')), customer, 1);
        AgingPrint::preview(nullptr, "admin", kAsOf);
        QCOMPARE(m_shown.size(), 1);
        const PageModel &model = m_shown[0].model;
        QCOMPARE(model.pages.size(), 3);
        for (int number = 1; number <= 3; ++number) {
            const QStringList page = texts(model.pages[number - 1]);
            QVERIFY(page.contains(QStringLiteral("第%1页/共3页").arg(number)));
            for (const char *text : {"东方五金厂", "账龄分析表", "截止日期：2026-06-30", "客户编号"})
                QVERIFY2(page.contains(QString::fromUtf8(text)), text);
        }
        // Ages 1 to 90 at 1.00 each give 30.00 in each of three buckets and 90.00 in all, expected
        // on the last page.
        QVERIFY(texts(model.pages[2]).contains("90.00"));
    }
};

QUARROW_TEST_MAIN(tst_AgingPrint)
#include "tst_AgingPrint.moc"
