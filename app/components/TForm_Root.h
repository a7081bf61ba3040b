#pragma once

#include "settings/TEnviron.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

class DbConnection;
class QFrame;
class QLabel;
class QMdiSubWindow;
class QToolButton;
class ScreenLayout;
class TObj_User;

// The base of every screen of the main window: a widget for a sub-window of the main window's MDI area,
// with the title strip (showing the window title), the help button at its right end, the rule under it,
// and a frame drawn while the sub-window is maximised. It loads the logged-in user into a user object
// of its own. Closing the screen, or its sub-window, deletes both, so that QPointer references clear.
// The sub-window's geometry and the column widths the user dragged are kept per user and screen
// (objectName): saved when the screen closes, restored when it next opens.
class TForm_Root : public QWidget
{
    Q_OBJECT
public:
    // helpPage: the page of the help file that the help button opens, e.g. "html/custadm.htm".
    TForm_Root(DbConnection &connection, const QString &helpPage, QWidget *parent = nullptr);
    ~TForm_Root() override;

    // The logged-in user named by the environment, as loaded when the screen was created.
    TObj_User &currentUser() { return *m_user; }
    const TObj_User &currentUser() const { return *m_user; }

    // The sub-window takes its first size from here: the size the screen has been given, 600 × 440
    // unless the screen sets its own.
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override;

    // Saves the screen's layout once, for screens still open when the program ends; closing saves it too.
    void saveLayout();

protected:
    // Where a screen puts its own controls: everything under the title strip and its rule.
    QWidget *contentArea() const { return m_content; }

    static QVariant IIF(bool condition, const QVariant &whenTrue, const QVariant &whenFalse);

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FlatSpeedButton_HelpClick();
    void attachToSubWindow();
    void updateFrameBevel();
    void layOutFrame();

    QFrame *Bevel_Frame;
    QLabel *Label_Title;
    QFrame *titleRule;
    QToolButton *FlatSpeedButton_Help;
    QWidget *m_content;
    QPointer<QMdiSubWindow> m_subWindow;
    QString m_helpPage;
    TEnviron m_environ;
    std::unique_ptr<TObj_User> m_user;
    std::unique_ptr<ScreenLayout> m_layout;
    bool m_layoutRestored = false;
    bool m_layoutSaved = false;
};
