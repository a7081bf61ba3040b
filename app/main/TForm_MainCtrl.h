#pragma once

#include "settings/TEnviron.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class DbConnection;
class QAction;
class QMenu;
class QToolBar;
class TAppReg;
class TObj_User;
class TPanelPopMsg;
class TStatusBarGreenLn;
class TForm_Aging;
class TForm_ChangPwd;
class TForm_CustAdm;
class TForm_DataMng;
class TForm_FactInfo;
class TForm_SendNote;
class TForm_Stat;
class TForm_UserAdm;
class TForm_WantPay;

// The program's main window: an MDI frame from whose actions the screens are opened. It shows who is
// logged in, greets the user and keeps the administrative functions from other users.
class TForm_MainCtrl : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm_MainCtrl(DbConnection &connection, QWidget *parent = nullptr);
    ~TForm_MainCtrl() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }

    // The entry of the print library that previews a delivery note: (main window, note number).
    using NotePrintEntry = void (*)(QWidget *, const char *);
    void setNotePrintEntry(NotePrintEntry entry) { m_notePrintEntry = entry; }
    // The entry of the print library that previews a payment request: (main window, note numbers, author).
    using RequestPrintEntry = void (*)(QWidget *, const QStringList *, const QString *);
    void setRequestPrintEntry(RequestPrintEntry entry) { m_requestPrintEntry = entry; }
    // The entry of the print library that previews a month's trade statistics: (main window, year, month).
    using StatsPrintEntry = void (*)(QWidget *, qint32, qint32);
    void setStatsPrintEntry(StatsPrintEntry entry) { m_statsPrintEntry = entry; }

    // Gives an action its work, replacing any it had. An action without it stays hidden: its screen or
    // command is not there yet. The work runs guarded, so an escaped error is shown and the window goes on.
    void setActionHandler(QAction *action, const std::function<void()> &handler);

    // Opens a screen at most once: while reference is empty, creates the screen as a child window
    // (it is deleted when closed, which empties reference); then shows it and brings it to the front.
    template <class Screen, class... Args> Screen *openScreen(QPointer<Screen> &reference, Args &&...args);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *newAction(const QString &name, const QString &text, int image = -1);
    void createActions();
    void createMenus();
    void createToolBar();
    void addToolButton(QAction *action);

    void FormShow();
    void FormClose();
    void applyRights();
    QString statusBarValueName() const;
    void showGreeting();

    void tile(Qt::Orientation orientation);
    void updateWindowList();
    void statusBarItemClick();
    void resetLayoutClick();
    void helpTopicsClick();
    void aboutClick();
    void bringToFront(QMdiSubWindow *window);

    void openScreens();
    void dataCommands();
    void restoreBackup();
    // The first administrator's login of the day backs the data up; a failure only warns.
    void dailyBackup();
    TForm_DataMng *newDataWindow();
    void printNote(const QString &noteNumber);
    void printRequest(const QStringList &numbers, const QString &author);
    void printStats(qint32 year, qint32 month);

    DbConnection &m_connection;
    TEnviron m_environ;
    std::unique_ptr<TObj_User> m_user;
    std::unique_ptr<TAppReg> m_appReg;
    QList<QPixmap> toolImages;
    QSet<QAction *> m_handled;
    QList<QAction *> m_windowList;
    NotePrintEntry m_notePrintEntry = nullptr;
    RequestPrintEntry m_requestPrintEntry = nullptr;
    StatsPrintEntry m_statsPrintEntry = nullptr;

    QMdiArea *m_mdiArea;
    QAction *actUserAdm;
    QAction *actCustAdm;
    QAction *actSendNote;
    QAction *actWantPay;
    QAction *actFactInfo;
    QAction *actChangPwd;
    QAction *actStat;
    QAction *actAging;
    QAction *acReInitDB;
    QAction *acImportSample;
    QAction *acOutport;
    QAction *acImport;
    QAction *acRestoreBackup;
    QAction *tileHorizontalAction;
    QAction *tileVerticalAction;
    QAction *cascadeAction;
    QAction *statusBarItem;
    QAction *acResetLayout;
    QAction *helpTopicsAction;
    QAction *aboutAction;
    QAction *acNextWindow;
    QMenu *viewMenu;
    QMenu *N_DataBaseMng;
    QToolBar *toolBar;
    TStatusBarGreenLn *greenStatusBar;
    TPanelPopMsg *popMsgPanel;

    // The open screens, one of each at most; empty while a screen is closed.
    QPointer<TForm_UserAdm> Form_UserAdm;
    QPointer<TForm_CustAdm> Form_CustAdm;
    QPointer<TForm_SendNote> Form_SendNote;
    QPointer<TForm_WantPay> Form_WantPay;
    QPointer<TForm_FactInfo> Form_FactInfo;
    QPointer<TForm_ChangPwd> Form_ChangPwd;
    QPointer<TForm_Stat> Form_Stat;
    QPointer<TForm_Aging> Form_Aging;
    // The window of the running (or last failed) export or import command.
    QPointer<TForm_DataMng> Form_DataMng;
};

template <class Screen, class... Args>
Screen *TForm_MainCtrl::openScreen(QPointer<Screen> &reference, Args &&...args)
{
    if (!reference) {
        reference = new Screen(std::forward<Args>(args)...);
        reference->setAttribute(Qt::WA_DeleteOnClose);
        m_mdiArea->addSubWindow(reference)->setAttribute(Qt::WA_DeleteOnClose);
    }
    bringToFront(qobject_cast<QMdiSubWindow *>(reference->parentWidget()));
    return reference;
}
