/*
 * Drives every screen of the application by keyboard alone and checks Tab order, first focus, the
 * standard keys and what assistive technology reads for each control. One database connection is
 * made for the whole class and cleared before each test, and each test gets a fresh main window. A
 * screen is reached either by triggering one of the main window's actions, which opens it as an
 * MDI sub-window, or by building a standalone window through create(). The print callbacks handed
 * to standalone windows only append a line to m_printed, so a test can tell whether a key pressed
 * the print button. The helpers in the anonymous namespace map a focus widget to the named control
 * around it and find the name a control is spoken by.
 */
#include "TestSupport.h"

#include "components/TForm_LbedQry.h"
#include "components/TForm_SchList.h"
#include "db/DbConnection.h"
#include "login/TForm_Login.h"
#include "main/TForm_MainCtrl.h"
#include "screens/AgingNotesDialog.h"
#include "screens/RestoreBackupDialog.h"
#include "screens/TForm_Aging.h"
#include "screens/TForm_DataMng.h"
#include "screens/TForm_SendNote.h"
#include "screens/TForm_Stat.h"
#include "screens/TForm_WantPay.h"
#include "ui/MsgBox.h"
#include "ui/TForm_CreateDB.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGraphicsView>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using TestSupport::exec;

namespace {

// The control a focus widget belongs to: the inner edit of a combo box or date edit, or a grid's cell
// editor, stand for the named control around them.
QString controlName(const QWidget *widget)
{
    // Climbs past unnamed widgets and Qt's internal ones (names starting "qt_"), such as a combo
    // box's inner line edit, to the first ancestor with a name of its own; the null check ends the
    // climb at the top.
    while (widget &&
           (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))))
        widget = widget->parentWidget();
    // With no named ancestor, or no focus widget at all, the result is empty, so a comparison
    // against an expected name fails instead of crashing.
    return widget ? widget->objectName() : QString();
}

// Controls a user reaches or reads: Qt's own parts inside them (headers, inner edits, tab strips) are
// covered by the control itself.
bool isControl(const QWidget *widget)
{
    // Qt's internal widgets and tab bars are never counted on their own.
    if (widget->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QTabBar *>(widget))
        return false;
    // Every ancestor is checked, not just the direct parent, so viewports, cell editors and inner
    // edits nested at any depth inside an item view, combo box or spin box are left to that outer
    // control.
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(parent) || qobject_cast<const QComboBox *>(parent) ||
            qobject_cast<const QAbstractSpinBox *>(parent))
            return false;
    // Only these kinds count; labels, frames and plain containers are skipped, so layout widgets
    // need no spoken name.
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QProgressBar *>(widget) ||
           qobject_cast<const QGraphicsView *>(widget) || qobject_cast<const QMdiArea *>(widget);
}

// "<<" or "?" tells a listener nothing: a name needs a word.
bool saysSomething(const QString &name)
{
    // "<<" gives false and an empty string gives false; "全部选择" gives true, since QChar::isLetter
    // counts CJK ideographs as letters.
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
}

// What assistive technology tells of the control: its name, else the label that labels it (where the
// name is the value, as for combo boxes on Linux).
QString spokenName(QWidget *control)
{
    // A widget with no accessible interface gets an empty name, which saysSomething rejects, so
    // the control is then reported as unnamed.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible)
        return {};
    const QString name = accessible->text(QAccessible::Name);
    // The control's own name is kept only when it has a letter; otherwise the labelling relation
    // is tried.
    if (saysSomething(name))
        return name;
    // The body returns on the first entry, so only the first labelling object is read; the
    // relation flag from the structured binding is not used.
    for (const auto &[label, relation] : accessible->relations(QAccessible::Label))
        return label->text(QAccessible::Name);
    // With no label, the letterless name is returned as it is, and the caller reports the control.
    return name;
}

} // namespace

// Every screen without the mouse: Tab order and first focus, the standard keys (find, print, close), and
// a spoken name for every control.
class tst_Keyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // Rebuilt in init and dropped in cleanup, so every test starts with no sub-windows open.
    std::unique_ptr<TForm_MainCtrl> m_window;
    // Each new standalone window replaces and deletes the previous one; cleanup resets this before
    // m_window.
    std::unique_ptr<QWidget> m_own; // a window the test opens by itself
    // Lines recorded by the print callbacks, cleared in init; tests compare its contents to tell
    // that printing ran and its size to tell that it did not run again.
    QStringList m_printed;

    // Inserts customer C1 and one delivery note head with the given number, dated 2024-03-05 at
    // 10:00 for user admin; tests call it once, after init has cleared the tables.
    void addNote(const QString &number)
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        // The note number and date are bound through the named placeholders :n and :date.
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 数量单位, 重量单位, 计价单位, 货币, 用户ID, "
             "货款已收, 说明, 日期, 客户编号, 送货人) "
             "values (:n, '个', '公斤', '数量', '人民币', 'admin', 0, '', :date, 'C1', '张三')",
             {{"n", number}, {"date", QDateTime(QDate(2024, 3, 5), QTime(10, 0))}});
    }

    // A screen of the main window by its action's name ("Action3"), or a window of its own by its
    // object name, shown and active.
    QWidget *open(const QString &which)
    {
        // Names starting with "Action" are main window actions; triggering one opens its screen,
        // which is taken from whichever sub-window is then active, or null if none is.
        if (which.startsWith(QLatin1String("Action"))) {
            m_window->findChild<QAction *>(which)->trigger();
            QMdiSubWindow *sub = m_window->mdiArea()->activeSubWindow();
            return sub ? sub->widget() : nullptr;
        }
        // Resetting m_own deletes any earlier standalone window before the new one takes its
        // place.
        m_own.reset(create(which));
        m_own->show();
        // Activation makes keyboard focus land inside the window, so QApplication::focusWidget is
        // its first control; if activation times out, null is returned and callers fail on
        // QVERIFY.
        QApplication::setActiveWindow(m_own.get());
        if (!QTest::qWaitForWindowActive(m_own.get()))
            return nullptr;
        return m_own.get();
    }

    // Builds a standalone window from its key. Windows that print get a callback that records a
    // line instead, e.g. TForm_Stat with year 2024 and month 3 records "stats 2024-3", with no
    // zero padding since the numbers go through arg as integers.
    QWidget *create(const QString &name)
    {
        // Captures this, so the recorded lines land in the running test object's m_printed.
        const auto printer = [this](const QString &what) { m_printed << what; };
        if (name == QLatin1String("Form_SendNote"))
            return new TForm_SendNote(*m_db,
                                      [printer](const QString &n) { printer(QStringLiteral("note ") + n); });
        if (name == QLatin1String("Form_WantPay"))
            return new TForm_WantPay(*m_db, [printer](const QStringList &numbers, const QString &author) {
                // Numbers are joined by commas; {"T1"} with author "admin" records "request T1
                // admin", the line the print test expects.
                printer(QStringLiteral("request %1 %2").arg(numbers.join(QLatin1Char(',')), author));
            });
        if (name == QLatin1String("Form_Stat"))
            return new TForm_Stat(*m_db, [printer](qint32 year, qint32 month) {
                printer(QStringLiteral("stats %1-%2").arg(year).arg(month));
            });
        if (name == QLatin1String("Form_Aging"))
            return new TForm_Aging(*m_db, [printer](const QString &user, const QDate &asOf) {
                // The date is written in ISO form, e.g. "aging admin 2024-03-31".
                printer(QStringLiteral("aging %1 %2").arg(user, asOf.toString(Qt::ISODate)));
            });
        if (name == QLatin1String("Form_Login"))
            return new TForm_Login(*m_db);
        if (name == QLatin1String("Form_LbedQry"))
            return new TForm_LbedQry;
        if (name == QLatin1String("Form_SchList"))
            return new TForm_SchList;
        if (name == QLatin1String("Form_CreateDB"))
            return new TForm_CreateDB;
        if (name == QLatin1String("Form_DataMng"))
            return new TForm_DataMng(*m_db);
        // The restore dialog gets the temp directory and a one-entry backup list built here, named
        // "a.qex" and stamped with the current time.
        if (name == QLatin1String("Dialog_RestoreBackup"))
            return new RestoreBackupDialog(QDir::tempPath(),
                                           {{QStringLiteral("a.qex"), QDateTime::currentDateTime(), 4096}});
        // Opens the notes dialog for customer C1 as of 2024-03-31 with a single note T1; the null
        // parent makes it a top-level window of its own.
        if (name == QLatin1String("Dialog_AgingNotes"))
            return new AgingNotesDialog(QStringLiteral("C1"), QStringLiteral("甲公司"), QDate(2024, 3, 31),
                                        {{QStringLiteral("T1"), QDateTime(QDate(2024, 3, 5), QTime()),
                                          QStringLiteral("人民币"), 26, 120.5}},
                                        nullptr);
        // qFatal aborts the run, so an unknown key never falls off the end without a return value.
        qFatal("no window named %s", qPrintable(name));
    }

    // The controls that Tab visits from the focus on, once round, each named once however many Tab
    // presses it keeps (a grid's cells).
    static QStringList tabRound()
    {
        // The round starts at the current focus and ends when Tab brings focus back to this same
        // control.
        const QString first = controlName(QApplication::focusWidget());
        QStringList visited{first};
        // The cap of 200 presses stops a focus chain that never comes back from hanging the test.
        for (int press = 0; press < 200; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            const QString now = controlName(QApplication::focusWidget());
            // The size check keeps a first control that holds several presses, such as a grid
            // whose cells take Tab in turn, from ending the round on its own second cell.
            if (now == first && visited.size() > 1)
                return visited;
            // Consecutive presses inside one control collapse into one entry; a control reached
            // again after others would be listed twice, which the comparison would show.
            if (now != visited.last())
                visited << now;
        }
        // The marker makes the comparison with the expected order fail and shows in the output
        // that focus never returned.
        return visited << QStringLiteral("(no way back)");
    }

    // The main window actions whose screens the data-driven tests run over, Action1 to Action8.
    static QStringList screens()
    {
        return {"Action1", "Action2", "Action3", "Action4", "Action5", "Action6", "Action7", "Action8"};
    }

private Q_SLOTS:
    // Database and login are set up once for the class; later tests rely on m_db and on the
    // session user being "admin", which the expected print lines contain.
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::startAsAdmin();
    }

    void init()
    {
        // Clearing the tables before every test means each test sees only the rows it inserts
        // itself.
        TestSupport::clearDatabase(*m_db);
        m_printed.clear();
        m_window = std::make_unique<TForm_MainCtrl>(*m_db);
        // The main window is shown and made active before each test, since key clicks go to the
        // focus widget and need an active window; a timeout fails the test here.
        m_window->resize(1200, 800);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        // The standalone window is dropped first, then the main window with its sub-windows.
        m_own.reset();
        m_window.reset();
    }

    // Each row gives a window key and its expected Tab round; Tab rounds for action screens come
    // first, then those for standalone windows.
    void tabGoesRoundInReadingOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order"); // the first has the focus when the window opens

        // Row tags are the screens' own titles; the window column is either an action name or a
        // key known to create.
        QTest::newRow("用户管理") << "Action1"
                                  << QStringList{"DBGrid1",
                                                 "LabeledEdit_userID",
                                                 "LabeledEdit_userName",
                                                 "LabeledEdit_userPwd",
                                                 "CheckBox_Admin",
                                                 "BitBtn2",
                                                 "BitBtn3",
                                                 "BitBtn4",
                                                 "BitBtn_Fresh"};
        QTest::newRow("客户管理") << "Action2"
                                  << QStringList{"DBGrid1",
                                                 "LabeledEdit_custID",
                                                 "LabeledEdit_custName",
                                                 "LabeledEdit_Address",
                                                 "LabeledEdit_phone",
                                                 "LabeledEdit_fax",
                                                 "LabeledEdit_email",
                                                 "LabeledEdit_post",
                                                 "LabeledEdit_contactor",
                                                 "LabeledEdit_www",
                                                 "LabeledEdit_memo",
                                                 "BitBtn2",
                                                 "BitBtn_Modify",
                                                 "BitBtn_Del",
                                                 "BitBtn_Fresh"};
        // the list opens folded away; buttons for a loaded note are disabled until one is
        QTest::newRow("送货单") << "Action3"
                                << QStringList{"LbedEditQry_SendNote",
                                               "BitBtn_Find",
                                               "LbedEditSchList_custID2",
                                               "ComboBox_CountUnit",
                                               "ComboBox_WeightUnit",
                                               "ComboBox_HuoBi",
                                               "StringGrid_Item",
                                               "StringGrid_Fee",
                                               "LabeledEdit_Sender",
                                               "RadioButton_JiJiaUnitCount",
                                               "LabeledEdit_Memo",
                                               "BitBtn_AddNew",
                                               "BitBtn8",
                                               "FlatSpeedButton1"};
        QTest::newRow("请款单") << "Action4" << QStringList{"LbedEditSchList_custID1",
                                                            "BitBtn2",
                                                            "CheckBox_ChcDate",
                                                            "ComboBox_Year",
                                                            "ComboBox_Month",
                                                            "ListBox_SendNotes",
                                                            "Button1",
                                                            "Button2",
                                                            "Button3",
                                                            "Button4",
                                                            "ListBox_WantPay",
                                                            "BitBtn_Generat"};
        QTest::newRow("工厂信息") << "Action5"
                                  << QStringList{"LabeledEdit_FactoryName", "LabeledEdit_Address",
                                                 "LabeledEdit_Phone", "LabeledEdit_Fax", "BitBtn1"};
        QTest::newRow("修改密码") << "Action6"
                                  << QStringList{"LabeledEdit_OldPwd", "LabeledEdit_NewPwd",
                                                 "LabeledEdit_NewPwdConfirm", "BitBtn_Modify",
                                                 "BitBtn_Cancel"};
        QTest::newRow("统计") << "Action7"
                              << QStringList{"ComboBox_Year",    "ComboBox_Month", "BitBtn2",
                                             "TabControl_Views", "DBGrid1",        "exportButton",
                                             "BitBtn1",          "Memo_StatInfo"};
        QTest::newRow("账龄分析") << "Action8"
                                  << QStringList{"DateEdit_AsOf", "BitBtn_Compute", "DBGrid_Aging",
                                                 "DBGrid_Totals", "exportButton",   "BitBtn_Print"};
        // From here on the windows come from create and are made active by open before the round
        // is taken.
        QTest::newRow("登录") << "Form_Login"
                              << QStringList{"LabeledEdit_userID", "LabeledEdit_userPwd", "XP_Button_Login",
                                             "XP_Button_Cancle"};
        QTest::newRow("查询器") << "Form_LbedQry"
                                << QStringList{"ComboBox_ShuXing", "ComboBox_Compare", "Edit_Value",
                                               "BitBtn_Add",       "ListView_SchVar",  "SpeedButton_Sch",
                                               "DBGrid_Sch"};
        QTest::newRow("初始化数据库") << "Form_CreateDB"
                                      << QStringList{"LabeledEdit_DBServer", "LabeledEdit_saPwd",
                                                     "BitBtn_SetIni", "BitBtn2", "BitBtn3"};
        QTest::newRow("恢复备份") << "Dialog_RestoreBackup"
                                  << QStringList{"TableWidget_Backups", "Button_Restore", "Button_Close"};
        QTest::newRow("未收款送货单")
            << "Dialog_AgingNotes" << QStringList{"TableWidget_Notes", "Button_Close"};
    }

    // First focus is checked apart from the round so a wrong start is reported on its own; joining
    // with spaces makes a failure print both orders in full.
    void tabGoesRoundInReadingOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        QVERIFY(open(window));
        QCOMPARE(controlName(QApplication::focusWidget()), order.first());
        QCOMPARE(tabRound().join(QLatin1Char(' ')), order.join(QLatin1Char(' ')));
    }

    // The note list panel of Action3 starts hidden; after its toggle button is pressed with Space,
    // the panel's controls must join the Tab chain and lead back on into the rest of the screen.
    void shownNoteListJoinsTheTabOrder()
    {
        QWidget *screen = open("Action3");
        // Shift+Tab from the first focused control wraps round to the last control of the chain,
        // the panel's toggle button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(controlName(QApplication::focusWidget()), QStringLiteral("FlatSpeedButton1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(screen->findChild<QWidget *>("Panel1")->isVisible());
        // The round starts inside the panel and only its first twelve stops are compared; the list
        // ending at the note number edit shows the panel leads into the screen's first control.
        screen->findChild<QWidget *>("RadioButton_ChcAll")->setFocus();
        // each radio pair is one stop, the arrow keys move within it
        QCOMPARE(
            tabRound().mid(0, 12).join(QLatin1Char(' ')),
            QStringList({"RadioButton_ChcAll", "LbedEditSchList_custID1", "BitBtn2", "CheckBox_ChcDate",
                         "ComboBox_Year", "ComboBox_Month", "CheckBox_ChcJieDan", "RadioButton_ChcYiJieDan",
                         "ListView_Sdnt", "BitBtn1", "FlatSpeedButton1", "LbedEditQry_SendNote"})
                .join(QLatin1Char(' ')));
    }

    // Inside the items grid, Shift+Tab first moves from column 1 back to column 0, and only the
    // next Shift+Tab leaves the grid for the control before it, as in Action3's Tab order row.
    void shiftTabLeavesAnEntryGridAtItsFirstCell()
    {
        QWidget *screen = open("Action3");
        auto *lines = screen->findChild<QTableWidget *>("StringGrid_Item");
        lines->setFocus();
        lines->setCurrentCell(0, 1); // the cell's editor opens
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(lines->currentColumn(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(controlName(QApplication::focusWidget()), QStringLiteral("ComboBox_HuoBi"));
    }

    // A standalone TForm_SendNote is used so loadedNote can be read through the cast; the list is
    // opened and filled by mouse, then Return on its row must load note T1.
    void enterLoadsTheListedNote()
    {
        addNote(QStringLiteral("T1"));
        auto *screen = static_cast<TForm_SendNote *>(open("Form_SendNote"));
        QTest::mouseClick(screen->findChild<QToolButton *>("FlatSpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(screen->findChild<QPushButton *>("BitBtn2"), Qt::LeftButton); // &GO
        auto *list = screen->findChild<QTableView *>("ListView_Sdnt");
        // Exactly one row, from the single note addNote inserted.
        QCOMPARE(list->model()->rowCount(), 1);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 1));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(screen->loadedNote(), QStringLiteral("T1"));
    }

    void keysOpenWhatTheMouseOpens_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("opened");
        QTest::newRow("F4 查询器") << "Form_SendNote"
                                   << "LbedEditQry_SendNote" << QKeySequence(Qt::Key_F4) << "Form_LbedQry";
        QTest::newRow("Alt+Down 查询器")
            << "Form_SendNote"
            << "LbedEditQry_SendNote" << QKeySequence(Qt::AltModifier | Qt::Key_Down) << "Form_LbedQry";
        QTest::newRow("Enter 未收款送货单")
            << "Form_Aging"
            << "DBGrid_Aging" << QKeySequence(Qt::Key_Return) << "Dialog_AgingNotes";
    }

    // A note with one item line is inserted so the grids have a row to act on; after the key, the
    // window it opens must appear, and is closed again.
    void keysOpenWhatTheMouseOpens()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QKeySequence, key);
        QFETCH(QString, opened);
        addNote(QStringLiteral("T1"));
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('T1', '', '螺丝', '', 2, 1, 3.25, 1, '')");
        QWidget *screen = open(window);
        // Only a screen with BitBtn_Compute gets it clicked before the key; for the others
        // findChild returns null and the step is skipped.
        if (auto *compute = screen->findChild<QPushButton *>("BitBtn_Compute"))
            QTest::mouseClick(compute, Qt::LeftButton);
        auto *target = screen->findChild<QWidget *>(control);
        // For a grid, its single row is made current so the key acts on that row.
        if (auto *grid = qobject_cast<QTableView *>(target)) {
            QCOMPARE(grid->model()->rowCount(), 1);
            grid->setCurrentIndex(grid->model()->index(0, 0));
        }
        target->setFocus();

        // the window that opens (modal or not) is noted and closed again
        auto seen = std::make_shared<bool>(false);
        // A zero-delay timer runs when the event loop next turns, including inside a modal
        // dialog's own loop, so it can note and close the opened window even if keySequence does
        // not return until that dialog ends; the shared flag outlives this scope inside the
        // lambda.
        QTimer::singleShot(0, [seen, opened] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (window->isVisible() && window->objectName() == opened) {
                    *seen = true;
                    window->close();
                }
        });
        QTest::keySequence(target, key);
        // Keeps processing events and retrying until the flag is set or the timeout passes.
        QTRY_VERIFY(*seen);
    }

    // The platform's Find key, pressed from another control, must move focus to the note number
    // edit with its whole text selected.
    void findKeyGoesToTheNoteNumber()
    {
        QWidget *screen = open("Action3");
        auto *number = screen->findChild<QLineEdit *>("LbedEditQry_SendNote");
        number->setText(QStringLiteral("T1"));
        screen->findChild<QWidget *>("LabeledEdit_Sender")->setFocus();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QKeySequence::Find));
        QCOMPARE(QApplication::focusWidget(), number);
        QCOMPARE(number->selectedText(), QStringLiteral("T1")); // typing replaces it
    }

    // Each row gives a standalone window, its print button and the line its callback must record;
    // the stats and aging lines are built from today's date, the one those screens print with when
    // left unchanged.
    void printKeyPressesTheEnabledPrintButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("printed");

        const QDate today = QDate::currentDate();
        QTest::newRow("送货单") << "Form_SendNote"
                                << "BitBtn8"
                                << "note T1";
        QTest::newRow("请款单") << "Form_WantPay"
                                << "BitBtn_Generat"
                                << "request T1 admin";
        QTest::newRow("统计") << "Form_Stat"
                              << "BitBtn1"
                              << QStringLiteral("stats %1-%2").arg(today.year()).arg(today.month());
        QTest::newRow("账龄分析") << "Form_Aging"
                                  << "BitBtn_Print"
                                  << QStringLiteral("aging admin ") + today.toString(Qt::ISODate);
    }

    // The Print key must press the print button exactly once; once that button is disabled the
    // same key must record nothing, leaving a single entry.
    void printKeyPressesTheEnabledPrintButton()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, printed);
        MsgBox::Recorder boxes; // the payment request's question is answered OK
        addNote(QStringLiteral("T1"));
        QWidget *screen = open(window);
        QVERIFY(screen);
        // Only the delivery note screen has this edit; finding T1 there loads a note for the print
        // button to act on.
        if (auto *number = screen->findChild<QLineEdit *>("LbedEditQry_SendNote")) {
            number->setText(QStringLiteral("T1"));
            QTest::mouseClick(screen->findChild<QPushButton *>("BitBtn_Find"), Qt::LeftButton);
        }
        // Only the payment request screen has this list; T1 is put in it so there is a note to
        // request payment for.
        if (auto *chosen = screen->findChild<QListWidget *>("ListBox_WantPay"))
            chosen->addItem(QStringLiteral("T1"));

        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QKeySequence::Print));
        QCOMPARE(m_printed, QStringList{printed});

        // The button is disabled directly, so the second press shows that the key follows the
        // button's enabled state.
        screen->findChild<QPushButton *>(button)->setEnabled(false);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QKeySequence::Print));
        QCOMPARE(m_printed.size(), 1);
    }

    // Ctrl+W is tried on every action screen and on four standalone windows; Ctrl+F4 is also tried
    // on Action3.
    void closeKeyClosesTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QKeySequence>("key");
        for (const QString &action : screens())
            QTest::newRow(qPrintable(action)) << action << QKeySequence(Qt::ControlModifier | Qt::Key_W);
        QTest::newRow("Action3 Ctrl+F4") << "Action3" << QKeySequence(Qt::ControlModifier | Qt::Key_F4);
        for (const char *dialog :
             {"Form_LbedQry", "Dialog_RestoreBackup", "Dialog_AgingNotes", "Form_CreateDB"})
            QTest::newRow(dialog) << dialog << QKeySequence(Qt::ControlModifier | Qt::Key_W);
    }

    // The QPointer turns null if closing deletes the screen, so the check accepts a screen either
    // deleted or hidden.
    void closeKeyClosesTheScreen()
    {
        QFETCH(QString, window);
        QFETCH(QKeySequence, key);
        QPointer<QWidget> screen = open(window);
        QVERIFY(screen);
        QTest::keySequence(QApplication::focusWidget(), key);
        // For action screens, the MDI area must also be left with no sub-window.
        QTRY_VERIFY(!screen || !screen->isVisible());
        if (window.startsWith(QLatin1String("Action")))
            QVERIFY(m_window->mdiArea()->subWindowList().isEmpty());
    }

    // What assistive technology reads: a labelled edit is named by its caption, a named control by its name.
    void assistiveNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("labelled edit") << "Form_Login"
                                       << "LabeledEdit_userPwd" << QStringLiteral("密码(P)：");
        QTest::newRow("grid") << "Action2"
                              << "DBGrid1" << QStringLiteral("客户列表");
        QTest::newRow("list under its heading") << "Action4"
                                                << "ListBox_WantPay" << QStringLiteral("选择的送货单");
        QTest::newRow("symbol button") << "Action4"
                                       << "Button4" << QStringLiteral("全部选择");
    }

    // The name is read straight from the accessible interface, without spokenName's fallback to a
    // label, so the expected text must be the control's own name.
    void assistiveNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget *shown = open(window);
        QVERIFY(shown);
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(shown->findChild<QWidget *>(control));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // The empty window key stands for the main window itself, then come each action screen and
    // each standalone window.
    void everyControlHasASpokenName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("主窗口") << QString();
        for (const QString &action : screens())
            QTest::newRow(qPrintable(action)) << action;
        for (const char *own : {"Form_Login", "Form_LbedQry", "Form_SchList", "Form_CreateDB",
                                "Form_DataMng", "Dialog_RestoreBackup", "Dialog_AgingNotes"})
            QTest::newRow(own) << own;
    }

    void everyControlHasASpokenName()
    {
        QFETCH(QString, window);
        // An empty key checks the main window as it is, without opening anything.
        QWidget *shown = window.isEmpty() ? m_window.get() : open(window);
        QVERIFY(shown);
        // controls folded away (the delivery notes' list) count too; those hidden by design do not
        QStringList unnamed;
        // isHidden is true only for widgets hidden on their own, not for those unseen because an
        // ancestor is hidden, so the folded note list panel's controls are still checked.
        for (QWidget *widget : shown->findChildren<QWidget *>())
            if (!widget->isHidden() && isControl(widget) && !saysSomething(spokenName(widget)))
                unnamed << QStringLiteral("%1 (%2)").arg(controlName(widget),
                                                         widget->metaObject()->className());
        // The failure message lists every unnamed control by its control name and class.
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }
};

QUARROW_TEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
