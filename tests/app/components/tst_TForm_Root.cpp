/*
 * Tests the common screen base by opening a small subclass in a QMdiArea, as the main window does.
 * The tests check the title strip and how it behaves on resize, the frame bevel that follows the
 * maximised state, the help button, deletion on close, and loading of the logged-in user.
 * initTestCase creates the test database once. init clears the database, logs in as "admin" and
 * builds a fresh, shown MDI area. cleanup destroys that area and then closes any other top-level
 * windows, such as the help window, so each test starts with no screens open.
 */
#include "TestSupport.h"

#include "components/TForm_Root.h"
#include "db/DbConnection.h"
#include "objects/TObj_User.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

using TestSupport::exec;

namespace {

// A screen as the program's screens are built: a caption, a help page and controls of its own.
class Screen : public TForm_Root
{
public:
    // The help page passed here is the path that helpButtonOpensTheScreensPage expects at the end
    // of the help browser's source.
    explicit Screen(DbConnection &db) : TForm_Root(db, "html/custadm.htm")
    {
        // The tests expect this title on two things: the base class's title label and the
        // enclosing sub-window.
        setWindowTitle("客户管理");
        // The layout goes on contentArea(), not on the screen itself, so the edit sits below the
        // base class's title strip and rule.
        auto *layout = new QVBoxLayout(contentArea());
        edit = new QLineEdit(contentArea());
        layout->addWidget(edit);
    }

    using TForm_Root::IIF;

    // The edit is parented to the content area. The title-strip test compares its position with
    // the strip above it.
    QLineEdit *edit;
};

} // namespace

class tst_TForm_Root : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<QMdiArea> m_area;

    // Opens a screen the way the main window does: into a sub-window of its MDI area.
    Screen *openScreen()
    {
        // Every screen uses the shared test connection. The MDI area parents the sub-window, so
        // resetting m_area in cleanup deletes every screen opened this way.
        auto *screen = new Screen(*m_db);
        m_area->addSubWindow(screen)->show();
        return screen;
    }

    template <typename T> static T *child(QWidget *screen, const char *name)
    {
        // The search covers the screen's whole widget tree, so controls that the base class
        // creates can be found by object name. A missing control stops the whole run with qFatal
        // instead of failing one test.
        T *found = screen->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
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
        // Later tests depend on the cleared database still holding an "admin" user with admin
        // rights, as reopeningLoadsTheUserAfresh shows.
        TEnviron().SetUser("admin");
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1000, 700);
        m_area->show();
    }

    void cleanup()
    {
        // The area goes first so its screens are deleted before the catch-all close reaches the
        // remaining top-level windows.
        m_area.reset();
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
    }

    void titleStripShowsTheCaptionAboveTheScreensControls()
    {
        Screen *screen = openScreen();
        // 600 by 440 is the size a screen has when it is first opened into a sub-window.
        QCOMPARE(screen->size(), QSize(600, 440));
        QCOMPARE(child<QLabel>(screen, "Label_Title")->text(), QStringLiteral("客户管理"));
        QCOMPARE(screen->parentWidget()->windowTitle(), QStringLiteral("客户管理"));
        // The edit is nested inside the content area, so its top-left corner is mapped into the
        // screen's coordinates before it is compared with the strip's controls.
        const QRect edit(screen->edit->mapTo(screen, QPoint(0, 0)), screen->edit->size());
        QVERIFY(edit.top() > child<QLabel>(screen, "Label_Title")->geometry().bottom());
        QVERIFY(edit.top() > child<QFrame>(screen, "Bevel1")->geometry().bottom());
    }

    void widthChangesKeepTheStripStretchedAndHelpAtTheRight_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wider") << 900;
        QTest::newRow("narrower") << 450;
    }

    void widthChangesKeepTheStripStretchedAndHelpAtTheRight()
    {
        QFETCH(int, width);
        Screen *screen = openScreen();
        // rightGap measures from the screen's right edge to a control's right edge.
        // geometry().right() is left + width - 1, so a control flush with a 600-wide screen ends
        // at 599 and gives a gap of 1.
        const auto rightGap = [screen](const char *name) {
            return screen->width() - child<QWidget>(screen, name)->geometry().right();
        };
        const int title = rightGap("Label_Title");
        const int rule = rightGap("Bevel1");
        const int help = rightGap("FlatSpeedButton_Help");
        const int left = child<QWidget>(screen, "Label_Title")->x();

        // The sub-window is resized, not the screen, by the change in width; going from 600 to 450
        // shrinks it by 150. The screen then follows through its sub-window.
        screen->parentWidget()->resize(screen->parentWidget()->size() + QSize(width - screen->width(), 0));
        QCOMPARE(screen->width(), width);
        QCOMPARE(rightGap("Label_Title"), title);
        QCOMPARE(rightGap("Bevel1"), rule);
        QCOMPARE(rightGap("FlatSpeedButton_Help"), help);
        QCOMPARE(child<QWidget>(screen, "Label_Title")->x(), left);
    }

    void frameBevelShowsOnlyWhileMaximised()
    {
        Screen *screen = openScreen();
        QMdiSubWindow *window = m_area->subWindowList().first();
        const auto *bevel = child<QFrame>(screen, "Bevel_Frame");
        // isVisibleTo asks about visibility relative to the screen, so the answer does not depend
        // on the screen itself being on show.
        QVERIFY(!bevel->isVisibleTo(screen));
        window->showMaximized();
        QVERIFY(bevel->isVisibleTo(screen));
        QCOMPARE(bevel->geometry(), screen->rect());
        window->showNormal();
        QVERIFY(!bevel->isVisibleTo(screen));
        window->showMaximized();
        // Maximising and then minimising checks that leaving the maximised state for a minimised
        // one also hides the bevel.
        window->showMinimized();
        QVERIFY(!bevel->isVisibleTo(screen));
        window->showMaximized();
        QVERIFY(bevel->isVisibleTo(screen));
    }

    void helpButtonOpensTheScreensPage()
    {
        Screen *screen = openScreen();
        QTest::mouseClick(child<QToolButton>(screen, "FlatSpeedButton_Help"), Qt::LeftButton);
        QTextBrowser *help = nullptr;
        // The help window is found among the top-level widgets by its object name and visibility.
        // If several match, the last one wins.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "HelpWindow" && window->isVisible())
                help = qobject_cast<QTextBrowser *>(window);
        }
        QVERIFY(help);
        // Only the suffix is compared, so the folder the page is loaded from does not matter. The
        // non-empty text check then shows that the page really loaded.
        QVERIFY(help->source().toString().endsWith("html/custadm.htm"));
        QVERIFY(!help->toPlainText().isEmpty());
    }

    void closingDeletesTheScreen_data()
    {
        QTest::addColumn<bool>("byItsSubWindow");
        QTest::newRow("the user closes the window") << true;
        QTest::newRow("the screen closes itself") << false;
    }

    void closingDeletesTheScreen()
    {
        QFETCH(bool, byItsSubWindow);
        // A QPointer becomes null once its object is deleted, so the QTRY_VERIFY checks below can
        // wait out a deletion that happens later in the event loop.
        QPointer<Screen> screen = openScreen();
        QPointer<QMdiSubWindow> window = m_area->subWindowList().first();
        // close() returns true only when the close is accepted. Both paths must end with the
        // screen and its sub-window deleted and the area empty.
        QVERIFY(byItsSubWindow ? window->close() : screen->close());
        QTRY_VERIFY(screen.isNull());
        QTRY_VERIFY(window.isNull());
        QVERIFY(m_area->subWindowList().isEmpty());
    }

    void loadsTheLoggedInUser_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("ownerPattern");
        // Each row gives the name set in the environment, the ID and admin flag expected after
        // loading, and the owner pattern: "%" for an administrator, the user's own ID otherwise.
        QTest::newRow("administrator") << "admin"
                                       << "admin" << true << "%";
        // The environment name "ADMIN" in upper case still loads the stored ID "admin".
        QTest::newRow("ID as read back from the users table") << "ADMIN"
                                                              << "admin" << true << "%";
        QTest::newRow("clerk") << "clerk"
                               << "clerk" << false << "clerk";
    }

    void loadsTheLoggedInUser()
    {
        QFETCH(QString, environment);
        QFETCH(QString, id);
        QFETCH(bool, admin);
        QFETCH(QString, ownerPattern);
        // A stored non-admin user, so the clerk row has someone to load. ActingUser names admin as
        // the user who adds it.
        TObj_User clerk(*m_db);
        clerk.ObjID = "clerk";
        clerk.Password = "secret";
        clerk.UserName = "张三";
        clerk.ActingUser = "admin";
        QVERIFY(clerk.AddNew());

        TEnviron().SetUser(environment);
        // Records message boxes instead of showing them, so the test can require that loading the
        // user raised none.
        MsgBox::Recorder boxes;
        Screen *screen = openScreen();
        QCOMPARE(screen->currentUser().ObjID, id);
        QCOMPARE(screen->currentUser().Admin, admin);
        const TObj_User &user = screen->currentUser();
        // IIF is made public in Screen. It picks "%" when the user is an admin and the user's ID
        // otherwise.
        QCOMPARE(Screen::IIF(user.Admin, "%", user.ObjID).toString(), ownerPattern);
        QVERIFY(boxes.shown().isEmpty());
    }

    void reopeningLoadsTheUserAfresh()
    {
        QPointer<Screen> first = openScreen();
        QVERIFY(first->currentUser().Admin);
        first->close();
        QTRY_VERIFY(first.isNull());

        // The admin flag is changed straight in the table between the two openings. The second
        // screen must see the change, which shows the user is read each time a screen is built.
        exec(*m_db, "update users set admin = :admin where userID = 'admin'", {{"admin", false}});
        Screen *second = openScreen();
        QCOMPARE(second->currentUser().ObjID, QStringLiteral("admin"));
        QVERIFY(!second->currentUser().Admin);
        QCOMPARE(child<QLabel>(second, "Label_Title")->text(), QStringLiteral("客户管理"));
    }

    void failedUserLoadShowsTheErrorAndOpensAllTheSame()
    {
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        // A second connection is made from the stored settings and its database is then closed, so
        // the user load inside the screen's constructor fails.
        auto broken = DbConnection::open(StoredConnection::fromSettings(settings), DbCatalog::Application);
        broken->database().close();
        MsgBox::Recorder boxes;

        auto *screen = new Screen(*broken);
        m_area->addSubWindow(screen)->show();

        // The failure shows exactly one error box, yet the screen still opens with a fallback
        // user: ID "admin" without admin rights.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QVERIFY(boxes.last().text.startsWith("操作发生错误，错误内容为："));
        QVERIFY(screen->isVisible());
        QCOMPARE(screen->currentUser().ObjID, QStringLiteral("admin"));
        QVERIFY(!screen->currentUser().Admin);
        m_area.reset(); // the screen goes before the connection it holds
    }
};

QUARROW_TEST_MAIN(tst_TForm_Root)
#include "tst_TForm_Root.moc"
