/*
 * Drives the send-note screen TForm_SendNote through its own widgets against a real test database.
 * It checks what each button writes to SendNoteHeads, SendNoteItems and SendNoteFee, and what the
 * editor, the list and the message boxes show afterwards. Helpers on the test class seed users,
 * customers, notes, lines and fees with direct SQL, read stored rows back as text for comparison,
 * and find the form's controls by object name. Each test starts from a database cleared and
 * refilled by init, opens the form as a chosen user, and acts through clicks and typed text while
 * MsgBox::Recorder captures every box. cleanup deletes the form and drops any refusal trigger a
 * test created.
 */
#include "TestSupport.h"

#include "components/EntryGrid.h"
#include "db/DbConnection.h"
#include "db/SqlQuery.h"
#include "notes/SendNoteListModel.h"
#include "notes/SendNoteWriter.h"
#include "objects/TObj_SendNoteFee.h"
#include "objects/TObj_SendNoteHead.h"
#include "objects/TObj_SendNoteItem.h"
#include "screens/TForm_SendNote.h"
#include "settings/TEnviron.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

// Expected box texts, compared verbatim with the recorded boxes: kAddQuestion precedes every add,
// kIncomplete and kBadNumber are the warnings in refusalsWriteNothing, and kBulkQuestion precedes
// the list-wide write in bulkClosingWritesEveryListedNote.
const QString kAddQuestion = QStringLiteral("您需要添加一个新送货单吗？");
const QString kIncomplete = QStringLiteral("数据不完整！");
const QString kBadNumber = QStringLiteral("输入不合法，请检查输入的数字是否正确！");
const QString kBulkQuestion = QStringLiteral("您要作结单处理吗？打钩将被结单，没有打钩的将被取消结单。");

// A grid row from its first cells; the rest stay empty.
QStringList row(std::initializer_list<QString> cells, int columns)
{
    // Copies the given cells and appends empty strings until there are columns entries. Nothing is
    // trimmed, so extra cells stay as given. For example, row({"a"}, 3) yields {"a", "", ""}.
    QStringList cellsOfRow(cells);
    while (cellsOfRow.size() < columns)
        cellsOfRow.append(QString());
    return cellsOfRow;
}

// 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注
QStringList line(std::initializer_list<QString> cells)
{
    // Pads to the eight columns of the line grid, so line({}) is a fully empty row, used both to
    // blank a grid row and to describe an empty one.
    return row(cells, 8);
}

// 附加费用说明, 金额
QStringList fee(std::initializer_list<QString> cells)
{
    // Pads to the two columns of the fee grid; fee({}) is an empty fee row.
    return row(cells, 2);
}

} // namespace

// QtTest runs the private slots in declaration order: initTestCase once, then init before and
// cleanup after each test function and each of its data rows.
class tst_TForm_SendNote : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // A QPointer becomes null when its form is destroyed, and delete on null does nothing, so
    // cleanup works whether or not a test opened a form. openAs replaces it.
    QPointer<TForm_SendNote> m_form;
    // Note numbers handed to the print callback that openAs gives the form, in call order; openAs
    // clears it, so a test only sees prints from its own form.
    QStringList m_printed;

    // --- database ---

    void addCustomer(const QString &id, const QString &owner, const QString &name)
    {
        // The owning userID decides which user may add notes for the customer and whose list shows
        // its notes, as onlyTheCustomersOwnerMayAdd and listFiltersAndCount check.
        exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, :name, :owner)",
             {{"id", id}, {"name", name}, {"owner", owner}});
    }

    // 日期 as each engine keeps it: the stored text form on SQLite, a timestamp on PostgreSQL.
    QVariant dateValue(const QString &stamp) const
    {
        // SQLite gets the text itself. Any other engine gets the text parsed with the yyyy-MM-dd
        // HH:mm:ss format, so a seeded stamp such as 2024-03-31 23:59:59 lands on the same second
        // on both engines.
        if (m_db->engine() == DbEngine::SQLite)
            return stamp;
        return QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // Every seeded head has the units 个 and 公斤, 计价单位 数量, 货币 人民币, the memo 旧说明 and the sender 张三.
    // closed becomes 1 or 0 in 货款已收. Tests compare storedHead().last() with 张三 to see whether the
    // head was rewritten.
    void addNote(const QString &number, const QString &user, const QString &cust,
                 const QString &date = QStringLiteral("2024-03-05 10:00:00"), bool closed = false)
    {
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 数量单位, 重量单位, 计价单位, 货币, 用户ID, "
             "货款已收, 说明, 日期, 客户编号, 送货人) "
             "values (:n, '个', '公斤', '数量', '人民币', :user, :closed, '旧说明', "
             ":date, :cust, '张三')",
             {{"n", number},
              {"user", user},
              {"closed", closed ? 1 : 0},
              {"date", dateValue(date)},
              {"cust", cust}});
    }

    // Every seeded line has order PO-7, spec M8, unit price 3.25 and 件数 1; only the goods, count
    // and weight vary. With the defaults, the stored line reads PO-7, goods, M8, 2, 1.5, 3.25, 1
    // and an empty 备注.
    void addLine(const QString &number, const QString &goods, double weight = 1.5, int count = 2)
    {
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values (:n, 'PO-7', :goods, 'M8', :count, :weight, 3.25, 1, '')",
             {{"n", number}, {"goods", goods}, {"count", count}, {"weight", weight}});
    }

    // The default amount of 10 is why storedFees reads "10" for fees seeded this way.
    void addFee(const QString &number, const QString &memo, double amount = 10)
    {
        exec(*m_db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values (:n, :memo, :amount)",
             {{"n", number}, {"memo", memo}, {"amount", amount}});
    }

    // The rows a statement selects for the note, every value as text ("<null>" for null, numbers in
    // their shortest form), so that stored content compares at a glance.
    QList<QStringList> stored(const QString &sql, const QString &number = QString())
    {
        // Binds :n only when a number is given; a null QString means the statement has no
        // placeholder, as in noteNumbers.
        SqlQuery query(*m_db, sql);
        if (!number.isNull())
            query.bind(QStringLiteral("n"), number);
        query.exec();
        QList<QStringList> rows;
        while (query.next()) {
            QStringList values;
            // Doubles go through QString::number, so 2.50 reads "2.5" and 10.0 reads "10". Other
            // values use toString, and null reads "<null>". A number stored as text and one stored
            // as a double therefore compare alike.
            for (int column = 0; column < query.query().record().count(); ++column) {
                const QVariant value = query.value(column);
                if (value.isNull())
                    values << QStringLiteral("<null>");
                else if (value.typeId() == QMetaType::Double)
                    values << QString::number(value.toDouble());
                else
                    values << value.toString();
            }
            rows << values;
        }
        return rows;
    }

    QList<QStringList> storedLines(const QString &number)
    {
        // Ordered by id, so the rows come back in insertion order; whether the ids themselves
        // changed is checked separately through ids().
        return stored("select 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注 from SendNoteItems "
                      "where 送货单号 = :n order by id",
                      number);
    }

    QList<QStringList> storedFees(const QString &number)
    {
        return stored("select 费用说明, 金额 from SendNoteFee where 送货单号 = :n order by id", number);
    }

    QStringList storedHead(const QString &number)
    {
        // A missing head row gives an empty list, so comparing a deleted note's head fails the
        // comparison instead of reading a first row that does not exist.
        const QList<QStringList> rows =
            stored("select 数量单位, 重量单位, 计价单位, 货币, 用户ID, 货款已收, 说明, 客户编号, 送货人 "
                   "from SendNoteHeads where 送货单号 = :n",
                   number);
        return rows.isEmpty() ? QStringList() : rows.first();
    }

    QList<QStringList> ids(const char *table, const QString &number)
    {
        // Row ids tell a rewrite apart from an untouched note: new ids mean the rows were inserted
        // again, and equal ids mean nothing was written.
        return stored(QStringLiteral("select id from ") + QLatin1String(table) +
                          QStringLiteral(" where 送货单号 = :n order by id"),
                      number);
    }

    QVariant storedDate(const QString &number)
    {
        // The raw value as the engine returns it; it is only ever compared with another storedDate
        // read, never with text.
        return scalar(*m_db, "select 日期 from SendNoteHeads where 送货单号 = :n", {{"n", number}});
    }

    int closedFlag(const QString &number)
    {
        // 0 or 1 from 货款已收, the flag that the 结单 button and the list-wide write change.
        return scalar(*m_db, "select 货款已收 from SendNoteHeads where 送货单号 = :n", {{"n", number}})
            .toInt();
    }

    int count(const char *table)
    {
        // Counts every row of the table across all notes, so aFailureInTheMiddleWritesNothing can
        // see stray rows under any note number.
        return scalar(*m_db, QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt();
    }

    QStringList noteNumbers()
    {
        QStringList numbers;
        // Sorted note numbers, one for each head row.
        for (const QStringList &values : stored("select 送货单号 from SendNoteHeads order by 送货单号"))
            numbers << values.first();
        return numbers;
    }

    // A trigger that refuses a row whose column holds "boom", as a failing server would.
    void refuseMarker(const QString &table, const QString &column)
    {
        // On SQLite, a BEFORE INSERT trigger with a WHEN clause aborts the statement with the
        // message refused. On PostgreSQL, a plpgsql trigger function raises an exception with the
        // same text. Either way, the error the form reports contains refused, and rows inserted
        // before the marked one are already written when it fires.
        if (m_db->engine() == DbEngine::SQLite) {
            m_db->executeBatch(QStringLiteral("CREATE TRIGGER refuse_marker BEFORE INSERT ON ") + table +
                               QStringLiteral(" WHEN NEW.") + column +
                               QStringLiteral(" = 'boom' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
            return;
        }
        m_db->executeBatch(
            QStringLiteral("CREATE FUNCTION refuse_marker() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$ BEGIN IF NEW.") +
            column +
            QStringLiteral(" = 'boom' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$; "
                           "CREATE TRIGGER refuse_marker BEFORE INSERT ON ") +
            table + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION refuse_marker();"));
    }

    void dropRefusal()
    {
        // Runs after every test, from cleanup. IF EXISTS makes it do nothing when no trigger was
        // made, and CASCADE removes the PostgreSQL trigger together with its function.
        if (m_db->engine() == DbEngine::SQLite)
            m_db->executeBatch(QStringLiteral("DROP TRIGGER IF EXISTS refuse_marker;"));
        else
            m_db->executeBatch(QStringLiteral("DROP FUNCTION IF EXISTS refuse_marker() CASCADE;"));
    }

    // --- screen ---

    void openAs(const QString &user)
    {
        // The acting user is set before the form is constructed. onlyTheCustomersOwnerMayAdd,
        // listFiltersAndCount and clickingAListedNoteLoadsIt show the form's rights and list
        // following this user.
        TEnviron().SetUser(user);
        m_printed.clear();
        // The callback only records the number, so tests read m_printed to learn which note a
        // print would use.
        m_form = new TForm_SendNote(*m_db, [this](const QString &number) { m_printed << number; });
        m_form->show();
        // QVERIFY inside a void helper returns only from openAs when it fails, so the calling test
        // then carries on with a form that is not exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    template <class T> T *child(const char *name)
    {
        // Finds a control by its object name. A missing name stops the whole run through qFatal
        // instead of returning null, so renaming a control breaks every test that looks it up.
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    QLineEdit *edit(const char *name) { return child<QLineEdit>(name); }
    QComboBox *combo(const char *name) { return child<QComboBox>(name); }
    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    EntryGrid *items() { return child<EntryGrid>("StringGrid_Item"); }
    EntryGrid *fees() { return child<EntryGrid>("StringGrid_Fee"); }
    QToolButton *toggle() { return child<QToolButton>("FlatSpeedButton1"); }
    QTableView *list() { return child<QTableView>("ListView_Sdnt"); }
    QString countText() { return child<QLabel>("Label_SchCount")->text(); }

    // A left click at the button's centre delivered as mouse events, the way a user presses it.
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    static void setRow(EntryGrid *grid, int row, const QStringList &cells)
    {
        // Writes only as many columns as cells holds, so a shorter list leaves the row's later
        // cells as they were.
        for (int column = 0; column < cells.size(); ++column)
            grid->setCell(row, column, cells[column]);
    }

    // All grid cells, row by row, as text; this lets a whole grid be compared with expected rows
    // built from line() and fee().
    static QList<QStringList> shown(EntryGrid *grid) { return grid->cells(); }

    // The defaults L1 and 张三 give a header that passes the checks for Li: L1 is Li's customer, and
    // the sender is not blank.
    void fillHeader(const QString &cust = QStringLiteral("L1"),
                    const QString &sender = QStringLiteral("张三"))
    {
        edit("LbedEditSchList_custID2")->setText(cust);
        edit("LabeledEdit_Sender")->setText(sender);
    }

    void findNote(const QString &number)
    {
        // A blank or unknown number is left to the form; see
        // findLoadsTheNoteAndABlankNumberDoesNothing for what each does.
        edit("LbedEditQry_SendNote")->setText(number);
        click("BitBtn_Find");
    }

    void showList()
    {
        // Panel1 starts hidden, and the toggle is clicked only while it is hidden, so calling
        // showList twice still leaves the list open.
        if (child<QWidget>("Panel1")->isHidden())
            QTest::mouseClick(toggle(), Qt::LeftButton);
    }

    void search()
    {
        showList();
        // BitBtn2 runs the list search with whatever filters are set at that moment.
        click("BitBtn2");
    }

    QStringList listed()
    {
        QStringList rows;
        const QAbstractItemModel *model = list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->index(r, 0).data().toString() + QLatin1Char(' ') +
                        model->index(r, 1).data().toString();
        return rows;
    }

    int listedRow(const QString &number)
    {
        // Searches the form's own list model by note number and returns -1 when the note is not
        // listed.
        for (int r = 0; r < m_form->listModel()->rowCount(); ++r)
            if (m_form->listModel()->number(r) == number)
                return r;
        return -1;
    }

    // A click on the customer column, away from the check box.
    void clickListed(const QString &number)
    {
        const int r = listedRow(number);
        QVERIFY(r >= 0);
        // Column 0 holds the check box that bulkClosingWritesEveryListedNote ticks; clicking the
        // centre of column 1 loads the note without changing that box.
        const QRect cell = list()->visualRect(list()->model()->index(r, 1));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    void verifyNoteButtons(bool enabled)
    {
        // The three buttons are checked together: tests expect all of them enabled while a note
        // the user may write is loaded, and all disabled otherwise.
        QCOMPARE(button("BitBtn_Modify")->isEnabled(), enabled);
        QCOMPARE(button("BitBtn_Del")->isEnabled(), enabled);
        QCOMPARE(button("BitBtn_JieDan")->isEnabled(), enabled);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        // numbers are typed and shown as a Chinese office writes them
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        // One connection serves the whole run; init empties it before each test instead of
        // creating a new one.
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        // After clearing, Li and Wang exist as non-admin users. Li owns L1 and L2, and Wang owns
        // W1, so Li's notes and Wang's notes differ in customer as well as user.
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('Li', '', 0, '李')");
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('Wang', '', 0, '王')");
        addCustomer("L1", "Li", "丙");
        addCustomer("L2", "Li", "丁");
        addCustomer("W1", "Wang", "戊");
    }

    void cleanup()
    {
        // Deleting here rather than in each test also covers tests that stop early on a failed
        // check.
        delete m_form;
        dropRefusal();
    }

    void opensWithTheListFoldedAndAnEmptyEditor()
    {
        openAs("Li");
        QWidget *panel = child<QWidget>("Panel1");
        // The list panel starts hidden with the toggle showing >, opens showing <, and folds
        // again.
        QVERIFY(panel->isHidden());
        QCOMPARE(toggle()->text(), QStringLiteral(">"));
        QTest::mouseClick(toggle(), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QCOMPARE(toggle()->text(), QStringLiteral("<"));
        QTest::mouseClick(toggle(), Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QCOMPARE(toggle()->text(), QStringLiteral(">"));

        const QStringList itemTitles = {"订单号码", "货品名称", "规格", "数量",
                                        "重量",     "单价",     "件数", "备注"};
        const QList<int> itemWidths = {98, 96, 127, 60, 59, 48, 64, 84};
        const QStringList feeTitles = {"附加费用说明", "金额"};
        const QList<int> feeWidths = {363, 112};
        // Each grid is checked against its titles, widths and starting rows: 5 line rows of 8
        // columns and 3 fee rows of 2 columns, with rows 18 pixels high.
        for (const auto &[grid, titles, widths, rows] :
             {std::tuple{items(), itemTitles, itemWidths, 5}, std::tuple{fees(), feeTitles, feeWidths, 3}}) {
            QCOMPARE(grid->rowCount(), rows);
            QCOMPARE(grid->columnCount(), int(titles.size()));
            for (int column = 0; column < grid->columnCount(); ++column) {
                QCOMPARE(grid->horizontalHeaderItem(column)->text(), titles[column]);
                QCOMPARE(grid->columnWidth(column), widths[column]);
            }
            QCOMPARE(grid->rowHeight(0), 18);
        }

        // The year and month boxes default to today, so these checks follow the clock of the
        // machine running the test.
        const QDate today = QDate::currentDate();
        QCOMPARE(combo("ComboBox_Year")->currentText(), QString::number(today.year()));
        QCOMPARE(combo("ComboBox_Month")->currentText(), QString::number(today.month()));
        QCOMPARE(combo("ComboBox_CountUnit")->currentText(), QStringLiteral("个"));
        QCOMPARE(combo("ComboBox_WeightUnit")->currentText(), QStringLiteral("公斤"));
        QCOMPARE(combo("ComboBox_HuoBi")->currentText(), QStringLiteral("人民币"));
        QVERIFY(child<QRadioButton>("RadioButton_JiJiaUnitCount")->isChecked());
        QCOMPARE(button("BitBtn_JieDan")->text(), QStringLiteral("结单(&J)"));
        // With no note loaded, modify, delete and 结单 start disabled.
        verifyNoteButtons(false);
    }

    void addStoresTheUsedRowsInOrder()
    {
        openAs("Li");
        fillHeader("L1", "张三");
        combo("ComboBox_WeightUnit")->setCurrentText("千克");
        child<QRadioButton>("RadioButton_JiJiaUnitWeight")->setChecked(true);
        edit("LabeledEdit_Memo")->setText("加急");
        // The expected stored lines show which rows count. The row with only a 备注 and the row of
        // blanks are dropped. The row with only 数量 4 is kept, with its empty 重量, 单价 and 件数 stored
        // as 0 and its empty text stored as empty strings.
        setRow(items(), 0, line({"PO-1", "螺丝", "M8", "3", "2.5", "0.125", "1", "第一行"}));
        setRow(items(), 1, line({"", "", "", "", "", "", "", "只有备注"}));
        setRow(items(), 2, line({" ", "  "}));
        setRow(items(), 3, line({"", "", "", "4"}));
        // Fee row 0 has no amount and is stored with 0. Fee row 1 is empty and dropped. Fee row 2
        // has only an amount and is kept with empty text, so the stored fees are 运费/0 and
        // empty/12.5.
        setRow(fees(), 0, fee({"运费", ""}));
        setRow(fees(), 2, fee({"", "12.5"}));

        // The recorder captures every box shown while it lives. With no queued answer, the add
        // question is accepted, as the stored rows below show.
        MsgBox::Recorder boxes;
        click("BitBtn_AddNew");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, kAddQuestion);
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        QCOMPARE(boxes.last().icon, QMessageBox::Question);

        // The form chooses the new number, so the test learns it only from SendNoteHeads, and it
        // must be the number the editor now holds.
        const QStringList numbers = noteNumbers();
        QCOMPARE(numbers.size(), 1);
        const QString number = numbers.first();
        QCOMPARE(m_form->loadedNote(), number);
        // 千克 and the weight radio reach 重量单位 and 计价单位 as 千克 and 重量. 用户ID is the acting user Li,
        // and 货款已收 starts at 0.
        QCOMPARE(storedHead(number),
                 (QStringList{"个", "千克", "重量", "人民币", "Li", "0", "加急", "L1", "张三"}));
        QCOMPARE(storedLines(number),
                 (QList<QStringList>{{"PO-1", "螺丝", "M8", "3", "2.5", "0.125", "1", "第一行"},
                                     {"", "", "", "4", "0", "0", "0", ""}}));
        QCOMPARE(storedFees(number), (QList<QStringList>{{"运费", "0"}, {"", "12.5"}}));
        // the editor keeps what was typed and still writes nothing by itself
        QCOMPARE(items()->cell(1, 7), QStringLiteral("只有备注"));
        // Here no note was found before the add, and modify, delete and 结单 stay disabled even
        // though loadedNote names the new note.
        verifyNoteButtons(false);
    }

    // Each refusal is a warning before any question; add and modify refuse alike.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("countUnit");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("feeCells");
        QTest::addColumn<QString>("message");
        // goods is a valid line with only 货品名称 and 数量 1, so each data row breaks exactly one input
        // and only that refusal can appear.
        const QStringList goods = line({"", "螺丝", "", "1"});
        const QStringList noFee = fee({});
        const QString unit = QStringLiteral("个");
        QTest::newRow("blank sender") << "" << unit << goods << noFee << kIncomplete;
        QTest::newRow("sender of blanks") << "   " << unit << goods << noFee << kIncomplete;
        QTest::newRow("blank unit") << "张三" << QStringLiteral("  ") << goods << noFee << kIncomplete;
        // 数量 must be a whole number, so 1.5 is refused; 重量 and 单价 accept fractions, as
        // addStoresTheUsedRowsInOrder stores 2.5 and 0.125.
        QTest::newRow("fraction in 数量")
            << "张三" << unit << line({"", "螺丝", "", "1.5"}) << noFee << kBadNumber;
        QTest::newRow("letters in 单价")
            << "张三" << unit << line({"", "螺丝", "", "1", "", "abc"}) << noFee << kBadNumber;
        QTest::newRow("letters in 金额") << "张三" << unit << goods << fee({"运费", "十元"}) << kBadNumber;
        // 101 characters are one over the 100 allowed for 货品名称, and the message counts grid row 0
        // as 第1行. 送货人 allows 50, so 51 is refused.
        QTest::newRow("货品名称 too long")
            << "张三" << unit << line({"", QString(101, QChar(u'货'))}) << noFee
            << QStringLiteral("“第1行货品名称”最多只能输入 100 个字符。");
        QTest::newRow("送货人 too long") << QString(51, QChar(u'张')) << unit << goods << noFee
                                         << QStringLiteral("“送货人”最多只能输入 50 个字符。");
    }

    void refusalsWriteNothing()
    {
        QFETCH(QString, sender);
        QFETCH(QString, countUnit);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, feeCells);
        QFETCH(QString, message);
        addNote("T1", "Li", "L1");
        addLine("T1", "旧货");
        addFee("T1", "旧费");
        openAs("Li");
        // Both operations run on the same note. Each pass finds T1 again first, so the editor
        // starts from the stored content before the bad input is typed.
        for (const char *operation : {"BitBtn_AddNew", "BitBtn_Modify"}) {
            findNote("T1");
            fillHeader("L1", sender);
            combo("ComboBox_CountUnit")->setCurrentText(countUnit);
            setRow(items(), 0, cells);
            setRow(fees(), 0, feeCells);
            MsgBox::Recorder boxes;
            click(operation);
            // Exactly one box, a warning, means the check runs before any confirmation question is
            // shown.
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.last().text, message);
            QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
            QCOMPARE(boxes.last().icon, QMessageBox::Warning);
            // The stored note must still be exactly what addNote, addLine and addFee seeded,
            // including the single fee of 10.
            QCOMPARE(noteNumbers(), QStringList{"T1"});
            QCOMPARE(storedHead("T1").last(), QStringLiteral("张三"));
            QCOMPARE(storedLines("T1").size(), 1);
            QCOMPARE(storedLines("T1").first().at(1), QStringLiteral("旧货"));
            QCOMPARE(storedFees("T1"), (QList<QStringList>{{"旧费", "10"}}));
        }
    }

    void cancellingAQuestionWritesNothing_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("question");
        QTest::newRow("add") << "BitBtn_AddNew" << kAddQuestion;
        // The modify and delete questions embed the loaded note's number, here T1.
        QTest::newRow("modify") << "BitBtn_Modify" << QStringLiteral("您需要修改单号为：T1送货单吗？");
        QTest::newRow("delete") << "BitBtn_Del" << QStringLiteral("您要删除单号为：T1的送货单吗？");
    }

    void cancellingAQuestionWritesNothing()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, question);
        addNote("T1", "Li", "L1");
        addLine("T1", "旧货");
        addFee("T1", "旧费");
        // Line ids are saved so that the test can tell that no delete-and-reinsert happened.
        const QList<QStringList> lineIds = ids("SendNoteItems", "T1");
        openAs("Li");
        findNote("T1");
        edit("LabeledEdit_Sender")->setText("李四");
        items()->setCell(0, 1, "新货");
        MsgBox::Recorder boxes;
        // Cancel answers the one question; the checks below show that no head, line or fee changed
        // and that T1 stays loaded.
        boxes.queueAnswer(QMessageBox::Cancel);
        click(buttonName.toLatin1().constData());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, question);
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        QCOMPARE(noteNumbers(), QStringList{"T1"});
        QCOMPARE(storedHead("T1").last(), QStringLiteral("张三"));
        QCOMPARE(ids("SendNoteItems", "T1"), lineIds);
        QCOMPARE(storedLines("T1").first().at(1), QStringLiteral("旧货"));
        QCOMPARE(storedFees("T1").size(), 1);
        QCOMPARE(m_form->loadedNote(), QStringLiteral("T1"));
    }

    void twoAddsMakeTwoNotesOfTheSameContent()
    {
        openAs("Li");
        fillHeader();
        setRow(items(), 0, line({"PO-1", "螺丝", "", "3"}));
        setRow(fees(), 0, fee({"运费", "8"}));
        MsgBox::Recorder boxes;
        click("BitBtn_AddNew");
        // Each add creates a note under a fresh number and loads it, so the two numbers differ
        // while both copies of the head, lines and fees are identical.
        const QString first = m_form->loadedNote();
        click("BitBtn_AddNew");
        const QString second = m_form->loadedNote();
        QCOMPARE(boxes.shown().size(), 2);
        QVERIFY(!first.isEmpty());
        QVERIFY(second != first);
        QCOMPARE(noteNumbers().size(), 2);
        QCOMPARE(storedHead(second), storedHead(first));
        QCOMPARE(storedLines(second), storedLines(first));
        QCOMPARE(storedFees(second), storedFees(first));
        QCOMPARE(storedLines(first).size(), 1);
        QCOMPARE(storedFees(first).size(), 1);
        // the editor holds the note added last
        click("BitBtn8");
        QCOMPARE(m_printed, QStringList{second});
    }

    // A button pressed while a cell editor is open (its mnemonic moves no focus) sees the typed text.
    void aCellStillBeingEditedCounts_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("feeGrid");
        QTest::newRow("add, line") << "BitBtn_AddNew" << false;
        QTest::newRow("add, fee") << "BitBtn_AddNew" << true;
        QTest::newRow("modify, line") << "BitBtn_Modify" << false;
    }

    void aCellStillBeingEditedCounts()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, feeGrid);
        addNote("T1", "Li", "L1");
        openAs("Li");
        // The window must be active for the grid's cell editor to take focus and receive the key
        // clicks.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form));
        findNote("T1");
        setRow(items(), 0, line({"PO-1", "螺丝", "", "3"}));
        EntryGrid *grid = feeGrid ? fees() : items();
        const int r = 1;
        grid->setCell(r, 0, QString());
        // Opens the editor on row 1, column 0. The typed text stays in the editor widget and has
        // not reached the cell yet, as the check after keyClicks confirms.
        grid->editItem(grid->item(r, 0));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
        QTest::keyClicks(editor, "bolt 42");
        QCOMPARE(grid->cell(r, 0), QString());

        MsgBox::Recorder boxes;
        // QAbstractButton::click() fires the button without a mouse press or a focus change, so
        // the editor is still open and the write must take its text from there.
        button(buttonName.toLatin1().constData())->click();
        QCOMPARE(boxes.shown().size(), 1);
        const QString number = m_form->loadedNote();
        const QList<QStringList> rows = feeGrid ? storedFees(number) : storedLines(number);
        // For the line grid, row 0 and the edited row 1 make two lines. For the fee grid, fee row
        // 0 is empty, so only the edited row is stored. T1 was seeded without lines or fees, so
        // modify and add give the same counts.
        QCOMPARE(rows.size(), feeGrid ? 1 : 2);
        QCOMPARE(rows.last().first(), QStringLiteral("bolt 42"));
    }

    void modifyRenumbersLinesAndKeepsWriterDateAndState_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("open note") << false;
        QTest::newRow("closed note stays closed") << true;
    }

    void modifyRenumbersLinesAndKeepsWriterDateAndState()
    {
        QFETCH(bool, closed);
        // The seeded date and closed state are read back after the modify, to show that the write
        // keeps both.
        addNote("T1", "Li", "L1", "2024-03-05 10:00:00", closed);
        addLine("T1", "甲货");
        addLine("T1", "乙货");
        addFee("T1", "运费");
        const QVariant date = storedDate("T1");
        const QList<QStringList> oldLineIds = ids("SendNoteItems", "T1");
        const QList<QStringList> oldFeeIds = ids("SendNoteFee", "T1");
        openAs("Li");
        findNote("T1");
        verifyNoteButtons(true);
        QCOMPARE(button("BitBtn_JieDan")->text(),
                 closed ? QStringLiteral("取消结单(&Q)") : QStringLiteral("结单(&J)"));
        edit("LbedEditSchList_custID2")->setText("L2");
        edit("LabeledEdit_Sender")->setText("李四");
        edit("LabeledEdit_Memo")->setText("");
        // Row 0 changes its goods and its 重量, row 1 (乙货) is blanked so it is dropped, and a second
        // fee is typed into fee row 1.
        items()->setCell(0, 1, "甲货改");
        items()->setCell(0, 4, "7");
        setRow(items(), 1, line({}));
        setRow(fees(), 1, fee({"装卸", "3.5"}));

        MsgBox::Recorder boxes;
        click("BitBtn_Modify");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("您需要修改单号为：T1送货单吗？"));
        // 用户ID stays Li, 货款已收 keeps the seeded state, the memo becomes empty text, and customer
        // and sender take the typed values.
        QCOMPARE(storedHead("T1"),
                 (QStringList{"个", "公斤", "数量", "人民币", "Li", closed ? "1" : "0", "", "L2", "李四"}));
        QCOMPARE(storedDate("T1"), date);
        QCOMPARE(storedLines("T1"),
                 (QList<QStringList>{{"PO-7", "甲货改", "M8", "2", "7", "3.25", "1", ""}}));
        QCOMPARE(storedFees("T1"), (QList<QStringList>{{"运费", "10"}, {"装卸", "3.5"}}));
        const QList<QStringList> newLineIds = ids("SendNoteItems", "T1");
        // The surviving line and both fees carry ids not seen before, so the modify deletes and
        // inserts rows again instead of updating them in place.
        QVERIFY(!oldLineIds.contains(newLineIds.first()));
        for (const QStringList &id : ids("SendNoteFee", "T1"))
            QVERIFY(!oldFeeIds.contains(id));
        QCOMPARE(m_form->loadedNote(), QStringLiteral("T1"));
    }

    // The closed state a modify keeps is the note's own, not that of the note found before the add.
    void aNoteJustAddedStaysOpenWhenModified()
    {
        // T1 is seeded closed. The added note must still read 0 after both the add and the modify,
        // while T1 keeps 1 and its sender 张三.
        addNote("T1", "Li", "L1", "2024-03-05 10:00:00", true);
        openAs("Li");
        findNote("T1");
        MsgBox::Recorder boxes;
        click("BitBtn_AddNew");
        const QString added = m_form->loadedNote();
        QVERIFY(added != QStringLiteral("T1"));
        QCOMPARE(closedFlag(added), 0);
        edit("LabeledEdit_Sender")->setText("李四");
        click("BitBtn_Modify");
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(storedHead(added).last(), QStringLiteral("李四"));
        QCOMPARE(closedFlag(added), 0);
        QCOMPARE(closedFlag("T1"), 1);
        QCOMPARE(storedHead("T1").last(), QStringLiteral("张三"));
    }

    void onlyTheCustomersOwnerMayAdd_data()
    {
        QTest::addColumn<QString>("cust");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("own customer") << "L1" << true;
        // Customer ids match regardless of letter case, so l2 finds L2, but the owner must equal
        // the user exactly: X1 belongs to li, not Li. Unknown ZZ enables nothing.
        QTest::newRow("own customer in other letter case") << "l2" << true;
        QTest::newRow("another user's customer") << "W1" << false;
        QTest::newRow("owner differs in letter case") << "X1" << false;
        QTest::newRow("unknown customer") << "ZZ" << false;
    }

    void onlyTheCustomersOwnerMayAdd()
    {
        QFETCH(QString, cust);
        QFETCH(bool, enabled);
        addCustomer("X1", "li", "己");
        openAs("Li");
        // from the opposite state, so that the typed customer decides
        edit("LbedEditSchList_custID2")->setText(enabled ? "W1" : "L1");
        // The add button follows the customer text as it changes, with no other action needed.
        QCOMPARE(button("BitBtn_AddNew")->isEnabled(), !enabled);
        edit("LbedEditSchList_custID2")->setText(cust);
        QCOMPARE(button("BitBtn_AddNew")->isEnabled(), enabled);
    }

    // Another computer changed the note after it was found here: nothing is written, the box says so
    // and the editor keeps what the user typed; found again, the note shows and takes the change.
    void aWriteAfterAnotherComputersChangeKeepsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::newRow("modify") << "BitBtn_Modify";
        QTest::newRow("delete") << "BitBtn_Del";
        QTest::newRow("结单") << "BitBtn_JieDan";
    }

    void aWriteAfterAnotherComputersChangeKeepsWhatWasTyped()
    {
        QFETCH(QString, buttonName);
        addNote("T1", "Li", "L1");
        addLine("T1", "甲货");
        addFee("T1", "运费");
        openAs("Li");
        findNote("T1");
        {
            // A second connection acting as Li changes T1's memo and first line through
            // TObj_SendNoteHead and SendNoteWriter. The block closes that connection before the
            // form writes.
            const std::unique_ptr<DbConnection> other = TestSupport::connect();
            TObj_SendNoteHead head(*other);
            TObj_SendNoteItem item(*other);
            TObj_SendNoteFee charge(*other);
            head.ActingUser = item.ActingUser = charge.ActingUser = "Li";
            head.ObjID = "T1";
            QVERIFY(head.Open());
            head.Memo = "别处改";
            // The content that Open loaded is changed in the first line's goods and written back
            // with modify, which must report success.
            SendNoteContent changed = head.loadedContent();
            changed.lines[0].HuoPinName = "别处货";
            QVERIFY(SendNoteWriter(*other, head, item, charge).modify(changed));
        }
        // The stored state after the other change; the form's write must leave exactly this.
        const QStringList head = storedHead("T1");
        const QList<QStringList> lines = storedLines("T1");
        const QList<QStringList> charges = storedFees("T1");

        edit("LabeledEdit_Sender")->setText("李四");
        edit("LabeledEdit_Memo")->setText("我的说明");
        items()->setCell(0, 1, "我的货");
        MsgBox::Recorder boxes;
        QTest::mouseClick(button(qPrintable(buttonName)), Qt::LeftButton);
        // Modify and delete show their question first and then the error; 结单 asks nothing, so the
        // error is its only box.
        QCOMPARE(boxes.shown().size(), buttonName == "BitBtn_JieDan" ? 1 : 2); // after the question
        QCOMPARE(boxes.last().text, QStringLiteral("该记录已被其他用户修改，请重新查找后再修改。"));
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(storedHead("T1"), head);
        QCOMPARE(storedLines("T1"), lines);
        QCOMPARE(storedFees("T1"), charges);
        QCOMPARE(edit("LabeledEdit_Sender")->text(), QStringLiteral("李四"));
        QCOMPARE(edit("LabeledEdit_Memo")->text(), QStringLiteral("我的说明"));
        QCOMPARE(items()->cell(0, 1), QStringLiteral("我的货"));
        QCOMPARE(m_form->loadedNote(), QStringLiteral("T1"));
        // T1 stays loaded with its buttons enabled, so the user can still act once the note is
        // found again.
        verifyNoteButtons(true);

        // Finding T1 again loads the other connection's version, and a modify from there goes
        // through.
        findNote("T1");
        QCOMPARE(edit("LabeledEdit_Memo")->text(), QStringLiteral("别处改"));
        QCOMPARE(items()->cell(0, 1), QStringLiteral("别处货"));
        edit("LabeledEdit_Memo")->setText("再改");
        click("BitBtn_Modify");
        QCOMPARE(storedHead("T1").at(6), QStringLiteral("再改"));
    }

    void deleteThenFindEmptiesTheEditor()
    {
        addNote("T1", "Li", "L1");
        addLine("T1", "甲货");
        addFee("T1", "运费");
        addNote("T2", "Li", "L1");
        addLine("T2", "乙货");
        addFee("T2", "运费");
        openAs("Li");
        findNote("T1");
        QCOMPARE(items()->cell(0, 1), QStringLiteral("甲货"));

        MsgBox::Recorder boxes;
        // No queued answer, so the delete question is accepted; only T1's head, lines and fees go,
        // and T2 keeps its rows.
        click("BitBtn_Del");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("您要删除单号为：T1的送货单吗？"));
        QCOMPARE(noteNumbers(), QStringList{"T2"});
        QVERIFY(storedLines("T1").isEmpty());
        QVERIFY(storedFees("T1").isEmpty());
        QCOMPARE(storedLines("T2").size(), 1);
        QCOMPARE(storedFees("T2").size(), 1);

        // The query box keeps T1 while every header field and combo is emptied and the grids
        // return to 5 and 3 empty rows.
        QCOMPARE(edit("LbedEditQry_SendNote")->text(), QStringLiteral("T1"));
        for (const char *name : {"LbedEditSchList_custID2", "LabeledEdit_Sender", "LabeledEdit_Memo"})
            QCOMPARE(edit(name)->text(), QString());
        for (const char *name : {"ComboBox_CountUnit", "ComboBox_WeightUnit", "ComboBox_HuoBi"})
            QCOMPARE(combo(name)->currentText(), QString());
        QCOMPARE(shown(items()), QList<QStringList>(5, line({})));
        QCOMPARE(shown(fees()), QList<QStringList>(3, fee({})));
        QCOMPARE(m_form->loadedNote(), QString());
        verifyNoteButtons(false);
        click("BitBtn8");
        // With nothing loaded, printing does not reach the callback.
        QVERIFY(m_printed.isEmpty());
    }

    void findLoadsTheNoteAndABlankNumberDoesNothing()
    {
        addNote("T1", "Li", "L1", "2024-03-05 10:00:00", true);
        exec(*m_db, "update SendNoteHeads set 计价单位 = '重量', 货币 = '港币', 说明 = '加急' where "
                    "送货单号 = 'T1'");
        // A line with 数量 0 and a fee of amount 0 check that zero is shown as 0 and not as a blank
        // cell.
        addLine("T1", "甲货", 2.5, 0);
        addLine("T1", "乙货");
        addFee("T1", "运费", 0);
        openAs("Li");
        findNote("T1");
        QCOMPARE(edit("LbedEditSchList_custID2")->text(), QStringLiteral("L1"));
        QCOMPARE(combo("ComboBox_HuoBi")->currentText(), QStringLiteral("港币"));
        QCOMPARE(edit("LabeledEdit_Sender")->text(), QStringLiteral("张三"));
        QCOMPARE(edit("LabeledEdit_Memo")->text(), QStringLiteral("加急"));
        // 计价单位 重量 selects the weight radio button, and 货款已收 1 gives the 取消结单 caption.
        QVERIFY(child<QRadioButton>("RadioButton_JiJiaUnitWeight")->isChecked());
        QCOMPARE(button("BitBtn_JieDan")->text(), QStringLiteral("取消结单(&Q)"));
        QVERIFY(button("BitBtn_AddNew")->isEnabled());
        verifyNoteButtons(true);
        QList<QStringList> lines(5, line({}));
        lines[0] = line({"PO-7", "甲货", "M8", "0", "2.5", "3.25", "1", ""});
        lines[1] = line({"PO-7", "乙货", "M8", "2", "1.5", "3.25", "1", ""});
        QCOMPARE(shown(items()), lines);
        QList<QStringList> charges(3, fee({}));
        charges[0] = fee({"运费", "0"});
        QCOMPARE(shown(fees()), charges);

        // A query of only blanks leaves the loaded note, its grid content and its buttons as they
        // were.
        edit("LbedEditQry_SendNote")->setText("   ");
        click("BitBtn_Find");
        QCOMPARE(shown(items()), lines);
        QCOMPARE(m_form->loadedNote(), QStringLiteral("T1"));
        verifyNoteButtons(true);

        // An unknown number empties the grids, resets the 结单 caption and disables the note
        // buttons.
        findNote("NOPE");
        QCOMPARE(shown(items()), QList<QStringList>(5, line({})));
        QCOMPARE(button("BitBtn_JieDan")->text(), QStringLiteral("结单(&J)"));
        verifyNoteButtons(false);
    }

    void numbersShowInTheirShortestForm_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.50") << 2.50 << "2.5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("small fraction") << 0.125 << "0.125";
        // 1234567 shows with no group separator, although initTestCase makes a Chinese locale the
        // default.
        QTest::newRow("large, no separator") << 1234567.0 << "1234567";
    }

    void numbersShowInTheirShortestForm()
    {
        QFETCH(double, weight);
        QFETCH(QString, text);
        addNote("T1", "Li", "L1");
        addLine("T1", "甲货", weight, 0);
        openAs("Li");
        findNote("T1");
        QCOMPARE(items()->cell(0, 4), text);
        // 数量 0, stored as the integer count, is shown as 0 as well.
        QCOMPARE(items()->cell(0, 3), QStringLiteral("0"));
    }

    void listFiltersAndCount_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("cust");  // "-": 全部
        QTest::addColumn<QString>("month"); // "-": no date filter, else the month of 2024
        QTest::addColumn<QString>("state"); // "-": no state filter, "closed" or "open"
        QTest::addColumn<QStringList>("expected");
        const QString any = QStringLiteral("-");
        const QString march = QStringLiteral("3");
        const QStringList ownNotes = {"T01 丙", "T02 丁", "T03 丙", "T04 丙"};
        QTest::newRow("own notes") << "Li" << any << any << any << ownNotes;
        QTest::newRow("administrator sees all")
            << "admin" << any << any << any << (ownNotes + QStringList{"T05 戊"});
        QTest::newRow("customer") << "Li" << QStringLiteral("L1") << any << any
                                  << QStringList{"T01 丙", "T03 丙", "T04 丙"};
        // An empty customer matches no note, and % is matched as a literal character, not as a
        // wildcard.
        QTest::newRow("customer left empty") << "Li" << QString() << any << any << QStringList{};
        QTest::newRow("customer is no pattern")
            << "Li" << QStringLiteral("%") << any << any << QStringList{};
        // Wang filtering by Li's customer L1 gets nothing, so the customer filter cannot reach
        // another user's notes.
        QTest::newRow("another user's customer")
            << "Wang" << QStringLiteral("L1") << any << any << QStringList{};
        QTest::newRow("month, first and last second")
            << "Li" << any << march << any << QStringList{"T01 丙", "T02 丁"};
        QTest::newRow("administrator's month")
            << "admin" << any << march << any << QStringList{"T01 丙", "T02 丁", "T05 戊"};
        QTest::newRow("closed") << "Li" << any << any << QStringLiteral("closed")
                                << QStringList{"T02 丁", "T04 丙"};
        QTest::newRow("open") << "Li" << any << any << QStringLiteral("open")
                              << QStringList{"T01 丙", "T03 丙"};
        QTest::newRow("all filters") << "Li" << QStringLiteral("L1") << march << QStringLiteral("open")
                                     << QStringList{"T01 丙"};
    }

    void listFiltersAndCount()
    {
        QFETCH(QString, user);
        QFETCH(QString, cust);
        QFETCH(QString, month);
        QFETCH(QString, state);
        QFETCH(QStringList, expected);
        // T01 and T02 sit on the first and last second of March 2024, while T03 and T04 sit just
        // outside it. T02 and T04 are closed. T05 is Wang's, so Li lists T01 to T04 and admin
        // lists all five.
        addNote("T01", "Li", "L1", "2024-03-01 00:00:00");
        addNote("T02", "Li", "L2", "2024-03-31 23:59:59", true);
        addNote("T03", "Li", "L1", "2024-04-01 00:00:00");
        addNote("T04", "Li", "L1", "2024-02-29 23:59:59", true);
        addNote("T05", "Wang", "W1", "2024-03-15 12:00:00");
        openAs(user);
        showList();
        // Before any search, the count label is empty.
        QCOMPARE(countText(), QString());
        // Each filter is switched on only when its data column is not "-"; the others stay as the
        // form opened them.
        if (cust != "-") {
            child<QRadioButton>("RadioButton_ChcCust")->setChecked(true);
            edit("LbedEditSchList_custID1")->setText(cust);
        }
        if (month != "-") {
            child<QCheckBox>("CheckBox_ChcDate")->setChecked(true);
            combo("ComboBox_Year")->setCurrentText("2024");
            combo("ComboBox_Month")->setCurrentText(month);
        }
        if (state != "-") {
            child<QCheckBox>("CheckBox_ChcJieDan")->setChecked(true);
            // RadioButton_ChcYiJieDan picks the closed notes and RadioButton4 the open ones, as
            // the closed and open data rows show.
            child<QRadioButton>(state == "closed" ? "RadioButton_ChcYiJieDan" : "RadioButton4")
                ->setChecked(true);
        }
        MsgBox::Recorder boxes;
        search();
        // A valid search shows no box.
        QVERIFY(boxes.shown().isEmpty());
        QStringList shownRows = listed();
        // Sorted, so that only the set of listed notes is compared and not their order.
        shownRows.sort();
        QCOMPARE(shownRows, expected);
        // The count label carries the number of rows and two trailing spaces, for example 共找到4条记录
        // followed by the spaces.
        QCOMPARE(countText(), QStringLiteral("共找到%1条记录  ").arg(expected.size()));
    }

    void aYearThatIsNoNumberKeepsTheList()
    {
        addNote("T01", "Li", "L1");
        addNote("T02", "Li", "L1");
        openAs("Li");
        search();
        QCOMPARE(listed().size(), 2);
        child<QCheckBox>("CheckBox_ChcDate")->setChecked(true);
        // A year that is not a whole number gives one critical box, while the earlier list and its
        // count stay as they were.
        combo("ComboBox_Year")->setCurrentText("20x6");
        MsgBox::Recorder boxes;
        click("BitBtn2");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().text, QStringLiteral("“年”和“月”必须是整数。"));
        QCOMPARE(listed().size(), 2);
        QCOMPARE(countText(), QStringLiteral("共找到2条记录  "));
    }

    void clickingAListedNoteLoadsIt_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("writable");
        QTest::newRow("own note") << "Li" << true;
        QTest::newRow("administrator looks at another's note") << "admin" << false;
    }

    void clickingAListedNoteLoadsIt()
    {
        QFETCH(QString, user);
        QFETCH(bool, writable);
        addNote("T01", "Li", "L1");
        addNote("T02", "Li", "L2", "2024-03-06 10:00:00", true);
        addLine("T02", "乙货");
        openAs(user);
        search();
        // The click lands on the customer column, so it loads T02 and fills the query box with its
        // number.
        clickListed("T02");
        QCOMPARE(edit("LbedEditQry_SendNote")->text(), QStringLiteral("T02"));
        QCOMPARE(m_form->loadedNote(), QStringLiteral("T02"));
        QCOMPARE(edit("LbedEditSchList_custID2")->text(), QStringLiteral("L2"));
        QCOMPARE(items()->cell(0, 1), QStringLiteral("乙货"));
        QCOMPARE(button("BitBtn_JieDan")->text(), QStringLiteral("取消结单(&Q)"));
        // admin can view Li's note but not write it: the note buttons and add stay disabled for
        // admin, and all are enabled for Li.
        verifyNoteButtons(writable);
        QCOMPARE(button("BitBtn_AddNew")->isEnabled(), writable);
        // the click loaded the note without touching its closed state
        QVERIFY(m_form->listModel()->isChecked(listedRow("T02")));
        QCOMPARE(closedFlag("T02"), 1);
    }

    void jieDanClosesAndReopensTheLoadedNote()
    {
        addNote("T01", "Li", "L1");
        addNote("T02", "Li", "L1");
        openAs("Li");
        findNote("T01");
        MsgBox::Recorder boxes;
        QCOMPARE(button("BitBtn_JieDan")->text(), QStringLiteral("结单(&J)"));
        // Each press flips 货款已收 of the loaded note only, switches the caption, and shows no box;
        // T02 stays 0 throughout.
        click("BitBtn_JieDan");
        QCOMPARE(button("BitBtn_JieDan")->text(), QStringLiteral("取消结单(&Q)"));
        QCOMPARE(closedFlag("T01"), 1);
        click("BitBtn_JieDan");
        QCOMPARE(button("BitBtn_JieDan")->text(), QStringLiteral("结单(&J)"));
        QCOMPARE(closedFlag("T01"), 0);
        QCOMPARE(closedFlag("T02"), 0);
        QVERIFY(boxes.shown().isEmpty());
    }

    // Every listed note gets its box's state, whatever the database says meanwhile.
    void bulkClosingWritesEveryListedNote_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("own notes") << "Li" << true;
        QTest::newRow("administrator writes every user's notes") << "admin" << true;
        QTest::newRow("cancelled") << "Li" << false;
    }

    void bulkClosingWritesEveryListedNote()
    {
        QFETCH(QString, user);
        QFETCH(bool, confirmed);
        addNote("T01", "Li", "L1");
        addNote("T02", "Li", "L1", "2024-03-05 10:00:00", true);
        addNote("T03", "Li", "L1");
        addNote("T04", "Li", "L1", "2024-03-05 10:00:00", true);
        addNote("T05", "Wang", "W1");
        addLine("T03", "丙货");
        openAs(user);
        search();
        const bool admin = user == "admin";
        // Li's search lists T01 to T04, and admin's also lists Wang's T05.
        QCOMPARE(m_form->listModel()->rowCount(), admin ? 5 : 4);
        // T03 is loaded so the end of the test can show that the list-wide write leaves the editor
        // alone.
        findNote("T03");
        QAbstractItemModel *model = list()->model();
        // Sets a row's check box through the model as a tick would, and requires setData to accept
        // it.
        const auto tick = [&](const QString &number, bool ticked) {
            QVERIFY(model->setData(model->index(listedRow(number), 0), ticked ? Qt::Checked : Qt::Unchecked,
                                   Qt::CheckStateRole));
        };
        // After the ticks, T01 is ticked though open, T02 unticked though closed, T03 stays
        // unticked and T04 stays ticked; T05 is ticked only for admin, who has it listed.
        tick("T01", true);
        tick("T02", false);
        if (admin)
            tick("T05", true);
        // changed behind the list's back: the list's unticked box still reopens it
        exec(*m_db, "update SendNoteHeads set 货款已收 = 1 where 送货单号 = 'T03'");
        // Flags before the click, so a cancel can be shown to leave all five unchanged.
        const QList<int> before = {closedFlag("T01"), closedFlag("T02"), closedFlag("T03"),
                                   closedFlag("T04"), closedFlag("T05")};

        MsgBox::Recorder boxes;
        if (!confirmed)
            boxes.queueAnswer(QMessageBox::Cancel);
        click("BitBtn1");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, kBulkQuestion);
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        const QList<int> after = {closedFlag("T01"), closedFlag("T02"), closedFlag("T03"), closedFlag("T04"),
                                  closedFlag("T05")};
        // Once confirmed, each listed note takes its box. T03 goes back to 0 though the database
        // held 1, and T05 is written only when it is listed.
        if (!confirmed)
            QCOMPARE(after, before);
        else
            QCOMPARE(after, (QList<int>{1, 0, 0, 1, admin ? 1 : 0}));

        // the editor still holds the note it loaded
        QCOMPARE(m_form->loadedNote(), QStringLiteral("T03"));
        QCOMPARE(items()->cell(0, 1), QStringLiteral("丙货"));
        // Printing still sends T03, the note the editor loaded before the list-wide write.
        click("BitBtn8");
        QCOMPARE(m_printed, QStringList{"T03"});
    }

    void printingAsksForTheNoteTheEditorHolds()
    {
        openAs("Li");
        MsgBox::Recorder boxes;
        // With no note loaded, printing neither calls back nor shows a box.
        click("BitBtn8");
        QVERIFY(m_printed.isEmpty());
        QVERIFY(boxes.shown().isEmpty());
        fillHeader();
        setRow(items(), 0, line({"", "螺丝", "", "1"}));
        click("BitBtn_AddNew");
        click("BitBtn8");
        // After the add, the single stored number is the one printed.
        QCOMPARE(m_printed, noteNumbers());
    }

    // Quotes and percent signs are data: stored as typed, and they change no statement.
    void quotesAndPercentAreStoredVerbatim()
    {
        // A customer id with a quote and a percent sign; it must be stored, shown and searched as
        // plain text.
        const QString cust = QStringLiteral("O'%1");
        addCustomer(cust, "Li", "奥'%");
        openAs("Li");
        fillHeader(cust, "O'Brien %");
        combo("ComboBox_CountUnit")->setCurrentText("个'%");
        combo("ComboBox_WeightUnit")->setCurrentText("公斤\"%_");
        combo("ComboBox_HuoBi")->setCurrentText("元' --");
        edit("LabeledEdit_Memo")->setText("it's 100% \"ok\"; --");
        // The line cells mix quotes, percent signs, an underscore and statement text in 备注, and
        // all must come back unchanged.
        const QStringList cells = {"PO'1%", "a'b\"c%", "10%'_", "1",
                                   "2",     "3",       "4",     "x'); delete from cust; --"};
        setRow(items(), 0, cells);
        setRow(fees(), 0, fee({"运费' or '1'='1%", "5"}));
        MsgBox::Recorder boxes;
        QVERIFY(button("BitBtn_AddNew")->isEnabled());
        click("BitBtn_AddNew");
        QCOMPARE(boxes.shown().size(), 1);
        const QStringList numbers = noteNumbers();
        QCOMPARE(numbers.size(), 1);
        const QString number = numbers.first();
        const QStringList head = {"个'%", "公斤\"%_", "数量", "元' --", "Li", "0", "it's 100% \"ok\"; --",
                                  cust,   "O'Brien %"};
        QCOMPARE(storedHead(number), head);
        QCOMPARE(storedLines(number), (QList<QStringList>{cells}));
        QCOMPARE(storedFees(number), (QList<QStringList>{{"运费' or '1'='1%", "5"}}));
        // Still four customers, the three from init plus O'%1, so no typed text ran as a
        // statement.
        QCOMPARE(count("cust"), 4);

        // found, shown and written back as they are
        findNote(number);
        QCOMPARE(edit("LbedEditSchList_custID2")->text(), cust);
        QCOMPARE(items()->cell(0, 7), cells[7]);
        verifyNoteButtons(true);
        // Writing the found note back keeps every quoted value exactly as stored.
        click("BitBtn_Modify");
        QCOMPARE(boxes.last().text,
                 QStringLiteral("您需要修改单号为：") + number + QStringLiteral("送货单吗？"));
        QCOMPARE(storedHead(number), head);
        QCOMPARE(storedLines(number), (QList<QStringList>{cells}));

        // and listed by their customer
        showList();
        child<QRadioButton>("RadioButton_ChcCust")->setChecked(true);
        edit("LbedEditSchList_custID1")->setText(cust);
        click("BitBtn2");
        // Searching by this customer lists only this note with its customer name, so the filter
        // matches the id as typed.
        QCOMPARE(listed(), QStringList{number + QStringLiteral(" 奥'%")});
        // Two boxes in all, the add and modify questions; the search showed none.
        QCOMPARE(boxes.shown().size(), 2);
    }

    // One failing row leaves the database as it was and the editor as typed.
    void aFailureInTheMiddleWritesNothing_data()
    {
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<bool>("inFee");
        QTest::newRow("add, third line") << false << false;
        QTest::newRow("add, fee") << false << true;
        QTest::newRow("modify, third line") << true << false;
        QTest::newRow("modify, fee") << true << true;
    }

    void aFailureInTheMiddleWritesNothing()
    {
        QFETCH(bool, modifying);
        QFETCH(bool, inFee);
        addNote("T1", "Li", "L1");
        addLine("T1", "旧货");
        addFee("T1", "旧费");
        const QList<QStringList> lineIds = ids("SendNoteItems", "T1");
        const QList<QStringList> feeIds = ids("SendNoteFee", "T1");
        // The trigger refuses the row holding boom: the third line when inFee is false, and
        // otherwise the fee. Earlier lines, and for modify the deletes, have already run when it
        // fires.
        if (inFee)
            refuseMarker("SendNoteFee", "费用说明");
        else
            refuseMarker("SendNoteItems", "货品名称");
        openAs("Li");
        if (modifying)
            findNote("T1");
        fillHeader("L1", "李四");
        setRow(items(), 0, line({"", "甲", "", "1"}));
        setRow(items(), 1, line({"", "乙", "", "1"}));
        setRow(items(), 2, line({"", inFee ? "丙" : "boom", "", "1"}));
        setRow(fees(), 0, fee({inFee ? "boom" : "运费", "1"}));
        const QList<QStringList> typed = shown(items());

        MsgBox::Recorder boxes;
        click(modifying ? "BitBtn_Modify" : "BitBtn_AddNew");
        // The question, then the error box, whose text starts with the fixed prefix and carries
        // the database message.
        QCOMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QVERIFY2(boxes.last().text.startsWith(QStringLiteral("操作发生错误，错误内容为：")),
                 qPrintable(boxes.last().text));
        QVERIFY2(boxes.last().text.contains(QStringLiteral("refused")), qPrintable(boxes.last().text));

        // Counts and ids equal the seeded ones, so the head, the lines written before the refused
        // row and any deletes were all undone together.
        QCOMPARE(noteNumbers(), QStringList{"T1"});
        QCOMPARE(count("SendNoteItems"), 1);
        QCOMPARE(count("SendNoteFee"), 1);
        QCOMPARE(storedHead("T1").last(), QStringLiteral("张三"));
        QCOMPARE(ids("SendNoteItems", "T1"), lineIds);
        QCOMPARE(ids("SendNoteFee", "T1"), feeIds);

        // The grid keeps exactly what was typed, so the user can correct and retry.
        QCOMPARE(shown(items()), typed);
        QCOMPARE(edit("LabeledEdit_Sender")->text(), QStringLiteral("李四"));
        // A refused add leaves no note loaded, so printing sends nothing; a refused modify keeps
        // T1 loaded and printable.
        QCOMPARE(m_form->loadedNote(), modifying ? QStringLiteral("T1") : QString());
        click("BitBtn8");
        QCOMPARE(m_printed, modifying ? QStringList{"T1"} : QStringList{});
    }

    // Imported notes may have more rows than the grids usually show: all of them are shown and kept.
    void aNoteWithMoreRowsIsShownAndKeptWhole()
    {
        addNote("T1", "Li", "L1");
        QStringList goods;
        // Seven lines and four fees, more than the 5 and 3 rows the grids start with.
        for (int i = 1; i <= 7; ++i) {
            goods << QStringLiteral("货%1").arg(i);
            addLine("T1", goods.last());
        }
        for (int i = 1; i <= 4; ++i)
            addFee("T1", QStringLiteral("费%1").arg(i), i);
        addNote("T2", "Li", "L1");
        addLine("T2", "单货");
        const QList<QStringList> lines = storedLines("T1");
        const QList<QStringList> charges = storedFees("T1");
        openAs("Li");
        findNote("T1");
        // The grids grow to the note's row counts, and every row is filled in order.
        QCOMPARE(items()->rowCount(), 7);
        QCOMPARE(fees()->rowCount(), 4);
        for (int r = 0; r < 7; ++r)
            QCOMPARE(items()->cell(r, 1), goods[r]);
        QCOMPARE(fees()->cell(3, 0), QStringLiteral("费4"));
        QCOMPARE(fees()->cell(3, 1), QStringLiteral("4"));

        edit("LabeledEdit_Sender")->setText("李四");
        MsgBox::Recorder boxes;
        click("BitBtn_Modify");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(storedHead("T1").last(), QStringLiteral("李四"));
        // The rewrite keeps all seven lines and four fees in order, not only the rows the grids
        // start with.
        QCOMPARE(storedLines("T1"), lines);
        QCOMPARE(storedFees("T1"), charges);

        findNote("T2");
        // Loading a smaller note shrinks the grids back to 5 and 3 rows and leaves the unused rows
        // empty.
        QCOMPARE(items()->rowCount(), 5);
        QCOMPARE(fees()->rowCount(), 3);
        QCOMPARE(items()->cell(0, 1), QStringLiteral("单货"));
        for (int r = 1; r < 5; ++r)
            QCOMPARE(items()->cell(r, 1), QString());
    }
};

QUARROW_TEST_MAIN(tst_TForm_SendNote)
#include "tst_TForm_SendNote.moc"
