/*
 * Checks exporting a screen's grid or list to a workbook or CSV file: the file dialog's filter and
 * suggested name, the boxes shown and the cells written. Each test starts from a database holding
 * user li, two customers (one named =1+1) and three notes dated 2024-05-10. It opens one screen as
 * m_form via show(), and answers the file dialog in advance with save(); cleanup deletes that
 * form. Workbooks are read back through XlsxReadBack and compared as rows of cell texts joined by
 * "|".
 */
#include "TestSupport.h"
#include "XlsxReadBack.h"

#include "db/DbConnection.h"
#include "screens/TForm_SendNote.h"
#include "screens/TForm_Stat.h"
#include "screens/TForm_WantPay.h"
#include "settings/TEnviron.h"
#include "ui/FileDialog.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

using TestSupport::exec;

namespace {

// Expected at the very start of each CSV file, before the header line.
constexpr char kBom[] = "\xEF\xBB\xBF";

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which then fails the comparison rather
    // than stopping the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows of a model as texts joined by "|", its header row first.
QStringList modelRows(const QAbstractItemModel &model, const QList<int> &columns)
{
    QStringList header;
    for (int column : columns)
        header << model.headerData(column, Qt::Horizontal).toString();
    // The header comes first, so model row r is line r + 1; callers rely on this when they extend
    // the lines row by row.
    QStringList rows{header.join('|')};
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column : columns)
            cells << model.index(row, column).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// Gives read-back rows the same shape as modelRows, so they compare line for line.
QStringList joined(const QList<QStringList> &rows)
{
    QStringList lines;
    for (const QStringList &row : rows)
        lines << row.join('|');
    return lines;
}

} // namespace

// Saving a screen's grid or list as a spreadsheet from its right-click menu (and the statistics
// screen's button): what the file holds, the dialog and the boxes on the way.
class tst_ScreenSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    QPointer<QWidget> m_form;
    QTemporaryDir m_dir;

    // 日期 as each engine keeps it: the stored text form on SQLite, a timestamp on PostgreSQL.
    QVariant dateValue(const QString &stamp) const
    {
        if (m_db->engine() == DbEngine::SQLite)
            return stamp;
        return QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // Each note gets one item of quantity 1, so its amount equals the price. 12.5, 0.1 and 3 later
    // sum to 15.6, with 0.1 received on closed N2 and 15.5 open.
    void addNote(const QString &number, const QString &user, const QString &cust, bool closed, double price)
    {
        exec(
            *m_db,
            "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 货款已收, 日期, 客户编号, 送货人) "
            "values (:n, '数量', '人民币', :user, :closed, :date, :cust, '张三')",
            {{"n", number},
             {"user", user},
             {"closed", closed ? 1 : 0},
             {"date", dateValue("2024-05-10 08:00:00")},
             {"cust", cust}});
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", number}, {"price", price}});
    }

    // qFatal ends the whole run when a control is not found, since no later step could work
    // without it.
    template <class T> T *child(const char *name)
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    void show(QWidget *form)
    {
        m_form = form;
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    // Every note the administrator sees, listed.
    QTableView *listAllNotes()
    {
        // As admin the list holds all three notes, li's N3 included.
        TEnviron().SetUser("admin");
        show(new TForm_SendNote(*m_db, {}));
        click("FlatSpeedButton1");
        click("BitBtn2");
        return child<QTableView>("ListView_Sdnt");
    }

    // The month of the fixture, counted.
    TForm_Stat *countMay()
    {
        TEnviron().SetUser("admin");
        auto *form = new TForm_Stat(*m_db, {});
        show(form);
        child<QComboBox>("ComboBox_Year")->setCurrentText("2024");
        // Month is chosen as 5 here, matching the item text the statistics box offers.
        child<QComboBox>("ComboBox_Month")->setCurrentText("5");
        click("BitBtn2");
        return form;
    }

    // Runs a saving action with the dialog answered by file.
    static void save(QWidget *view, const char *action, const QString &file, FileDialog::Recorder &dialogs)
    {
        // The answer is queued before the trigger because the dialog is answered as soon as the
        // action opens it.
        dialogs.queueFileName(file);
        view->findChild<QAction *>(QLatin1String(action))->trigger();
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
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', 'x', 0, '李明')");
        // A customer name starting with "=" checks that exports keep formula-like text as text.
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '=1+1', 'admin')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '东方五金厂', 'li')");
        addNote("N1", "admin", "C1", false, 12.5);
        addNote("N2", "admin", "C1", true, 0.1);
        addNote("N3", "li", "C2", false, 3);
    }

    void cleanup() { delete m_form; }

    // The list as shown, its closed notes ticked, in a workbook of text cells.
    void noteListSavesAsWorkbook()
    {
        QTableView *list = listAllNotes();
        MsgBox::Recorder boxes;
        FileDialog::Recorder dialogs;
        const QString file = m_dir.filePath("notes.xlsx");
        save(list, "exportXlsxAction", file, dialogs);

        QCOMPARE(dialogs.last().saving, true);
        QCOMPARE(dialogs.last().filter, "Excel 工作簿 (*.xlsx)");
        QVERIFY2(dialogs.last().folder.endsWith("/送货单.xlsx"), qPrintable(dialogs.last().folder));
        QCOMPARE(boxes.last().text, "已导出到“" + file + "”。");
        QString error;
        const QJsonArray sheets = XlsxReadBack::sheets(file, &error);
        QVERIFY2(sheets.size() == 1, qPrintable(error));
        QCOMPARE(sheets.at(0).toObject().value("name").toString(), "送货单");
        QStringList expected = modelRows(*list->model(), {0, 1});
        // The closed column is derived from column 0's check state, written as 是 or 否, under the
        // heading 已结单.
        expected[0] += "|已结单";
        for (int row = 1; row < expected.size(); ++row)
            expected[row] +=
                list->model()->index(row - 1, 0).data(Qt::CheckStateRole) == Qt::Checked ? "|是" : "|否";
        QCOMPARE(joined(XlsxReadBack::texts(sheets.at(0).toObject())), expected);
        // Pins the expected rows so the check does not just echo the model: N2 is the only closed
        // note.
        QCOMPARE(expected.mid(1), QStringList({"N1|=1+1|否", "N2|=1+1|是", "N3|东方五金厂|否"}));
    }

    // A name that a spreadsheet would run as a formula stays text; the Chinese is UTF-8 behind its mark.
    void noteListSavesAsCsv()
    {
        QTableView *list = listAllNotes();
        MsgBox::Recorder boxes;
        FileDialog::Recorder dialogs;
        const QString file = m_dir.filePath("notes.csv");
        save(list, "exportCsvAction", file, dialogs);
        QCOMPARE(dialogs.last().filter, "CSV 文件 (*.csv)");
        // A leading apostrophe keeps =1+1 from being read as a formula; every line ends in CRLF.
        QCOMPARE(contentOf(file), QByteArray(kBom) + "送货单号,客户名称,已结单\r\n"
                                                     "N1,'=1+1,否\r\nN2,'=1+1,是\r\nN3,东方五金厂,否\r\n");
    }

    // Each list under its heading, as the screen holds it at the moment.
    void paymentRequestListsSaveUnderTheirHeadings()
    {
        TEnviron().SetUser("admin");
        show(new TForm_WantPay(*m_db, {}));
        child<QLineEdit>("LbedEditSchList_custID1")->setText("C1");
        click("BitBtn2");
        auto *offered = child<QListWidget>("ListBox_SendNotes");
        QCOMPARE(offered->count(), 1);
        click("Button4"); // all chosen
        MsgBox::Recorder boxes;
        FileDialog::Recorder dialogs;
        const QString chosenFile = m_dir.filePath("chosen.csv");
        save(child<QListWidget>("ListBox_WantPay"), "exportCsvAction", chosenFile, dialogs);
        // After Button4 moves all notes across, the chosen list holds N1 under its heading.
        QCOMPARE(contentOf(chosenFile), QByteArray(kBom) + "选择的送货单\r\nN1\r\n");

        // the emptied list says so and asks for no file
        save(offered, "exportXlsxAction", m_dir.filePath("offered.xlsx"), dialogs);
        // The empty list shows a box and opens no dialog, so the queued file name goes unused and
        // the dialog count stays at 1.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(boxes.last().text, "没有可导出的数据。");
        QVERIFY(!QFile::exists(m_dir.filePath("offered.xlsx")));
    }

    // The grid's shown columns with the amounts as numbers, and the summary's sums per currency.
    void statisticsSaveGridAndSummaryFromTheButton()
    {
        TForm_Stat *form = countMay();
        auto *grid = child<QTableView>("DBGrid1");
        QMenu *menu = child<QPushButton>("exportButton")->menu();
        QVERIFY(menu);
        // The export button's menu shares the grid's own actions. The first is the workbook
        // export, whose dialog suggests 统计.xlsx.
        QCOMPARE(menu->actions(), grid->actions());
        MsgBox::Recorder boxes;
        FileDialog::Recorder dialogs;
        const QString file = m_dir.filePath("stat.xlsx");
        dialogs.queueFileName(file);
        menu->actions().at(0)->trigger();
        QVERIFY2(dialogs.last().folder.endsWith("/统计.xlsx"), qPrintable(dialogs.last().folder));

        QString error;
        const QJsonArray sheets = XlsxReadBack::sheets(file, &error);
        QVERIFY2(sheets.size() == 2, qPrintable(error));
        QList<int> shownColumns;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (!grid->isColumnHidden(column))
                shownColumns << column;
        const QJsonObject rows = sheets.at(0).toObject();
        QCOMPARE(joined(XlsxReadBack::texts(rows)), modelRows(*grid->model(), shownColumns));
        const QJsonArray firstRow = rows.value("rows").toArray().at(1).toArray();
        // Columns 2 and 3 of the first data row must be numeric cells formatted 0.00, not text.
        for (int column : {2, 3}) {
            QCOMPARE(firstRow.at(column).toObject().value("t").toString(), "n");
            QCOMPARE(firstRow.at(column).toObject().value("f").toString(), "0.00");
        }
        // 12.5 + 0.1 + 3 = 15.6 in total, 0.1 received from N2 and 15.5 outstanding, all in one
        // currency row.
        QCOMPARE(joined(XlsxReadBack::texts(sheets.at(1).toObject())),
                 QStringList({"货币|款项总和|已收货款总和|未收货款总和", "人民币|15.6|0.1|15.5"}));
        QVERIFY(form->isVisible());
    }

    // A file that is there is replaced only after a question; one that cannot be written is named in
    // the error display, and nothing is left.
    void replacingAndFailing()
    {
        countMay();
        auto *grid = child<QTableView>("DBGrid1");
        const QString existing = m_dir.filePath("old.csv");
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        MsgBox::Recorder boxes;
        FileDialog::Recorder dialogs;
        // The queued Cancel answers the overwrite question, so the file keeps its three bytes.
        boxes.queueAnswer(QMessageBox::Cancel);
        save(grid, "exportCsvAction", existing, dialogs);
        QCOMPARE(boxes.last().text, "目标文件已存在，覆盖该文件吗？");
        QCOMPARE(contentOf(existing), QByteArray("old"));
        boxes.queueAnswer(QMessageBox::Ok);
        save(grid, "exportCsvAction", existing, dialogs);
        QVERIFY(contentOf(existing).startsWith(QByteArray(kBom + QByteArray("客户姓名,"))));

        // The folder none does not exist, so the write fails, and the export must not create it.
        const QString unwritable = m_dir.filePath("none/stat.xlsx");
        save(grid, "exportXlsxAction", unwritable, dialogs);
        QVERIFY2(boxes.last().text.contains("无法写入文件“" + unwritable + "”"),
                 qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY(!QFileInfo::exists(m_dir.filePath("none")));
    }
};

QUARROW_TEST_MAIN(tst_ScreenSheets)
#include "tst_ScreenSheets.moc"
