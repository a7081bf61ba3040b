/*
 * Opens each screen of the main window, the main window's help topics and the login dialog, and
 * checks which help page each one opens. Help windows are found among the top-level widgets by the
 * object name HelpWindow. cleanup closes every help window, so each test reads only the page it
 * opened itself. Each test builds its own main window or login dialog on a database cleared once
 * at the start.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "login/TForm_Login.h"
#include "main/TForm_MainCtrl.h"
#include "ui/MsgBox.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// Returns the source of the first visible help window, or an empty string when none is shown.
QString shownHelpPage()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("HelpWindow") && window->isVisible())
            return qobject_cast<QTextBrowser *>(window)->source().toString();
    }
    return {};
}

void closeHelp()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpWindow"))
            window->close();
}

} // namespace

// Every window's help button opens that window's own page.
class tst_HelpButtons : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::clearDatabase(*m_db);
        TestSupport::startAsAdmin();
    }

    void cleanup() { closeHelp(); }

    void eachScreenOpensItsOwnPage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("page");
        // Each row pairs a main-window action with the page that its screen's help button must
        // open.
        QTest::newRow("用户管理") << "Action1"
                                  << "html/useradmin.htm";
        QTest::newRow("客户管理") << "Action2"
                                  << "html/custadm.htm";
        QTest::newRow("送货单") << "Action3"
                                << "html/SendNoteAdm.htm";
        QTest::newRow("请款单") << "Action4"
                                << "html/wantpay.htm";
        QTest::newRow("工厂信息") << "Action5"
                                  << "html/factoryinfo.htm";
        QTest::newRow("修改密码") << "Action6"
                                  << "html/Changpwd.htm";
        QTest::newRow("统计") << "Action7"
                              << "html/stat.htm";
        QTest::newRow("账龄分析") << "Action8"
                                  << "html/aging.htm";
    }

    void eachScreenOpensItsOwnPage()
    {
        QFETCH(QString, action);
        QFETCH(QString, page);
        MsgBox::Recorder boxes;
        TForm_MainCtrl window(*m_db);
        window.show();
        window.findChild<QAction *>(action)->trigger();
        // The triggered action must have opened a subwindow and made it active.
        QMdiSubWindow *screen = window.mdiArea()->activeSubWindow();
        QVERIFY(screen);
        QTest::mouseClick(screen->widget()->findChild<QToolButton *>("FlatSpeedButton_Help"),
                          Qt::LeftButton);
        // Compared by ending, because the source carries the help folder's full location in front.
        QVERIFY2(shownHelpPage().endsWith(page), qPrintable(shownHelpPage()));
    }

    void mainWindowHelpTopicsOpensTheIndex()
    {
        MsgBox::Recorder boxes;
        TForm_MainCtrl window(*m_db);
        window.show();
        window.findChild<QAction *>("N26")->trigger();
        QVERIFY(shownHelpPage().endsWith("html/index.htm"));
    }

    void loginOpensItsPage()
    {
        TForm_Login login(*m_db);
        login.show();
        QTest::mouseClick(login.findChild<QToolButton *>("FlatSpeedButton_Help"), Qt::LeftButton);
        QVERIFY(shownHelpPage().endsWith("html/login.htm"));
    }
};

QUARROW_TEST_MAIN(tst_HelpButtons)
#include "tst_HelpButtons.moc"
