/*
 * Tests that the window geometry, maximised state and column widths a user sets on a screen are
 * stored for that user and come back at the next opening. It also checks that widths set by code
 * are not stored, and that the main window's reset entry clears one user's layouts from the next
 * opening. Each test starts with a cleared database, one extra user, no stored layout for either
 * user and a fresh main window. Screens open as MDI sub-windows in that window.
 */
#include "TestSupport.h"

#include "components/ScreenLayout.h"
#include "components/TDBGridAuto.h"
#include "components/TForm_Root.h"
#include "db/DbConnection.h"
#include "main/TForm_MainCtrl.h"
#include "objects/TObj_User.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

using TestSupport::exec;

namespace {

// A screen with a self-sizing grid over the users and a string grid, as the program's screens have.
class Screen : public TForm_Root
{
public:
    explicit Screen(DbConnection &db) : TForm_Root(db, "html/index.htm")
    {
        // The object name names this screen's stored layout, as the registry key read in
        // automaticWidthsAreNotStored shows.
        setObjectName("Form_LayoutTest");
        setWindowTitle("布局");
        auto *layout = new QVBoxLayout(contentArea());
        users = new TDBGridAuto(contentArea());
        users->setObjectName("DBGrid_Users");
        layout->addWidget(users);
        lines = new QTableWidget(2, 3, contentArea());
        lines->setObjectName("StringGrid_Lines");
        for (int column = 0; column < 3; ++column)
            lines->setColumnWidth(column, 60);
        layout->addWidget(lines);
        // Opening the query makes the grid fit its columns to the users' rows.
        users->open(db, "select userID, userName from users order by userID");
    }

    TDBGridAuto *users;
    QTableWidget *lines;
};

// What a test compares between two openings of the screen.
struct Layout
{
    QRect geometry;
    bool maximised;
    QList<int> userWidths;
    QList<int> lineWidths;

    // QCOMPARE and QTRY_COMPARE compare layouts through this member-by-member equality.
    bool operator==(const Layout &) const = default;
};

// how QCOMPARE shows a layout that differs
char *toString(const Layout &layout)
{
    const auto list = [](const QList<int> &numbers) -> QString {
        QStringList texts;
        for (int number : numbers)
            texts.append(QString::number(number));
        return texts.join(',');
    };
    const QRect &g = layout.geometry;
    return QTest::toString(QString("%1,%2 %3x%4%5 users [%6] lines [%7]")
                               .arg(g.x())
                               .arg(g.y())
                               .arg(g.width())
                               .arg(g.height())
                               .arg(layout.maximised ? " maximised" : "")
                               .arg(list(layout.userWidths), list(layout.lineWidths)));
}

QList<int> widths(const QHeaderView *header)
{
    QList<int> sizes;
    for (int section = 0; section < header->count(); ++section)
        sizes.append(header->sectionSize(section));
    return sizes;
}

// Drags the divider at the right end of a section by dx pixels with the mouse, as the user does.
void dragDivider(QHeaderView *header, int section, int dx)
{
    // The press lands one pixel inside the section's right edge, on the resize divider, at mid
    // height.
    const QPoint from(header->sectionViewportPosition(section) + header->sectionSize(section) - 1,
                      header->height() / 2);
    QWidget *viewport = header->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The move goes in two steps, so the header sees movement while the button is down before the
    // release.
    QTest::mouseMove(viewport, from + QPoint(dx / 2, 0));
    QTest::mouseMove(viewport, from + QPoint(dx, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

} // namespace

class tst_ScreenLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<TForm_MainCtrl> m_window;

    Screen *openScreen()
    {
        auto *screen = new Screen(*m_db);
        m_window->mdiArea()->addSubWindow(screen)->show();
        return screen;
    }

    static QMdiSubWindow *windowOf(Screen *screen)
    {
        // A widget added to the MDI area is wrapped in a QMdiSubWindow that becomes its parent.
        return qobject_cast<QMdiSubWindow *>(screen->parentWidget());
    }

    static Layout layoutOf(Screen *screen)
    {
        return {windowOf(screen)->geometry(), windowOf(screen)->isMaximized(),
                widths(screen->users->horizontalHeader()), widths(screen->lines->horizontalHeader())};
    }

    static void close(Screen *screen)
    {
        // The guarded pointer goes null once the sub-window is destroyed. QTRY_VERIFY waits for
        // that, since destruction may come after close returns.
        QPointer<QMdiSubWindow> window = windowOf(screen);
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
    }

    // The layout of a first opening, without anything saved.
    Layout defaults()
    {
        Screen *screen = openScreen();
        const Layout layout = layoutOf(screen);
        close(screen);
        return layout;
    }

    // Opens the screen, moves and sizes its window, drags a column of each grid and closes it.
    Layout arrangeAndClose(bool maximise)
    {
        Screen *screen = openScreen();
        // The geometry and drag sizes differ from the defaults, so a restored layout cannot pass
        // by chance.
        windowOf(screen)->setGeometry(37, 23, 720, 510);
        dragDivider(screen->users->horizontalHeader(), 0, 40);
        dragDivider(screen->lines->horizontalHeader(), 1, 25);
        // Maximising comes after sizing, so the normal geometry stored with the layout stays the
        // one set here.
        if (maximise)
            windowOf(screen)->showMaximized();
        const Layout arranged = layoutOf(screen);
        close(screen);
        return arranged;
    }

    void openMainWindow()
    {
        m_window = std::make_unique<TForm_MainCtrl>(*m_db);
        m_window->resize(1024, 700);
        m_window->show();
    }

    static QAction *resetLayoutEntry(TForm_MainCtrl &window)
    {
        // The entry is looked up by object name in the N2 menu. The test checks that it is not
        // null.
        for (QAction *action : window.findChild<QMenu *>("N2")->actions())
            if (action->objectName() == "acResetLayout")
                return action;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TEnviron().SetAppReg(TAppReg::AppRegPath());
        // Closing the main window in a test must not end the application.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        // A second user, so that layouts stored for one user can be checked not to reach the
        // other.
        TObj_User clerk(*m_db);
        clerk.ObjID = "clerk";
        clerk.Password = "secret";
        clerk.UserName = "张三";
        clerk.ActingUser = "admin";
        QVERIFY(clerk.AddNew());
        // Each test starts with no stored layout for either user.
        ScreenLayout::forget("admin");
        ScreenLayout::forget("clerk");
        // Tests run as admin unless they switch user.
        TEnviron().SetUser("admin");
        openMainWindow();
    }

    // Each test gets a fresh main window from init.
    void cleanup() { m_window.reset(); }

    void layoutComesBackAtTheNextOpening_data()
    {
        QTest::addColumn<bool>("maximise");
        QTest::newRow("normal window") << false;
        QTest::newRow("maximised window") << true;
    }

    void layoutComesBackAtTheNextOpening()
    {
        QFETCH(bool, maximise);
        const Layout before = defaults();
        const Layout arranged = arrangeAndClose(maximise);
        // The drag adds exactly its 40 px to the first user column. The lines column started at
        // 60.
        QCOMPARE(arranged.userWidths[0], before.userWidths[0] + 40);
        QCOMPARE(arranged.lineWidths[1], 60 + 25);

        Screen *screen = openScreen();
        // QTRY_COMPARE waits in case the stored layout is applied after the window shows.
        QTRY_COMPARE(layoutOf(screen), arranged);
        // the grid's fitting at each opening keeps the user's width and fits the other columns
        exec(*m_db,
             "update users set userName = 'a name far wider than any before it' where userID = 'clerk'");
        screen->users->refresh();
        QCOMPARE(screen->users->columnWidth(0), arranged.userWidths[0]);
        QVERIFY(screen->users->columnWidth(1) > arranged.userWidths[1]);
        if (maximise) { // the normal geometry stays the one saved before
            windowOf(screen)->showNormal();
            QCOMPARE(windowOf(screen)->geometry(), QRect(37, 23, 720, 510));
        }
    }

    void screenOpenWhenTheProgramEndsKeepsItsLayout()
    {
        Screen *screen = openScreen();
        windowOf(screen)->setGeometry(41, 17, 700, 480);
        dragDivider(screen->lines->horizontalHeader(), 0, 30);
        const Layout arranged = layoutOf(screen);
        // Closing the main window with the screen still open must store that screen's layout.
        QVERIFY(m_window->close());

        openMainWindow();
        QTRY_COMPARE(layoutOf(openScreen()), arranged);
    }

    void anotherUserGetsTheDefaults()
    {
        const Layout before = defaults();
        arrangeAndClose(false);
        // The clerk has no stored layout, so the admin's arrangement must not show.
        TEnviron().SetUser("clerk");
        Screen *screen = openScreen();
        QCOMPARE(layoutOf(screen), before);
    }

    void automaticWidthsAreNotStored()
    {
        // Each width here is set by code: a refit on refresh, setColumnWidth and
        // resizeColumnToContents. None of them may be stored.
        Screen *screen = openScreen();
        exec(*m_db,
             "update users set userName = 'a name far wider than any before it' where userID = 'clerk'");
        screen->users->refresh();
        screen->lines->setColumnWidth(2, 150);
        screen->lines->resizeColumnToContents(0);
        close(screen);

        exec(*m_db, "update users set userName = 'short' where userID = 'clerk'");
        screen = openScreen();
        const QList<int> fittedNow = widths(screen->users->horizontalHeader());
        screen->users->refresh();
        // Refreshing gives the same widths as opening, so no stored width overrides the fitting.
        QCOMPARE(widths(screen->users->horizontalHeader()), fittedNow);
        QCOMPARE(widths(screen->lines->horizontalHeader()), QList<int>({60, 60, 60}));
        TAppReg columns;
        columns.OpenKey(TAppReg::AppRegPath() + "\\Layout\\admin\\Form_LayoutTest\\Columns");
        // Nothing is stored for either grid under the admin's Columns key.
        QCOMPARE(columns.ReadValue("DBGrid_Users", rvString).toString(), QString());
        QCOMPARE(columns.ReadValue("StringGrid_Lines", rvString).toString(), QString());
    }

    void resetEntryForgetsTheUsersLayoutsFromTheNextOpening()
    {
        // boxes records the message boxes shown while the test runs.
        MsgBox::Recorder boxes;
        const Layout before = defaults();
        const Layout arranged = arrangeAndClose(false);
        TEnviron().SetUser("clerk");
        // The clerk stores a layout too, so the test can check that the reset leaves other users
        // alone.
        const Layout clerksOwn = arrangeAndClose(false);
        TEnviron().SetUser("admin");

        Screen *open = openScreen();
        QAction *reset = resetLayoutEntry(*m_window);
        QVERIFY(reset);
        QCOMPARE(reset->text(), QStringLiteral("恢复默认布局"));
        reset->trigger();
        // Triggering the entry shows exactly one message box, with this text.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("已恢复默认布局，窗口下次打开时生效。"));
        QCOMPARE(layoutOf(open), arranged); // an open screen keeps its layout until it is reopened
        close(open);

        // The admin's next opening falls back to the defaults.
        QCOMPARE(layoutOf(open = openScreen()), before);
        close(open);
        TEnviron().SetUser("clerk");
        // The clerk's layout survives the admin's reset.
        QCOMPARE(layoutOf(openScreen()), clerksOwn);
    }
};

QUARROW_TEST_MAIN(tst_ScreenLayout)
#include "tst_ScreenLayout.moc"
