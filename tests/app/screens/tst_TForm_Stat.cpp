/*
 * Tests the monthly statistics screen against a real test database and a fixed set of delivery
 * notes. Each test starts from `init`'s fixture: notes for two customers, one note for a customer
 * with no record, and one note on each edge of May 2024. The test enters a year and a month in the
 * combo boxes, clicks statistics or report, and reads back the grid, the count label and the
 * summary memo. A report callback records the month that would be printed. The expected rows and
 * sums for May are also checked against the statistics view itself.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/SqlQuery.h"
#include "screens/TForm_Stat.h"
#include "settings/TEnviron.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

using TestSupport::exec;

namespace {

// The error text expected whenever the year or the month is not a whole number; both the
// statistics and the report buttons show it.
const QString kNoNumber = QStringLiteral("“年”和“月”必须是整数。");

// The May 2024 of the fixture, as the screen shows it.
const QStringList kMayRows = {"甲公司|C1|12.5|0.3|人民币", "甲公司|C1|0|10|美元", "乙公司|C2|0|0.6|人民币",
                              "乙公司|C2|3.1|0|美元", "|C9|100|0|美元"};
// The sums follow from the fixture. Renminbi received is N1's 10 × 1.25 = 12.5. Renminbi not
// received is the fees 0.1 + 0.2 + 0.6 = 0.9, so the total is 13.4. Dollars received is N6's 3 ×
// 0.7 + 1 = 3.1 plus N7's 100, giving 103.1. N4 adds 10 not received, for a total of 113.1.
const QString kMaySummary = QStringLiteral("2024 年 5 月，所有送货单款项总和：人民币 13.4；美元 113.1；\n"
                                           "已收货款总和：人民币 12.5；美元 103.1；\n"
                                           "未收货款总和：人民币 0.9；美元 10；");

} // namespace

// Each test builds a fresh form through `open`, and `cleanup` deletes it. The database connection
// lives for the whole run.
class tst_TForm_Stat : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // `QPointer` turns null if the form is destroyed elsewhere, so `cleanup`'s delete is then a
    // delete of `nullptr`, which does nothing.
    QPointer<TForm_Stat> m_form;
    // Holds the (year, month) pairs the report callback received, in click order. `open` empties
    // it.
    QList<std::pair<qint32, qint32>> m_printed;

    // 日期 as each engine keeps it: the stored text form on SQLite, a timestamp on PostgreSQL.
    QVariant dateValue(const QString &stamp) const
    {
        if (m_db->engine() == DbEngine::SQLite)
            return stamp;
        // The format must match the stamps `init` passes. A stamp in another layout would give an
        // invalid `QDateTime`.
        return QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // `closed` is stored as 1 or 0 in 货款已收. The pricing unit decides whether a line's amount is
    // count × price or weight × price. N4, priced by 重量, comes to 2.5 × 4 = 10, not 99 × 4.
    void addNote(const QString &number, const QString &cust, const QString &currency, const QString &date,
                 bool closed, const QString &pricing = QStringLiteral("数量"))
    {
        exec(
            *m_db,
            "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 货款已收, 日期, 客户编号, 送货人) "
            "values (:n, :pricing, :currency, 'admin', :closed, :date, :cust, '张三')",
            {{"n", number},
             {"pricing", pricing},
             {"currency", currency},
             {"closed", closed ? 1 : 0},
             {"date", dateValue(date)},
             {"cust", cust}});
    }

    void addLine(const QString &number, int count, double weight, double price)
    {
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 数量, 重量, 单价) values (:n, :count, :weight, :price)",
             {{"n", number}, {"count", count}, {"weight", weight}, {"price", price}});
    }

    // Each fee is always stored with the same description. Only its amount enters the sums.
    void addFee(const QString &number, double amount)
    {
        exec(*m_db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values (:n, '运费', :amount)",
             {{"n", number}, {"amount", amount}});
    }

    // The user is set before the form is built. The lambda stands in for printing, so the report
    // button only appends the requested month. Waiting for exposure ensures the later mouse clicks
    // reach a shown window.
    void open()
    {
        TEnviron().SetUser(QStringLiteral("admin"));
        m_printed.clear();
        m_form = new TForm_Stat(*m_db, [this](qint32 year, qint32 month) {
            m_printed.append({year, month});
        });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    // A missing control stops the whole run with a message naming it, instead of crashing later on
    // a null pointer.
    template <class T> T *child(const char *name)
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    QTableView *grid() { return child<QTableView>("DBGrid1"); }
    QString countText() { return child<QLabel>("Label_ItemCount")->text(); }
    QString summary() { return child<QPlainTextEdit>("Memo_StatInfo")->toPlainText(); }

    // `BitBtn2` is the statistics button and `BitBtn1` the report button, as their texts in
    // `opensOnTodaysMonthWithItsControls` show. The texts are set verbatim, so blanks and leading
    // zeros reach the screen.
    void run(const QString &year, const QString &month, const char *button = "BitBtn2")
    {
        child<QComboBox>("ComboBox_Year")->setCurrentText(year);
        child<QComboBox>("ComboBox_Month")->setCurrentText(month);
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
    }

    // The grid's rows, the columns of a row joined by "|": those shown, or all of them with the hidden.
    QStringList gridRows(bool hiddenToo = false)
    {
        QStringList rows;
        const QAbstractItemModel *model = grid()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                if (hiddenToo || !grid()->isColumnHidden(column))
                    cells << model->index(row, column).data().toString();
            // A row whose selected cells are all empty still adds an entry, so the row count stays
            // comparable.
            rows << cells.join('|');
        }
        return rows;
    }

    // The view's rows of the month, in the grid's column order and the screen's row order.
    QStringList viewRows(int year, int month)
    {
        // The order by 客户ID and then 货币 has to match the grid's. `QCOMPARE` on the lists is
        // order-sensitive.
        SqlQuery query(*m_db,
                       QStringLiteral("select 客户姓名, 客户ID, 已收货款, 未收货款, 货币, 年, 月 "
                                      "from view_stat_trade_fullinfo where 年 = :year and 月 = :month "
                                      "order by 客户ID, 货币"));
        query.bind(QStringLiteral("year"), year);
        query.bind(QStringLiteral("month"), month);
        query.exec();
        QStringList rows;
        while (query.next()) {
            // Amounts go through `QString::number` with 15 significant digits, so a double such as
            // 0.30000000000000004 reads 0.3, as the grid text does.
            rows << QStringList{query.value(0).toString(),
                                query.value(1).toString(),
                                QString::number(query.value(2).toDouble(), 'g', 15),
                                QString::number(query.value(3).toDouble(), 'g', 15),
                                query.value(4).toString(),
                                query.value(5).toString(),
                                query.value(6).toString()}
                        .join('|');
        }
        return rows;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    // The database is emptied before every test, so each test sees exactly this fixture, whatever
    // earlier tests wrote.
    void init()
    {
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '乙公司', 'admin')");
        // May 2024, from its first to its last second; C9 has no customer record
        addNote("N1", "C1", "人民币", "2024-05-01 00:00:00", true);
        addLine("N1", 10, 0, 1.25);
        // N1 and N2 sit on May's first and last second, so both edges must count as May.
        addNote("N2", "C1", "人民币", "2024-05-31 23:59:59", false);
        addFee("N2", 0.1);
        addNote("N3", "C1", "人民币", "2024-05-02 08:00:00", false);
        addFee("N3", 0.2);
        // This is the only note priced by weight, which gives the dollar row 0 received and 10 not
        // received.
        addNote("N4", "C1", "美元", "2024-05-15 08:00:00", false, "重量");
        addLine("N4", 99, 2.5, 4);
        addNote("N5", "C2", "人民币", "2024-05-20 08:00:00", false);
        addFee("N5", 0.6);
        addNote("N6", "C2", "美元", "2024-05-20 09:00:00", true);
        addLine("N6", 3, 0, 0.7);
        addFee("N6", 1);
        // C9 has no customer record, so its row has an empty name: "|C9|100|0|美元".
        addNote("N7", "C9", "美元", "2024-05-10 08:00:00", true);
        addLine("N7", 1, 0, 100);
        // the neighbouring months' edges
        addNote("N8", "C1", "人民币", "2024-04-30 23:59:59", false);
        addLine("N8", 1000, 0, 1);
        addNote("N9", "C1", "人民币", "2024-06-01 00:00:00", true);
        addLine("N9", 1000, 0, 1);
    }

    // Runs after every test function, including each data row.
    void cleanup() { delete m_form; }

    void opensOnTodaysMonthWithItsControls()
    {
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("统计"));
        QCOMPARE(child<QLabel>("Label_Title")->text(), QStringLiteral("统计"));
        const QDate today = QDate::currentDate();
        QCOMPARE(child<QComboBox>("ComboBox_Year")->currentText(), QString::number(today.year()));
        QCOMPARE(child<QComboBox>("ComboBox_Month")->currentText(), QString::number(today.month()));
        QCOMPARE(child<QPushButton>("BitBtn2")->text(), QStringLiteral("统计(&S)"));
        QCOMPARE(child<QPushButton>("BitBtn1")->text(), QStringLiteral("报表(&R)"));
        QCOMPARE(countText(), QString());
        QCOMPARE(summary(), QString());
        QVERIFY(child<QPlainTextEdit>("Memo_StatInfo")->isReadOnly());
        QCOMPARE(grid()->model()->rowCount(), 0);

        QStringList titles;
        QList<int> widths;
        for (int column = 0; column < grid()->model()->columnCount(); ++column) {
            titles << grid()->model()->headerData(column, Qt::Horizontal).toString();
            // Hidden columns are recorded as width 0, so the list shows hiding and widths
            // together. 年 and 月 are hidden, and 货币 keeps the header's default section size.
            widths << (grid()->isColumnHidden(column) ? 0 : grid()->columnWidth(column));
        }
        QCOMPARE(titles, (QStringList{"客户姓名", "客户ID", "已收货款", "未收货款", "货币", "年", "月"}));
        const int standard = grid()->horizontalHeader()->defaultSectionSize();
        QCOMPARE(widths, (QList<int>{180, 100, 100, 100, standard, 0, 0}));
    }

    // The month's takings per customer and currency, ordered by customer and currency, and each
    // currency's sums exact to the cent: 0.3 + 0.6 is 0.9, 12.5 stays 12.5.
    void statisticsOfAMonth()
    {
        open();
        MsgBox::Recorder boxes;
        run("2024", "5");
        QVERIFY(boxes.shown().isEmpty());
        // The busy cursor must be restored once the query ends.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(gridRows(), kMayRows);
        QCOMPARE(countText(), QStringLiteral("共返回条目：5 条。"));
        QCOMPARE(summary(), kMaySummary);
        const QModelIndex amount = grid()->model()->index(0, 2);
        // Row 0, column 2 is the received amount of the first row. Amount cells are expected
        // right-aligned and vertically centred.
        QCOMPARE(amount.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // The same rows and amounts as the statistics view selects by year and month.
    void theRowsAreTheViewsRows_data()
    {
        // April and June each hold one edge note (N8, N9), so each gives exactly one row. July has
        // none.
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("rows");
        QTest::newRow("April, its last second") << 4 << 1;
        QTest::newRow("May") << 5 << 5;
        QTest::newRow("June, its first second") << 6 << 1;
        QTest::newRow("July, no notes") << 7 << 0;
    }

    void theRowsAreTheViewsRows()
    {
        QFETCH(int, month);
        QFETCH(int, rows);
        open();
        run("2024", QString::number(month));
        // `hiddenToo` adds the hidden 年 and 月 columns, matching the view's seven selected columns.
        QCOMPARE(gridRows(true), viewRows(2024, month));
        QCOMPARE(grid()->model()->rowCount(), rows);
    }

    void aMonthWithoutNotesShowsTheHeadsAlone()
    {
        open();
        // May runs first, so the July run must clear the previous rows and summary rather than
        // start from an empty form.
        run("2024", "5");
        run("2024", "7");
        QCOMPARE(grid()->model()->rowCount(), 0);
        QCOMPARE(countText(), QStringLiteral("共返回条目：0 条。"));
        QCOMPARE(summary(),
                 QStringLiteral("2024 年 7 月，所有送货单款项总和：\n已收货款总和：\n未收货款总和："));
    }

    // The first line repeats the year and month as typed; the statistics are those of the numbers.
    void yearAndMonthAreUsedAsTyped_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstLine");
        // The first line echoes the text as typed, while the filtering uses the parsed number.
        // "05" finds May's 5 rows, blanks are kept in the echo, and 99999999999 exceeds the
        // `qint32` maximum 2147483647, yet no error box and no rows are expected.
        QTest::newRow("a year outside the list") << "1999"
                                                 << "5" << 0 << "1999 年 5 月，所有送货单款项总和：";
        QTest::newRow("a leading zero")
            << "2024"
            << "05" << 5 << "2024 年 05 月，所有送货单款项总和：人民币 13.4；美元 113.1；";
        QTest::newRow("blanks around")
            << " 2024"
            << "5 " << 5 << " 2024 年 5  月，所有送货单款项总和：人民币 13.4；美元 113.1；";
        QTest::newRow("a month no date has") << "2024"
                                             << "13" << 0 << "2024 年 13 月，所有送货单款项总和：";
        QTest::newRow("a year beyond any date") << "99999999999"
                                                << "5" << 0 << "99999999999 年 5 月，所有送货单款项总和：";
    }

    void yearAndMonthAreUsedAsTyped()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(int, rows);
        QFETCH(QString, firstLine);
        open();
        MsgBox::Recorder boxes;
        run(year, month);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(grid()->model()->rowCount(), rows);
        // `section` with index 0 to 0 keeps only the text before the first newline.
        QCOMPARE(summary().section('\n', 0, 0), firstLine);
    }

    // A year or month that is not a whole number shows the error and changes nothing shown.
    void textThatIsNoNumberChangesNothing_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("letters in the year") << "20x4"
                                             << "6";
        QTest::newRow("a month in words") << "2024"
                                          << "六";
        QTest::newRow("no year") << ""
                                 << "6";
        QTest::newRow("a fraction") << "2024"
                                    << "6.0";
    }

    void textThatIsNoNumberChangesNothing()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        open();
        // A good May run comes first, so the checks below prove that the refused input left the
        // May display in place.
        run("2024", "5");
        MsgBox::Recorder boxes;
        run(year, month);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().text, kNoNumber);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(gridRows(), kMayRows);
        QCOMPARE(countText(), QStringLiteral("共返回条目：5 条。"));
        QCOMPARE(summary(), kMaySummary);

        // the report refuses the same text and prints nothing
        QTest::mouseClick(child<QPushButton>("BitBtn1"), Qt::LeftButton);
        // The second click shows the same error again, and the callback never runs.
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.last().text, kNoNumber);
        QVERIFY(m_printed.isEmpty());
    }

    // The report prints the month the boxes show, with or without a statistics run before it.
    void theReportPrintsTheShownMonth()
    {
        open();
        MsgBox::Recorder boxes;
        // The report months are taken from the boxes at each click. "02" arrives as 2, and the
        // statistics click in between records nothing.
        run("2023", "11", "BitBtn1");
        run("2024", "05", "BitBtn2");
        run("2025", "02", "BitBtn1");
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(m_printed, (QList<std::pair<qint32, qint32>>{{2023, 11}, {2025, 2}}));
        QCOMPARE(gridRows(), kMayRows); // printing changes nothing shown
    }

    // At its first size every grid column and every summary line is in sight, in the brush-style font.
    void everythingIsInSightInTheSummaryFont()
    {
        open();
        run("2024", "5");
        auto *memo = child<QPlainTextEdit>("Memo_StatInfo");
        // `QFontInfo` reports the family actually matched, so this check depends on that font
        // being installed.
        QCOMPARE(QFontInfo(memo->font()).family(), QStringLiteral("AR PL UKai CN"));
        QCOMPARE(memo->font().pixelSize(), 19);
        // A scroll bar maximum of 0 means the content fits without scrolling.
        QCOMPARE(grid()->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
        // A button at least as wide as its size hint shows its whole text. The button's text names
        // the failing button.
        for (QPushButton *button : m_form->findChildren<QPushButton *>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        auto *count = child<QLabel>("Label_ItemCount");
        QVERIFY(count->width() >= count->sizeHint().width());
    }
};

// Defines `main` for this test class. The moc include supplies the `Q_OBJECT` code for a class
// defined in this .cpp.
QUARROW_TEST_MAIN(tst_TForm_Stat)
#include "tst_TForm_Stat.moc"
