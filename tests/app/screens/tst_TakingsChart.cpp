/*
 * Checks the takings chart tab of the statistics form against send notes around May 2024, the
 * eleven months before it and the months just outside that window. Each test opens the form as
 * admin and runs the statistics for a year and month through the combo boxes and the search
 * button. It then reads the charts back from the QChartView children found by object name. Per
 * currency there is a stacked bar chart of customers for the month and a line chart of twelve
 * months. The helpers flatten both into text, so a whole chart compares in one QCOMPARE. Saving
 * and printing are checked through recorded dialogs, the written files and the pdfinfo and
 * pdftotext tools.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "screens/TForm_Stat.h"
#include "screens/TakingsChart.h"
#include "settings/TEnviron.h"
#include "ui/FileDialog.h"
#include "ui/MsgBox.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

using TestSupport::exec;

namespace {

// One send note with a single item line of quantity 1 at price amount, so the note's total equals
// amount.
struct Note
{
    const char *number;
    const char *cust;
    const char *currency;
    const char *date;
    int closed;
    double amount; // one line of one piece
};

// May 2024 and the eleven months before it, June 2023 to April 2024, with notes on their edges and on
// both sides of them; C9 has no customer record.
const Note kNotes[] = {
    {"N01", "C1", "人民币", "2024-05-01 00:00:00", 1, 12.5},
    {"N02", "C1", "人民币", "2024-05-31 23:59:59", 0, 0.1},
    {"N03", "C1", "人民币", "2024-05-02 08:00:00", 0, 0.2},
    {"N04", "C1", "美元", "2024-05-15 08:00:00", 0, 10},
    {"N05", "C2", "人民币", "2024-05-20 08:00:00", 0, 0.6},
    {"N06", "C2", "美元", "2024-05-20 09:00:00", 1, 3.1},
    {"N07", "C9", "美元", "2024-05-10 08:00:00", 1, 100},
    {"N08", "C1", "人民币", "2024-04-30 23:59:59", 0, 1000},
    {"N09", "C1", "人民币", "2024-06-01 00:00:00", 1, 1000},
    {"N10", "C2", "人民币", "2023-05-31 23:59:59", 1, 7},
    {"N11", "C2", "人民币", "2023-06-01 00:00:00", 1, 8},
};

// Amounts as the shortest text of their double: equal to the decimal, not merely close to it.
QString exact(double amount)
{
    return QString::number(amount, 'g', QLocale::FloatingPointShortest);
}

// Runs an external tool, waits up to 30 seconds and returns its standard output as UTF-8. If the
// tool cannot start, the output is empty, so the checks on it fail.
QString tool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(name, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class tst_TakingsChart : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    QPointer<TForm_Stat> m_form;

    // Writes the note head as admin, then its single item line, which carries the amount as the
    // unit price.
    void addNote(const Note &note)
    {
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 货款已收, 日期, 客户编号) "
             "values (:n, '数量', :currency, 'admin', :closed, :date, :cust)",
             {{"n", note.number},
              {"currency", note.currency},
              {"closed", note.closed},
              {"date", note.date},
              {"cust", note.cust}});
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", note.number}, {"price", note.amount}});
    }

    void open()
    {
        TEnviron().SetUser(QStringLiteral("admin"));
        m_form = new TForm_Stat(*m_db, [](qint32, qint32) {});
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    template <class T> T *child(const char *name)
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    TakingsChart *chart() { return child<TakingsChart>("TakingsChart"); }
    // Switching the tab to the chart is what brings the chart into sight. A run made before this
    // leaves the chart untouched.
    void showChart() { child<QTabWidget>("TabControl_Views")->setCurrentWidget(chart()); }

    // Sets the year and month, then clicks BitBtn2 to run the statistics.
    void run(const QString &year, const QString &month)
    {
        child<QComboBox>("ComboBox_Year")->setCurrentText(year);
        child<QComboBox>("ComboBox_Month")->setCurrentText(month);
        QTest::mouseClick(child<QPushButton>("BitBtn2"), Qt::LeftButton);
    }

    QList<QChartView *> views(const char *name)
    {
        return chart()->findChildren<QChartView *>(QLatin1String(name));
    }

    // Per currency: the bar chart's title, then its bars from the top as "label|received|outstanding".
    QStringList bars()
    {
        QStringList result;
        for (QChartView *view : views("ChartView_Bars")) {
            result << view->chart()->title();
            const auto *series = qobject_cast<QAbstractBarSeries *>(view->chart()->series().value(0));
            auto *axis = qobject_cast<QBarCategoryAxis *>(view->chart()->axes(Qt::Vertical).value(0));
            if (!series || !axis || series->count() != 2)
                return {QStringLiteral("not a chart of two stacked bar sets")};
            const QList<QBarSet *> sets = series->barSets();
            // Walks the categories from last to first, so the list starts with the bar drawn at
            // the top.
            for (qsizetype bar = axis->count() - 1; bar >= 0; --bar)
                result << axis->at(int(bar)) + QLatin1Char('|') + exact(sets[0]->at(bar)) +
                              QLatin1Char('|') + exact(sets[1]->at(bar));
        }
        return result;
    }

    // Per currency: the line chart's title, its month axis, then the months that hold anything as
    // "place:received/outstanding".
    QStringList lines()
    {
        QStringList result;
        for (QChartView *view : views("ChartView_Lines")) {
            auto *axis = qobject_cast<QBarCategoryAxis *>(view->chart()->axes(Qt::Horizontal).value(0));
            const QList<QAbstractSeries *> series = view->chart()->series();
            const auto *received = qobject_cast<QLineSeries *>(series.value(0));
            const auto *outstanding = qobject_cast<QLineSeries *>(series.value(1));
            if (!axis || !received || !outstanding || received->count() != 12 || outstanding->count() != 12)
                return {QStringLiteral("not a chart of two lines of twelve months")};
            result << view->chart()->title()
                   << axis->titleText() + QLatin1Char(' ') + axis->categories().join(',');
            QStringList months;
            // Place 11 is the selected month and place 0 is eleven months before it. Only months
            // with a nonzero value are listed.
            for (int place = 0; place < 12; ++place)
                if (received->at(place).y() != 0 || outstanding->at(place).y() != 0)
                    months << QStringLiteral("%1:%2/%3")
                                  .arg(place)
                                  .arg(exact(received->at(place).y()), exact(outstanding->at(place).y()));
            result << months.join(' ');
        }
        return result;
    }

    QString hint()
    {
        const auto *label = chart()->findChild<QLabel *>(QStringLiteral("Label_ChartHint"));
        // Empty when the chart holds no such label.
        return label ? label->text() : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        // C9 has no row here, so its bar is expected to be labelled with the raw ID "C9".
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '乙公司', 'admin')");
        for (const Note &note : kNotes)
            addNote(note);
    }

    void cleanup() { delete m_form; }

    // Per currency the month's grid rows as stacked bars, the largest customer at the top, and the twelve
    // months as lines whose last month is the summary's sums, exact to the cent.
    void chartsHoldTheStatisticsFigures()
    {
        open();
        MsgBox::Recorder boxes;
        run("2024", "5");
        showChart();
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
        // For RMB in May, 甲公司 received N01's 12.5 and has 0.3 outstanding, the sum of N02's 0.1
        // and N03's 0.2. A plain double sum would print 0.30000000000000004. N08 (30 April) and
        // N09 (1 June) stay out.
        QCOMPARE(bars(),
                 (QStringList{"人民币  2024年5月各客户货款", "甲公司|12.5|0.3", "乙公司|0|0.6",
                              "美元  2024年5月各客户货款", "C9|100|0", "甲公司|0|10", "乙公司|3.1|0"}));
        const QString months =
            QStringLiteral("2023年6月至2024年5月 6月,7月,8月,9月,10月,11月,12月,1月,2月,3月,4月,5月");
        // RMB place 0 is June 2023 with N11's 8, while N10 in May 2023 falls outside the window.
        // Place 10 holds N08, and place 11 holds 12.5 received and 0.3 + 0.6 = 0.9 outstanding.
        // USD place 11 holds 100 + 3.1 = 103.1 received.
        QCOMPARE(lines(), (QStringList{"人民币  近十二个月货款", months, "0:8/0 10:0/1000 11:12.5/0.9",
                                       "美元  近十二个月货款", months, "11:103.1/10"}));
        QVERIFY(child<QPushButton>("BitBtn_SaveImage")->isEnabled());
        QVERIFY(child<QPushButton>("BitBtn_PrintChart")->isEnabled());
    }

    // Statistics looked at in the grid alone leave the chart as it was until it comes into sight; in
    // sight, it follows every run at once.
    void theChartFollowsEachRunWhenInSight()
    {
        open();
        QCOMPARE(hint(), QStringLiteral("统计之后，这里显示所选月份的货款图表。"));
        QVERIFY(!child<QPushButton>("BitBtn_SaveImage")->isEnabled());
        QVERIFY(!child<QPushButton>("BitBtn_PrintChart")->isEnabled());
        for (QAction *action : chart()->actions())
            QVERIFY(!action->isEnabled());

        // A run while the grid tab is shown builds no chart views. Showing the tab then builds one
        // bar chart per currency.
        run("2024", "5");
        QVERIFY(views("ChartView_Bars").isEmpty());
        showChart();
        QCOMPARE(views("ChartView_Bars").size(), 2);

        run("2024", "6");
        // With the chart in sight, the June run updates it at once. Only N09 falls in June. The
        // USD chart still appears because May lies in its window, but it has no bars.
        QCOMPARE(bars(),
                 (QStringList{"人民币  2024年6月各客户货款", "甲公司|1000|0", "美元  2024年6月各客户货款"}));
        QCOMPARE(lines().value(2), QStringLiteral("9:0/1000 10:12.5/0.9 11:1000/0"));

        // January 2022 has no note in its window, so the charts are removed, the hint returns and
        // saving is disabled again.
        run("2022", "1");
        QVERIFY(views("ChartView_Bars").isEmpty());
        QCOMPARE(hint(), QStringLiteral("所选月份及其前十一个月没有送货单。"));
        QVERIFY(!child<QPushButton>("BitBtn_SaveImage")->isEnabled());
    }

    // Beyond the fifteen largest customers, the rest make one bar, so that all bars still add up.
    void theSmallestCustomersShareOneBar()
    {
        // Adds seventeen HKD customers, K01 to K17, each with one open note of its number plus
        // 0.1.
        for (int customer = 1; customer <= 17; ++customer) {
            const QByteArray number = "M" + QByteArray::number(customer);
            const QByteArray cust = "K" + QByteArray::number(customer).rightJustified(2, '0');
            addNote(
                {number.constData(), cust.constData(), "港币", "2024-03-10 08:00:00", 0, customer + 0.1});
        }
        open();
        showChart();
        run("2024", "3");
        // 人民币 has notes in the twelve months, none in March: its chart comes first and has no bars
        const QStringList shown = bars();
        QCOMPARE(shown.value(0), QStringLiteral("人民币  2024年3月各客户货款"));
        QCOMPARE(shown.value(1), QStringLiteral("港币  2024年3月各客户货款"));
        // The window April 2023 to March 2024 holds RMB's N11 but no USD note, so there are two
        // titles. Fifteen bars run from K17 down to K03, and one shared bar sums K01 and K02: 1.1
        // + 2.1 = 3.2.
        QCOMPARE(shown.size(), 2 + 16);
        QCOMPARE(shown.value(2), QStringLiteral("K17|0|17.1"));
        QCOMPARE(shown.value(16), QStringLiteral("K03|0|3.1"));
        QCOMPARE(shown.value(17), QStringLiteral("其他2家客户|0|3.2"));
    }

    // The picture holds every chart, also those scrolled out of sight; it replaces a file only when the
    // user agrees, and a place that takes no file leaves no file.
    void savesThePicture()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("图表.png"));
        open();
        showChart();
        run("2024", "5");
        MsgBox::Recorder boxes;
        FileDialog::Recorder dialogs;
        dialogs.queueFileName(file);
        QTest::mouseClick(child<QPushButton>("BitBtn_SaveImage"), Qt::LeftButton);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(dialogs.last().saving, true);
        QCOMPARE(dialogs.last().filter, QStringLiteral("PNG 图片 (*.png)"));
        const QImage image(file);
        // The image matches the whole chart panel and is taller than the visible chart, so charts
        // scrolled out of sight are included.
        QCOMPARE(image.size(), child<QWidget>("Panel_Charts")->size());
        QVERIFY(image.height() > chart()->height());

        // replacing asks first; cancelled, the file stays
        QFile::resize(file, 0);
        boxes.queueAnswer(QMessageBox::Cancel);
        dialogs.queueFileName(file);
        // The chart's first action saves just as the button does.
        chart()->actions().first()->trigger();
        QCOMPARE(boxes.last().text, QStringLiteral("目标文件已存在，覆盖该文件吗？"));
        QCOMPARE(boxes.last().icon, QMessageBox::Question);
        QCOMPARE(QFileInfo(file).size(), 0);

        // The target lies in a folder that does not exist. Saving must report a critical error and
        // must not create that folder.
        const QString nowhere = dir.filePath(QStringLiteral("无此文件夹/图表.png"));
        dialogs.queueFileName(nowhere);
        QTest::mouseClick(child<QPushButton>("BitBtn_SaveImage"), Qt::LeftButton);
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY2(
            boxes.last().text.startsWith(QStringLiteral("无法写入文件“") + nowhere + QStringLiteral("”：")),
            qPrintable(boxes.last().text));
        QVERIFY(!QFileInfo::exists(QFileInfo(nowhere).path()));
    }

    // Each currency on a page, its texts in the PDF's text layer; the print button shows a preview.
    void printsOnePagePerCurrency()
    {
        open();
        showChart();
        run("2024", "5");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("chart.pdf"));
        {
            // The block ends before the file is read, so the printer is destroyed and the PDF is
            // complete by then.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            chart()->paint(&printer);
        }
        // Two pages, one per currency.
        QVERIFY(tool("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+2\\n")));
        const QString text = tool("pdftotext", {file, "-"});
        // simplified() collapses the double space in the chart titles, so the expected texts use
        // single spaces.
        for (const char *expected : {"人民币 2024年5月各客户货款", "美元 近十二个月货款", "甲公司",
                                     "已收货款", "未收货款", "2023年6月至2024年5月"})
            QVERIFY2(text.simplified().contains(QString::fromUtf8(expected)), expected);

        int pages = 0;
        QString title;
        QTimer poll;
        // The preview runs modally inside the click. This timer fires in its event loop, records
        // the title and page count of the active preview, then closes it so the click returns.
        poll.callOnTimeout([&] {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            poll.stop();
            title = preview->windowTitle();
            pages = preview->findChild<QPrintPreviewWidget *>()->pageCount();
            preview->close();
        });
        poll.start(10);
        QTest::mouseClick(child<QPushButton>("BitBtn_PrintChart"), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("货款图表预览"));
        QCOMPARE(pages, 2);
    }
};

QUARROW_TEST_MAIN(tst_TakingsChart)
#include "tst_TakingsChart.moc"
