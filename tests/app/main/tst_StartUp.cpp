/*
 * Drives the program's start routine end to end: a failed connection, a print library that cannot
 * be bound, a cancelled login and a successful one. The routine keeps running until the program
 * ends, so a test sets up WhenShown objects beforehand. These poll every 10 ms for the window the
 * test waits on and act on it once it is visible. init restores the settings, empties the
 * database, clears any pending termination and unsets VoraUser, which a successful login sets.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "main/StartUp.h"
#include "main/TForm_MainCtrl.h"
#include "settings/TAppReg.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

namespace {

// Acts on the first window that the program opens and that the test is waiting for; the program
// itself runs untouched in between.
class WhenShown : public QObject
{
public:
    using Find = std::function<QWidget *()>;
    using Act = std::function<void(QWidget *)>;

    // The timer keeps firing until m_find returns a visible window, so a finder that returns null
    // at first is simply retried. It can fire only while an event loop runs, which the start
    // routine provides.
    WhenShown(Find find, Act act) : m_find(std::move(find)), m_act(std::move(act))
    {
        m_timer.callOnTimeout([this] {
            if (QWidget *window = m_find(); window && window->isVisible()) {
                m_timer.stop();
                // The name is taken before acting, because the action may close or delete the
                // window.
                m_seen = window->objectName();
                m_act(window);
            }
        });
        m_timer.start(10);
    }

    // Stays empty if no matching window ever appeared, which the tests' comparisons then catch.
    QString seen() const { return m_seen; }

private:
    Find m_find;
    Act m_act;
    QTimer m_timer;
    QString m_seen;
};

// Used as a finder: the start sequence's dialogs are looked for as the active modal widget.
QWidget *modal()
{
    return QApplication::activeModalWidget();
}

// Returns null when no top-level widget is a TForm_MainCtrl; the tests use this to show the start
// never reached the main window.
QWidget *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TForm_MainCtrl *>(w))
            return w;
    return nullptr;
}

void click(QWidget *window, const char *button)
{
    QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

// Opens the key at TAppReg::AppRegPath, so setters such as setSaPwd write the values the start
// routine reads.
TAppReg openedSettings()
{
    TAppReg reg;
    reg.OpenKey(TAppReg::AppRegPath());
    return reg;
}

} // namespace

class tst_StartUp : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::configureSettings();
        TestSupport::clearDatabase(*m_db);
        Application::ResetTermination();
        qunsetenv("VoraUser");
    }

    void failedConnectionShowsTheInitialisationWindowAndEnds()
    {
        // A wrong sa password makes the connection fail, which must show Form_CreateDB and still
        // end with exit code 0.
        openedSettings().setSaPwd(QStringLiteral("not the password"));
        WhenShown initWindow(modal, [](QWidget *window) { window->close(); });
        QCOMPARE(RunQuarrow(QCoreApplication::applicationDirPath()), 0);
        QCOMPARE(initWindow.seen(), QStringLiteral("Form_CreateDB"));
        QVERIFY(!mainWindow());
        QVERIFY(qEnvironmentVariableIsEmpty("VoraUser"));
    }

    void aMissingPrintLibraryStopsTheStart_data()
    {
        QTest::addColumn<QString>("missing"); // empty: the folder holds no library at all
        QTest::addColumn<QString>("named");
        // With no library at all, libHaulslip.so is the one the box must name.
        QTest::newRow("none") << QString() << "libHaulslip.so";
        QTest::newRow("payment request") << "libDunform.so"
                                         << "libDunform.so";
        QTest::newRow("trade statistics") << "libLedgerview.so"
                                          << "libLedgerview.so";
    }

    void aMissingPrintLibraryStopsTheStart()
    {
        QFETCH(QString, missing);
        QFETCH(QString, named);
        // The program's libraries, all but the missing one, linked into a folder of their own.
        QTemporaryDir folder;
        // Links every lib*.so except the one under test into the temporary folder, so the start
        // sees the program's other libraries from a folder of its own.
        if (!missing.isEmpty()) {
            const QDir programFolder(QCoreApplication::applicationDirPath());
            for (const QString &library : programFolder.entryList({"lib*.so"}, QDir::Files)) {
                if (library != missing)
                    QVERIFY(QFile::link(programFolder.filePath(library), folder.filePath(library)));
            }
        }
        MsgBox::Recorder boxes;
        // A refusal ends with exit code 1 and exactly one critical box that names the absent
        // library.
        QCOMPARE(RunQuarrow(folder.path()), 1);
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY2(boxes.last().text.contains(named), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QVERIFY(!mainWindow());
    }

    void cancelledLoginEndsWithoutAMainWindow()
    {
        // The login window's cancel button is found under the name XP_Button_Cancle, as it stands.
        WhenShown login(modal, [](QWidget *window) { click(window, "XP_Button_Cancle"); });
        QCOMPARE(RunQuarrow(QCoreApplication::applicationDirPath()), 0);
        QCOMPARE(login.seen(), QStringLiteral("Form_Login"));
        QVERIFY(!mainWindow());
    }

    void loginLeadsToTheMainWindow()
    {
        MsgBox::Recorder boxes;
        WhenShown login(modal, [](QWidget *window) {
            QTest::keyClicks(window->findChild<QLineEdit *>("LabeledEdit_userID"), "admin");
            QTest::keyClicks(window->findChild<QLineEdit *>("LabeledEdit_userPwd"), "admin");
            click(window, "XP_Button_Login");
        });
        bool maximised = false;
        // The second watcher waits for the main window, which can appear only after the login
        // watcher has clicked XP_Button_Login.
        WhenShown main(mainWindow, [&maximised](QWidget *window) {
            maximised = window->isMaximized();
            window->close(); // closing the main window ends the program
        });
        QCOMPARE(RunQuarrow(QCoreApplication::applicationDirPath()), 0);
        QCOMPARE(login.seen(), QStringLiteral("Form_Login"));
        QCOMPARE(main.seen(), QStringLiteral("Form_MainCtrl"));
        QVERIFY(maximised);
        // A successful login leaves the typed user id in VoraUser.
        QCOMPARE(qEnvironmentVariable("VoraUser"), QStringLiteral("admin"));
        QVERIFY(boxes.shown().isEmpty());
    }
};

QUARROW_TEST_MAIN(tst_StartUp)
#include "tst_StartUp.moc"
