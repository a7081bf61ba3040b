/*
 * Tests TForm_MainCtrl directly: the greeting and status bar for each user, which commands only an
 * administrator sees, and the per-user status-bar choice. It also covers reinitialising the
 * database, opening and tiling screens, and printing through library entries. init empties the
 * database, adds user bob with an empty name, and stores a shown status bar for admin and bob.
 * Most tests open their window via openAs, which sets the current user first. The print tests
 * replace the bound entries with the record functions, which append their arguments to file-level
 * lists that each test clears before printing.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "main/TForm_MainCtrl.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "widgets/TPanelPopMsg.h"
#include "widgets/TStatusBarGreenLn.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {
// What the delivery-note print library was asked to show.
QList<std::pair<QWidget *, QByteArray>> printedNotes;

// The number is copied into a QByteArray, so the list does not keep the caller's pointer.
void recordNotePrint(QWidget *window, const char *number)
{
    printedNotes.append({window, QByteArray(number)});
}

// What the payment-request print library was asked to show.
struct PrintedRequest
{
    QWidget *window;
    QStringList numbers;
    QString author;
};
QList<PrintedRequest> printedRequests;

// Both pointers are dereferenced at once and their contents copied, so the caller must pass a
// valid list and name.
void recordRequestPrint(QWidget *window, const QStringList *numbers, const QString *author)
{
    printedRequests.append({window, *numbers, *author});
}

// What the statistics print library was asked to show.
struct PrintedStats
{
    QWidget *window;
    qint32 year;
    qint32 month;
};
QList<PrintedStats> printedStats;

// Year and month arrive as plain numbers; the statistics screen's 2024 and 05 arrive as 2024 and
// 5.
void recordStatsPrint(QWidget *window, qint32 year, qint32 month)
{
    printedStats.append({window, year, month});
}

// Stand-ins for the screens the main window opens.
class FirstScreen : public QWidget
{
public:
    FirstScreen() { setWindowTitle(QStringLiteral("first")); }
};

class SecondScreen : public QWidget
{
public:
    SecondScreen() { setWindowTitle(QStringLiteral("second")); }
};
} // namespace

class tst_TForm_MainCtrl : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // These become null once a closed screen is deleted, which is how the tests see that a screen
    // was destroyed and can be opened anew.
    QPointer<FirstScreen> m_first;
    QPointer<SecondScreen> m_second;

    // The user is set before construction because the window's status bar, greeting and admin-only
    // commands must reflect it as soon as it is shown.
    std::unique_ptr<TForm_MainCtrl> openAs(const QString &user)
    {
        TEnviron().SetUser(user);
        auto window = std::make_unique<TForm_MainCtrl>(*m_db);
        window->resize(1280, 800);
        window->show();
        return window;
    }

    // Q_ASSERT stops a debug build at once when no action has this name; otherwise a null pointer
    // is returned.
    static QAction *action(TForm_MainCtrl &window, const QString &name)
    {
        auto *action = window.findChild<QAction *>(name);
        Q_ASSERT(action);
        return action;
    }

    static TStatusBarGreenLn *statusBar(TForm_MainCtrl &window)
    {
        return window.findChild<TStatusBarGreenLn *>(QStringLiteral("StatusBarGreenLn1"));
    }

    // The status bar's two named timers show whether its animation and toggling run; hiding the
    // bar must stop both.
    static bool animating(TForm_MainCtrl &window)
    {
        return statusBar(window)->findChild<QTimer *>(QStringLiteral("AnimationTimer"))->isActive();
    }

    static bool toggling(TForm_MainCtrl &window)
    {
        return statusBar(window)->findChild<QTimer *>(QStringLiteral("ToggleTimer"))->isActive();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TEnviron().SetAppReg(TAppReg::AppRegPath());
        // the windows of these tests come and go; the last one closing must not end anything
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        // bob's empty userName selects the greeting without a name.
        TestSupport::exec(*m_db,
                          "insert into users (userID, userPwd, admin, userName) values (:id, '', 0, :name)",
                          {{"id", "bob"}, {"name", ""}});
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        // Each user's choice is stored under the user id followed by StatusBarGreenLn1; true for
        // both means every test starts with the bar shown.
        for (const char *user : {"admin", "bob"})
            settings.WriteValue(QLatin1String(user) + QStringLiteral("StatusBarGreenLn1"), rvBoolean, true);
        // An earlier test may have requested termination, as the reinitialising test does, and
        // that must not carry over.
        Application::ResetTermination();
    }

    void showsWhoIsLoggedInAndGreets_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("greeting");
        QTest::newRow("with a user name") << "admin"
                                          << "admin"
                                          << "系统管理员，您好！欢迎使用沐垣销售系统。";
        QTest::newRow("without a user name") << "bob"
                                             << "bob"
                                             << "您好！欢迎使用沐垣销售系统。";
        // BOB typed in capitals must be shown as bob, the id as stored in the users table.
        QTest::newRow("the id as stored") << "BOB"
                                          << "bob"
                                          << "您好！欢迎使用沐垣销售系统。";
    }

    void showsWhoIsLoggedInAndGreets()
    {
        QFETCH(QString, typed);
        QFETCH(QString, id);
        QFETCH(QString, greeting);
        MsgBox::Recorder recorder;
        const auto window = openAs(typed);

        QCOMPARE(window->windowTitle(), QStringLiteral("沐垣  销售系统"));
        TStatusBarGreenLn *bar = statusBar(*window);
        // Four panels; panel 1 holds the id as stored and panel 2 the login time.
        QCOMPARE(bar->panelCount(), 4);
        QCOMPARE(bar->panelText(1), id);
        QVERIFY2(bar->panelText(2).startsWith(QStringLiteral("登录时间：")), qPrintable(bar->panelText(2)));

        auto *popMsg = window->findChild<TPanelPopMsg *>(QStringLiteral("PanelPopMsg1"));
        QVERIFY(popMsg->isVisible());
        // The greeting panel is 241 by 41 and slides in from the right. QTRY waits until x is at
        // most 1280 - 241 - 20 = 1019, and it must be above 1009, so its right edge rests about 20
        // pixels from the window's.
        QCOMPARE(popMsg->size(), QSize(241, 41));
        QCOMPARE(popMsg->findChild<QLabel *>(QStringLiteral("Label_PopMsg"))->text(), greeting);
        QTRY_VERIFY(popMsg->x() <= 1280 - 241 - 20);
        QVERIFY(popMsg->x() > 1280 - 241 - 20 - 10);
        QVERIFY(recorder.shown().isEmpty());
    }

    void administratorFunctions_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("admin");
        QTest::newRow("administrator") << "admin" << true;
        QTest::newRow("not administrator") << "bob" << false;
    }

    void administratorFunctions()
    {
        QFETCH(QString, user);
        QFETCH(bool, admin);
        TEnviron().SetUser(user);
        TForm_MainCtrl window(*m_db);
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window)); // lets the tool bar lay out its buttons

        for (const char *name : {"Action1", "Action5", "Action7"}) {
            const QString actionName = QLatin1String(name);
            // Each admin-only action and its tool button, named ToolButton_ plus the action name,
            // are shown or hidden together according to the user.
            QCOMPARE(action(window, actionName)->isVisible(), admin);
            QCOMPARE(window.findChild<QWidget *>(QStringLiteral("ToolButton_") + actionName)->isVisible(),
                     admin);
        }
        // the database commands go with their menu
        QCOMPARE(window.findChild<QMenu *>(QStringLiteral("N_DataBaseMng"))->menuAction()->isVisible(),
                 admin);
        // acReInitDB itself stays visible even when its menu is hidden from non-administrators.
        QVERIFY(action(window, QStringLiteral("acReInitDB"))->isVisible());

        QVERIFY(action(window, QStringLiteral("Action2"))->isVisible());
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("ToolButton_Action2"))->isVisible());
    }

    void statusBarChoiceIsKeptPerUser()
    {
        {
            const auto window = openAs(QStringLiteral("bob"));
            QAction *N7 = action(*window, QStringLiteral("N7"));
            QVERIFY(N7->isChecked());
            // Hiding the bar through N7 must uncheck N7 and stop both timers.
            N7->trigger();
            QVERIFY(!statusBar(*window)->BarVisible());
            QVERIFY(!N7->isChecked());
            QVERIFY(!animating(*window));
            QVERIFY(!toggling(*window));
            // Closing the window stores bob's choice, so the next window for bob opens with the
            // bar hidden and its timers stopped.
            window->close();
        }
        {
            const auto window = openAs(QStringLiteral("bob"));
            QVERIFY(!statusBar(*window)->BarVisible());
            QVERIFY(!action(*window, QStringLiteral("N7"))->isChecked());
            QVERIFY(!animating(*window));

            action(*window, QStringLiteral("N7"))->trigger();
            QVERIFY(statusBar(*window)->BarVisible());
            QVERIFY(action(*window, QStringLiteral("N7"))->isChecked());
            QVERIFY(animating(*window));
            QVERIFY(toggling(*window));
            // not closed: the choice to show it again is not stored
        }
        // admin's stored choice is untouched by anything bob did.
        const auto other = openAs(QStringLiteral("admin"));
        QVERIFY(statusBar(*other)->BarVisible());
        QVERIFY(action(*other, QStringLiteral("N7"))->isChecked());
    }

    void reinitialisingEndsWithoutStoringTheChoice()
    {
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        // Kept so the sa password can be restored, since reinitialising changes it.
        const QString password = settings.SaPwd();
        {
            const auto window = openAs(QStringLiteral("admin"));
            action(*window, QStringLiteral("N7"))->trigger();
            MsgBox::Recorder recorder;
            // The queued Ok answers the confirmation box; afterwards termination is requested and
            // the stored sa password differs.
            recorder.queueAnswer(QMessageBox::Ok);
            action(*window, QStringLiteral("acReInitDB"))->trigger();
            QVERIFY(Application::TerminationRequested());
            QVERIFY(settings.SaPwd() != password);
            // Pending events run before the close. A reopened admin window then shows the bar
            // again, so the choice to hide it, made before reinitialising, was not stored.
            QCoreApplication::processEvents();
            window->close();
        }
        // Restoring the password and clearing termination lets later tests connect and open
        // windows.
        settings.setSaPwd(password);
        Application::ResetTermination();
        const auto window = openAs(QStringLiteral("admin"));
        QVERIFY(statusBar(*window)->BarVisible());
    }

    void screensOpenFromTheirActionsOnceEach()
    {
        const auto window = openAs(QStringLiteral("admin"));
        QMdiArea *area = window->mdiArea();
        for (const char *name :
             {"Action1", "Action2", "Action3", "Action4", "Action5", "Action6", "Action7"})
            action(*window, QLatin1String(name))->trigger();
        QStringList titles;
        for (QMdiSubWindow *sub : area->subWindowList())
            titles.append(sub->widget()->windowTitle());
        // The subwindow list is in creation order, so the titles follow Action1 to Action7.
        QCOMPARE(titles,
                 (QStringList{"用户管理", "客户管理", "送货单", "请款单", "工厂信息", "修改密码", "统计"}));

        // the customer screen is refreshed whenever its action is chosen
        auto *count = window->findChild<QLabel *>(QStringLiteral("Label_Count"));
        // The customer screen starts with a count of 0 because init emptied the cust table.
        QCOMPARE(count->text(), QStringLiteral("找到0条客户记录"));
        TestSupport::exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        // Triggering Action2 again reuses the open customer screen. The count stays at seven
        // subwindows, that screen comes to the front, and its count is reloaded from the new row.
        action(*window, QStringLiteral("Action2"))->trigger();
        QCOMPARE(area->subWindowList().size(), 7);
        QCOMPARE(area->currentSubWindow()->widget()->windowTitle(), QStringLiteral("客户管理"));
        QCOMPARE(count->text(), QStringLiteral("找到1条客户记录"));
    }

    // The delivery-note screen prints through the bound library entry, over the main window.
    void deliveryNotesPrintThroughTheLibraryEntry()
    {
        TestSupport::exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        TestSupport::exec(*m_db, "insert into SendNoteHeads (送货单号, 用户ID, 客户编号, 送货人) "
                                 "values ('20261213-000007', 'admin', 'C1', '张')");
        const auto window = openAs(QStringLiteral("admin"));
        // From here the note print reaches recordNotePrint, so printedNotes shows the parent
        // window and the number passed.
        window->setNotePrintEntry(&recordNotePrint);
        printedNotes.clear();
        action(*window, QStringLiteral("Action3"))->trigger();
        QWidget *screen = window->mdiArea()->currentSubWindow()->widget();
        QCOMPARE(screen->windowTitle(), QStringLiteral("送货单"));
        screen->findChild<QLineEdit *>(QStringLiteral("LbedEditQry_SendNote"))->setText("20261213-000007");
        screen->findChild<QPushButton *>(QStringLiteral("BitBtn_Find"))->click();
        // BitBtn_Find loads the note by its number, and BitBtn8 prints it with the main window as
        // the parent.
        screen->findChild<QPushButton *>(QStringLiteral("BitBtn8"))->click();
        QCOMPARE(printedNotes.size(), 1);
        QCOMPARE(printedNotes[0].first, window.get());
        QCOMPARE(printedNotes[0].second, QByteArray("20261213-000007"));
    }

    // The payment-request screen prints through the bound library entry, over the main window, for the
    // chosen notes and the logged-in user.
    void paymentRequestsPrintThroughTheLibraryEntry()
    {
        TestSupport::exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'admin')");
        for (const char *number : {"20261213-000007", "20261213-000008"})
            TestSupport::exec(*m_db,
                              "insert into SendNoteHeads (送货单号, 用户ID, 客户编号, 送货人) "
                              "values (:n, 'admin', 'C1', '张')",
                              {{"n", QLatin1String(number)}});
        const auto window = openAs(QStringLiteral("admin"));
        window->setRequestPrintEntry(&recordRequestPrint);
        printedRequests.clear();
        action(*window, QStringLiteral("Action4"))->trigger();
        QWidget *screen = window->mdiArea()->currentSubWindow()->widget();
        QCOMPARE(screen->windowTitle(), QStringLiteral("请款单"));
        screen->findChild<QLineEdit *>(QStringLiteral("LbedEditSchList_custID1"))->setText("C1");
        // BitBtn2 lists C1's notes, Button4 chooses them all, and BitBtn_Generat shows one box and
        // prints both numbers in order, with the logged-in user as author.
        screen->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click();
        screen->findChild<QPushButton *>(QStringLiteral("Button4"))->click();
        MsgBox::Recorder boxes;
        screen->findChild<QPushButton *>(QStringLiteral("BitBtn_Generat"))->click();
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(printedRequests.size(), 1);
        QCOMPARE(printedRequests[0].window, window.get());
        QCOMPARE(printedRequests[0].numbers, (QStringList{"20261213-000007", "20261213-000008"}));
        QCOMPARE(printedRequests[0].author, QStringLiteral("admin"));
    }

    // The statistics screen prints through the bound library entry, over the main window, for the month
    // its boxes show.
    void statisticsPrintThroughTheLibraryEntry()
    {
        const auto window = openAs(QStringLiteral("admin"));
        window->setStatsPrintEntry(&recordStatsPrint);
        printedStats.clear();
        action(*window, QStringLiteral("Action7"))->trigger();
        QWidget *screen = window->mdiArea()->currentSubWindow()->widget();
        QCOMPARE(screen->windowTitle(), QStringLiteral("统计"));
        // The month box holds 05, yet the entry must receive the number 5.
        screen->findChild<QComboBox *>(QStringLiteral("ComboBox_Year"))->setCurrentText("2024");
        screen->findChild<QComboBox *>(QStringLiteral("ComboBox_Month"))->setCurrentText("05");
        screen->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        QCOMPARE(printedStats.size(), 1);
        QCOMPARE(printedStats[0].window, window.get());
        QCOMPARE(printedStats[0].year, 2024);
        QCOMPARE(printedStats[0].month, 5);
    }

    void openScreenBringsAnOpenOneToTheFront()
    {
        const auto window = openAs(QStringLiteral("bob"));
        // Action2 and Action3 are rerouted to openScreen with the test's own QPointers; the test
        // expects a new screen only while the pointer is null, and otherwise the existing one
        // brought to the front.
        window->setActionHandler(action(*window, QStringLiteral("Action2")),
                                 [&] { window->openScreen(m_first); });
        window->setActionHandler(action(*window, QStringLiteral("Action3")),
                                 [&] { window->openScreen(m_second); });
        QMdiArea *area = window->mdiArea();

        action(*window, QStringLiteral("Action2"))->trigger();
        action(*window, QStringLiteral("Action3"))->trigger();
        QCOMPARE(area->subWindowList().size(), 2);
        QCOMPARE(area->currentSubWindow()->widget(), m_second.data());
        // Remembered so the second trigger can be shown to reuse the same object rather than
        // create a new one.
        FirstScreen *first = m_first;

        action(*window, QStringLiteral("Action2"))->trigger();
        QCOMPARE(area->subWindowList().size(), 2);
        QCOMPARE(m_first.data(), first);
        QCOMPARE(area->currentSubWindow()->widget(), first);

        // the window list of "视图(&S)" names both
        auto *N2 = window->findChild<QMenu *>(QStringLiteral("N2"));
        // The window list is built when the menu is about to show, so emitting the signal fills it
        // without opening the menu; the entries are numbered &1, &2 before each screen's title.
        Q_EMIT N2->aboutToShow();
        QStringList titles;
        for (QAction *item : N2->actions())
            titles.append(item->text());
        QVERIFY(titles.contains(QStringLiteral("&1 first")));
        QVERIFY(titles.contains(QStringLiteral("&2 second")));

        // Closing the current subwindow, the first screen, deletes it, possibly later, hence QTRY.
        // Triggering Action2 again must then create a fresh one.
        area->currentSubWindow()->close();
        QTRY_VERIFY(m_first.isNull());
        QCOMPARE(area->subWindowList().size(), 1);
        action(*window, QStringLiteral("Action2"))->trigger();
        QVERIFY(!m_first.isNull());
        QCOMPARE(area->subWindowList().size(), 2);
    }

    void tilesTheWindows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fullWidth");
        QTest::newRow("水平排列: one above the other") << "N3" << true;
        QTest::newRow("垂直排列: side by side") << "N4" << false;
    }

    void tilesTheWindows()
    {
        QFETCH(QString, command);
        QFETCH(bool, fullWidth);
        const auto window = openAs(QStringLiteral("bob"));
        window->openScreen(m_first);
        window->openScreen(m_second);
        action(*window, command)->trigger();

        // Geometries are compared in viewport coordinates. With an odd size the second window
        // takes the remainder: a height of 601 gives 300 and then 301.
        const QRect area = window->mdiArea()->viewport()->rect();
        const QRect first = m_first->parentWidget()->geometry();
        const QRect second = m_second->parentWidget()->geometry();
        if (fullWidth) {
            QCOMPARE(first, QRect(0, 0, area.width(), area.height() / 2));
            QCOMPARE(second, QRect(0, area.height() / 2, area.width(), area.height() - area.height() / 2));
        } else {
            QCOMPARE(first, QRect(0, 0, area.width() / 2, area.height()));
            QCOMPARE(second, QRect(area.width() / 2, 0, area.width() - area.width() / 2, area.height()));
        }
    }

    void cleanup()
    {
        // Deleting through a null QPointer does nothing, so tests that never opened these screens
        // clean up too.
        delete m_first;
        delete m_second;
    }
};

QUARROW_TEST_MAIN(tst_TForm_MainCtrl)
#include "tst_TForm_MainCtrl.moc"
