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
class TForm_ChangPwd;
class TForm_CustAdm;
class TForm_FactInfo;
class TForm_UserAdm;

// The program's main window: an MDI frame from whose actions the screens are opened. It shows who is
// logged in, greets the user and keeps the administrative functions from other users.
class TForm_MainCtrl : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm_MainCtrl(DbConnection &connection, QWidget *parent = nullptr);
    ~TForm_MainCtrl() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }

    // Gives an action its work, replacing any it had. An action without it stays hidden: its screen or command is not
    // there yet. The work runs guarded, so an escaped error is shown and the window goes on.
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
    void N7Click();
    void N26Click();
    void N1Click();
    void bringToFront(QMdiSubWindow *window);

    void openScreens();

    DbConnection &m_connection;
    TEnviron m_environ;
    std::unique_ptr<TObj_User> m_user;
    std::unique_ptr<TAppReg> m_appReg;
    QList<QPixmap> ImageList1;
    QSet<QAction *> m_handled;
    QList<QAction *> m_windowList;

    QMdiArea *m_mdiArea;
    QAction *Action1;
    QAction *Action2;
    QAction *Action3;
    QAction *Action4;
    QAction *Action5;
    QAction *Action6;
    QAction *Action7;
    QAction *acReInitDB;
    QAction *acImportSample;
    QAction *acOutport;
    QAction *acImport;
    QAction *N3;
    QAction *N4;
    QAction *N5;
    QAction *N7;
    QAction *N26;
    QAction *N1;
    QAction *acNextWindow;
    QMenu *N2;
    QMenu *N_DataBaseMng;
    QToolBar *ToolBar1;
    TStatusBarGreenLn *StatusBarGreenLn1;
    TPanelPopMsg *PanelPopMsg1;

    // The open screens, one of each at most; empty while a screen is closed.
    QPointer<TForm_UserAdm> Form_UserAdm;
    QPointer<TForm_CustAdm> Form_CustAdm;
    QPointer<TForm_FactInfo> Form_FactInfo;
    QPointer<TForm_ChangPwd> Form_ChangPwd;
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
