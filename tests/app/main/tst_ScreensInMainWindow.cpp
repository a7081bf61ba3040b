/*
 * Opens screens through the main window's actions and checks Alt-letter shortcuts, tiling, and the
 * first size and focus of a screen. Each test gets a fresh, shown and active main window over an
 * emptied database. initTestCase starts the session as admin once for all tests. open() triggers
 * an action by object name and returns the widget of whichever MDI subwindow is active afterwards.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "main/TForm_MainCtrl.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using TestSupport::scalar;

// The screens as they behave inside the main window: keyboard, arrangement, first size and focus.
class tst_ScreensInMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<TForm_MainCtrl> m_window;

    // Returns null when no subwindow is active after the trigger; the named action must exist,
    // because the result of findChild is used directly.
    QWidget *open(const char *action)
    {
        m_window->findChild<QAction *>(QString::fromLatin1(action))->trigger();
        QMdiSubWindow *sub = m_window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // A menu opened by a keyboard shortcut shows up as a visible QMenu under the main window,
    // which is how the tests tell that the menu bar took a key.
    bool anyMenuOpen() const
    {
        for (QMenu *menu : m_window->findChildren<QMenu *>())
            if (menu->isVisible())
                return true;
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::startAsAdmin();
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        m_window = std::make_unique<TForm_MainCtrl>(*m_db);
        m_window->resize(1024, 700);
        m_window->show();
        // The window is made active and awaited before any key click, so that the shortcuts are
        // delivered to it.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Destroying the window takes its screens with it, so the next test starts with none open.
    void cleanup() { m_window.reset(); }

    void altLetterPressesTheActiveScreensButtonNotTheMenu()
    {
        MsgBox::Recorder boxes;
        QWidget *factInfo = open("Action5"); // "设  置(&S)" against the menu "视图(&S)"
        auto *name = factInfo->findChild<QLineEdit *>("LabeledEdit_FactoryName");
        name->setFocus();
        name->setText(QStringLiteral("沐垣工厂"));
        // The screen's button and a menu share the letter S. One recorded box reading 修改完成, no
        // open menu and the stored factory name together show that the screen's button handled the
        // key.
        QTest::keyClick(name, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("修改完成"));
        QVERIFY(!anyMenuOpen());
        QCOMPARE(scalar(*m_db, "select 工厂名称 from FactoryInfo").toString(), QStringLiteral("沐垣工厂"));
        QCOMPARE(name->text(), QStringLiteral("沐垣工厂")); // the letter went nowhere else

        QPointer<QWidget> changePwd = open("Action6"); // "取消(&C)" against the menu "操作(&C)"
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // The QPointer becomes null once the screen is deleted, so this waits until the cancel
        // shortcut has closed it.
        QTRY_VERIFY(!changePwd);
        QVERIFY(!anyMenuOpen());
    }

    void aLetterNoScreenButtonHasStillOpensTheMenu()
    {
        open("Action5");
        // No button on the factory screen uses J, so the shortcut must reach the menu bar instead.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier); // 数据库(&J)
        QTRY_VERIFY(anyMenuOpen());
    }

    void tilingKeepsEveryScreenUsable()
    {
        MsgBox::Recorder boxes;
        QList<QWidget *> screens;
        for (const char *action :
             {"Action1", "Action2", "Action3", "Action4", "Action5", "Action6", "Action7"})
            screens << open(action);
        // After N3 tiles all seven screens, each must still be at least its minimum size hint.
        // Requiring that hint to be wider than 300 keeps the check from passing trivially.
        m_window->findChild<QAction *>("N3")->trigger(); // 水平排列
        for (QWidget *screen : screens) {
            QVERIFY2(screen->width() >= screen->minimumSizeHint().width(), qPrintable(screen->objectName()));
            QVERIFY2(screen->height() >= screen->minimumSizeHint().height(),
                     qPrintable(screen->objectName()));
            QVERIFY(screen->minimumSizeHint().width() > 300);
        }
    }

    void changePasswordOpensAtItsSizeWithTheFocusOnTheOldPassword()
    {
        QWidget *screen = open("Action6");
        // The change-password screen must open at exactly 419 by 202, with the old-password field
        // focused.
        QCOMPARE(screen->size(), QSize(419, 202));
        QCOMPARE(QApplication::focusWidget(), screen->findChild<QLineEdit *>("LabeledEdit_OldPwd"));
    }
};

QUARROW_TEST_MAIN(tst_ScreensInMainWindow)
#include "tst_ScreensInMainWindow.moc"
