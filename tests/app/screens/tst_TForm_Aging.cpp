/*
 * Checks the aging analysis screen TForm_Aging against notes seeded at known ages before the fixed
 * day kAsOf. For each customer and currency, it checks that computing splits open amounts, fees
 * included, into four age bands, and that it adds per-currency totals. An administrator sees every
 * note and another user only the notes he entered. Other tests cover the double-click dialog
 * listing a customer's open notes, export to xlsx and CSV, and printing. Printing goes either
 * through the callback given to the form or from the main window through the ReportPreview hook.
 * init reseeds the database before each test and cleanup deletes the form.
 */
#include "TestSupport.h"
#include "XlsxReadBack.h"

#include "PageQueries.h"
#include "Report.h"
#include "ReportPreview.h"
#include "db/DbConnection.h"
#include "main/TForm_MainCtrl.h"
#include "screens/TForm_Aging.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "ui/FileDialog.h"
#include "ui/MsgBox.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

using TestSupport::exec;

namespace {

// A fixed day keeps the age of every seeded note the same whatever today is.
const QDate kAsOf(2026, 6, 30);

QString daysBefore(int days)
{
    // For example, daysBefore(10) gives "2026-06-20 09:30:00". A negative count gives a day after
    // kAsOf.
    return kAsOf.addDays(-days).toString(u"yyyy-MM-dd") + QStringLiteral(" 09:30:00");
}

// A table's rows, the cells of a row joined by "|".
QStringList rowsOf(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// Worked from init: N1 12.5 plus its 0.1 fee is 12.60 in 0–30 days, N2 0.2 is 31–60 days, N3 7 美元
// is over 90 days, and N4 3.3 is 61–90 days. N5 is closed and N6 is dated after the day, so
// neither appears.
const QStringList kAdminRows = {"C1|甲公司|人民币|12.60|0.20|0.00|0.00|12.80",
                                "C1|甲公司|美元|0.00|0.00|0.00|7.00|7.00",
                                "C2|乙公司|人民币|0.00|0.00|3.30|0.00|3.30"};
// Totals have a blank customer ID and 合计 in the name column. 人民币 is 12.60 + 0.20 + 3.30 = 16.10.
const QStringList kAdminTotals = {"|合计|人民币|12.60|0.20|3.30|0.00|16.10",
                                  "|合计|美元|0.00|0.00|0.00|7.00|7.00"};

} // namespace

class tst_TForm_Aging : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // QPointer becomes null if the form is destroyed elsewhere, and stays null in a test that
    // never opens one, so cleanup's delete is then a no-op.
    QPointer<TForm_Aging> m_form;
    // Each (user, day) the form hands to its print callback, in call order.
    QList<std::pair<QString, QDate>> m_printed;

    // One head and one item of quantity 1 at price amount, so the note's goods value is exactly
    // amount. closed sets 货款已收.
    void addNote(const QString &number, const QString &cust, const QString &user, const QString &date,
                 double amount, bool closed = false, const QString &currency = QStringLiteral("人民币"))
    {
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 货款已收, 日期) "
             "values (:n, '数量', :currency, :user, :cust, :closed, :date)",
             {{"n", number},
              {"currency", currency},
              {"user", user},
              {"cust", cust},
              {"closed", closed ? 1 : 0},
              {"date", date}});
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", number}, {"price", amount}});
    }

    void open(const QString &user)
    {
        // The user is set before the form is built; which notes the form counts depends on that
        // user.
        TEnviron().SetUser(user);
        m_printed.clear();
        // The callback stands in for the real report, so printing can be checked without a preview
        // window.
        m_form = new TForm_Aging(*m_db, [this](const QString &userId, const QDate &asOf) {
            m_printed.append({userId, asOf});
        });
        m_form->show();
        // Clicks and visualRect need the window exposed and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    template <class T> T *child(const char *name)
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        // qFatal stops the run with the missing name instead of crashing on a null pointer later.
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    QTableView *grid() { return child<QTableView>("DBGrid_Aging"); }

    void compute(const QDate &asOf = kAsOf)
    {
        // The analysis uses the date in the edit when the button is clicked.
        child<QDateEdit>("DateEdit_AsOf")->setDate(asOf);
        QTest::mouseClick(child<QPushButton>("BitBtn_Compute"), Qt::LeftButton);
    }

    // The list the double click on the grid's row opened.
    QDialog *doubleClick(int row)
    {
        const QPoint centre = grid()->visualRect(grid()->model()->index(row, 1)).center();
        // The single click selects the row before the double click. The result is null when no
        // dialog with that object name exists.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, centre);
        return m_form->findChild<QDialog *>(QStringLiteral("Dialog_AgingNotes"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        // Closing or deleting the form's windows must not end the test application.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('bob', '', 0, '')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        // C2 belongs to bob, while C1 is admin's.
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '乙公司', 'bob')");
        addNote("N1", "C1", "admin", daysBefore(10), 12.5);
        exec(*m_db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('N1', '运费', 0.1)");
        // N2 is entered by bob on admin's customer C1, so bob's scope follows the note's 用户ID, not
        // the customer's owner.
        addNote("N2", "C1", "bob", daysBefore(45), 0.2);
        addNote("N3", "C1", "admin", daysBefore(100), 7, false, "美元");
        addNote("N4", "C2", "bob", daysBefore(75), 3.3);
        // N5 is marked as paid, and N6 is one day after kAsOf; both are left out of every result.
        addNote("N5", "C2", "bob", daysBefore(5), 99, true);
        addNote("N6", "C1", "admin", daysBefore(-1), 1000);
    }

    void cleanup() { delete m_form; }

    void opensOnTodayWithItsControls()
    {
        open("admin");
        QCOMPARE(m_form->windowTitle(), QStringLiteral("账龄分析"));
        QCOMPARE(child<QDateEdit>("DateEdit_AsOf")->date(), QDate::currentDate());
        QCOMPARE(child<QPushButton>("BitBtn_Compute")->text(), QStringLiteral("分析(&A)"));
        QCOMPARE(child<QPushButton>("BitBtn_Print")->text(), QStringLiteral("打印(&P)"));
        // Nothing is computed on opening, so the grid starts empty.
        QCOMPARE(grid()->model()->rowCount(), 0);
        QStringList titles;
        for (int column = 0; column < grid()->model()->columnCount(); ++column)
            titles << grid()->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"客户ID", "客户姓名", "货币", "0–30天", "31–60天", "61–90天",
                                      "90天以上", "合计"}));
        // every column in sight at the first size
        QCOMPARE(grid()->horizontalScrollBar()->maximum(), 0);
    }

    // Per customer and currency, exact to the cent with the fees; closed notes and notes after the
    // day left out; each currency's totals under the grid.
    void agingOfTheUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("administrator: every user's notes") << "admin" << kAdminRows << kAdminTotals;
        // bob's notes are N2 (C1, 0.20) and N4 (C2, 3.30), which total 3.50.
        QTest::newRow("user: his own notes") << "bob"
                                             << QStringList{"C1|甲公司|人民币|0.00|0.20|0.00|0.00|0.20",
                                                            "C2|乙公司|人民币|0.00|0.00|3.30|0.00|3.30"}
                                             << QStringList{"|合计|人民币|0.00|0.20|3.30|0.00|3.50"};
    }

    void agingOfTheUser()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, totals);
        open(user);
        // The recorder captures message boxes instead of showing them; none recorded means the
        // analysis raised no error.
        MsgBox::Recorder boxes;
        compute();
        QVERIFY(boxes.shown().isEmpty());
        // The busy cursor must be restored once the analysis finishes.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(rowsOf(*grid()->model()), rows);
        QCOMPARE(rowsOf(*child<QTableView>("DBGrid_Totals")->model()), totals);
        QCOMPARE(child<QLabel>("Label_ItemCount")->text(),
                 QStringLiteral("截止 2026-06-30，共 %1 条未收款记录。").arg(rows.size()));
        // Amount columns are right-aligned.
        QCOMPARE(grid()->model()->index(0, 3).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // The customer's open notes as of the day the grid was computed for, oldest first; a user sees
    // only his own among them.
    void doubleClickListsTheCustomersOpenNotes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("notes");
        // N6 and the closed N5 are absent. Ages are days before kAsOf, and N1's 12.60 includes its
        // fee.
        QTest::newRow("administrator")
            << "admin"
            << QStringList{"N3|2026-03-22|100|美元|7.00", "N2|2026-05-16|45|人民币|0.20",
                           "N1|2026-06-20|10|人民币|12.60"};
        QTest::newRow("user") << "bob" << QStringList{"N2|2026-05-16|45|人民币|0.20"};
    }

    void doubleClickListsTheCustomersOpenNotes()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, notes);
        open(user);
        compute();
        // The list keeps using the day of the last analysis, which the label confirms as
        // 2026-06-30.
        child<QDateEdit>("DateEdit_AsOf")->setDate(kAsOf.addDays(-50)); // not computed: no change
        QDialog *list = doubleClick(0);
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QCOMPARE(rowsOf(*list->findChild<QTableWidget *>("TableWidget_Notes")->model()), notes);
        QCOMPARE(
            list->findChild<QLabel *>("Label_Customer")->text(),
            QStringLiteral("客户：C1 甲公司    截止日期：2026-06-30    共 %1 张送货单").arg(notes.size()));

        // another line replaces the list
        QDialog *next = doubleClick(1);
        // The earlier dialog is replaced rather than stacked. Row 1 is C1 美元 for admin and C2 for
        // bob, which is why the expected customer differs.
        QCOMPARE(m_form->findChildren<QDialog *>(QStringLiteral("Dialog_AgingNotes")).size(), 1);
        QVERIFY(next->findChild<QLabel *>("Label_Customer")
                    ->text()
                    .startsWith(user == "admin" ? QStringLiteral("客户：C1 甲公司")
                                                : QStringLiteral("客户：C2 乙公司")));
    }

    // The grid and the totals as a workbook from the grid's menu, amounts as numbers with two decimals,
    // and as CSV from the button beside the print button.
    void savesWhatTheGridShows()
    {
        open("admin");
        compute();
        QTemporaryDir dir;
        // Queued file names are returned in order by the save dialogs the form opens.
        FileDialog::Recorder files;
        MsgBox::Recorder boxes;
        const QString workbook = dir.filePath("aging.xlsx");
        files.queueFileName(workbook);
        grid()->findChild<QAction *>("exportXlsxAction")->trigger();
        QCOMPARE(boxes.last().text, QStringLiteral("已导出到“%1”。").arg(workbook));
        QString error;
        const QJsonArray sheets = XlsxReadBack::sheets(workbook, &error);
        // The error text is shown only when the workbook fails to read back as two sheets.
        QVERIFY2(sheets.size() == 2, qPrintable(error));
        const auto rowsIn = [&sheets](int sheet) -> QStringList {
            QStringList rows;
            for (const QStringList &row : XlsxReadBack::texts(sheets.at(sheet).toObject()))
                rows << row.join(u'|');
            return rows;
        };
        QCOMPARE(sheets.at(0).toObject().value("name").toString(), QStringLiteral("账龄分析"));
        // The read-back texts are the raw numbers (12.6). The cell format checked below keeps two
        // decimals on screen.
        QCOMPARE(rowsIn(0), QStringList({"客户ID|客户姓名|货币|0–30天|31–60天|61–90天|90天以上|合计",
                                         "C1|甲公司|人民币|12.6|0.2|0|0|12.8", "C1|甲公司|美元|0|0|0|7|7",
                                         "C2|乙公司|人民币|0|0|3.3|0|3.3"}));
        QCOMPARE(rowsIn(1), QStringList({"货币|0–30天|31–60天|61–90天|90天以上|合计",
                                         "人民币|12.6|0.2|3.3|0|16.1", "美元|0|0|0|7|7"}));
        const QJsonObject amount =
            sheets.at(0).toObject().value("rows").toArray().at(1).toArray().at(3).toObject();
        QCOMPARE(amount.value("t").toString(), "n");
        QCOMPARE(amount.value("f").toString(), "0.00");

        const QString text = dir.filePath("aging.csv");
        files.queueFileName(text);
        auto *button = child<QPushButton>("exportButton");
        QCOMPARE(button->text(), QStringLiteral("导出(&E)"));
        // The second action of the export button's menu writes CSV.
        button->menu()->actions().at(1)->trigger();
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The CSV has a UTF-8 BOM, CRLF line ends, amounts as the grid text with two decimals, and
        // a blank line between the grid and the totals.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                            "客户ID,客户姓名,货币,0–30天,31–60天,61–90天,90天以上,合计\r\n"
                                            "C1,甲公司,人民币,12.60,0.20,0.00,0.00,12.80\r\n"
                                            "C1,甲公司,美元,0.00,0.00,0.00,7.00,7.00\r\n"
                                            "C2,乙公司,人民币,0.00,0.00,3.30,0.00,3.30\r\n"
                                            "\r\n"
                                            "货币,0–30天,31–60天,61–90天,90天以上,合计\r\n"
                                            "人民币,12.60,0.20,3.30,0.00,16.10\r\n"
                                            "美元,0.00,0.00,0.00,7.00,7.00\r\n"));
    }

    // The report needs no analysis before it: it prints the day the date edit shows.
    void printsTheChosenDay()
    {
        open("bob");
        compute();
        // The printed day is the date edit's current date, not the day of the earlier analysis.
        child<QDateEdit>("DateEdit_AsOf")->setDate(QDate(2025, 1, 31));
        QTest::mouseClick(child<QPushButton>("BitBtn_Print"), Qt::LeftButton);
        QCOMPARE(m_printed, (QList<std::pair<QString, QDate>>{{"bob", QDate(2025, 1, 31)}}));
    }

    // Opened from the main window by a user who is not an administrator, and printed through the
    // report layer for that user.
    void opensAndPrintsFromTheMainWindow()
    {
        TEnviron environ;
        environ.SetUser(QStringLiteral("bob"));
        // The main window also needs the registry path before it is built.
        environ.SetAppReg(TAppReg::AppRegPath());
        QList<PageModel> shown;
        QStringList titles;
        // The hook receives the report instead of a preview window opening; generate() lays out
        // its pages for the text checks.
        ReportPreview::setHook([&](const Report &report, const QString &title, QWidget *) {
            titles << title;
            shown << report.generate();
        });
        MsgBox::Recorder boxes;
        TForm_MainCtrl window(*m_db);
        window.show();
        auto *action = window.findChild<QAction *>(QStringLiteral("Action8"));
        QVERIFY(action && action->isVisible());
        QCOMPARE(action->text(), QStringLiteral("账龄分析"));
        // For bob the Action8 entry is visible while Action7 is hidden.
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("Action7"))->isVisible());
        action->trigger();
        QWidget *screen = window.mdiArea()->currentSubWindow()->widget();
        QCOMPARE(screen->windowTitle(), QStringLiteral("账龄分析"));
        screen->findChild<QDateEdit *>(QStringLiteral("DateEdit_AsOf"))->setDate(kAsOf);
        screen->findChild<QPushButton *>(QStringLiteral("BitBtn_Print"))->click();
        // Clears the hook before the captured locals go out of scope.
        ReportPreview::setHook({});
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(titles, QStringList{"账龄分析报表预览"});
        const QStringList page = texts(shown.at(0).pages.at(0));
        QVERIFY2(page.contains("范围：用户 bob 的送货单"), qPrintable(page.join(u'\n')));
        QVERIFY(page.contains("3.50"));
        // bob's total 3.50 is printed, and the all-users total 16.10 is not.
        QVERIFY(!page.contains("16.10"));
    }
};

QUARROW_TEST_MAIN(tst_TForm_Aging)
#include "tst_TForm_Aging.moc"
