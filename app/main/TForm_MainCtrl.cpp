#include "TForm_MainCtrl.h"

#include "initdb/ReInitDB.h"
#include "screens/TForm_ChangPwd.h"
#include "screens/TForm_CustAdm.h"
#include "screens/TForm_FactInfo.h"
#include "screens/TForm_UserAdm.h"
#include "objects/TObj_User.h"
#include "settings/TAppReg.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "util/ShowHelpPage.h"
#include "widgets/TPanelPopMsg.h"
#include "widgets/TStatusBarGreenLn.h"
#include "widgets/ToolImages.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolBar>

namespace {
const QColor kBackground(57, 109, 165);
const QSize kToolButtonSize(55, 52);
const QSize kPopMsgSize(241, 41);
constexpr int kPopMsgTop = 104;
constexpr int kGreetingMs = 2000;

// The system's long time format, less the time zone that Qt's long format adds.
QString longTimeText(const QLocale &locale, const QTime &time)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}
} // namespace

TForm_MainCtrl::TForm_MainCtrl(DbConnection &connection, QWidget *parent)
    : QMainWindow(parent), m_connection(connection), m_user(std::make_unique<TObj_User>(connection)),
      m_appReg(std::make_unique<TAppReg>()), ImageList1(DrawToolImages()), m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("Form_MainCtrl"));
    setWindowTitle(tr("沐垣  销售系统"));
    setCentralWidget(m_mdiArea);
    // no menu for hiding the tool bar
    setContextMenuPolicy(Qt::NoContextMenu);
    m_appReg->OpenKey(m_environ.GetAppReg());

    createActions();
    createMenus();
    createToolBar();

    StatusBarGreenLn1 = new TStatusBarGreenLn(this);
    StatusBarGreenLn1->setObjectName(QStringLiteral("StatusBarGreenLn1"));
    // the first panel carries the green animation; the user's ID and the login time follow
    StatusBarGreenLn1->setPanels({{130, Qt::AlignHCenter, QString()},
                                  {150, Qt::AlignHCenter, QString()},
                                  {200, Qt::AlignRight, QString()},
                                  {50, Qt::AlignLeft, QString()}});
    setStatusBar(StatusBarGreenLn1);

    PanelPopMsg1 = new TPanelPopMsg(this);
    PanelPopMsg1->setObjectName(QStringLiteral("PanelPopMsg1"));
    PanelPopMsg1->resize(kPopMsgSize);
    PanelPopMsg1->setDirection(TPanelPopMsg::drRight);

    setActionHandler(acReInitDB, [this] { ReInitDB(this, *m_appReg); });
    openScreens();
}

TForm_MainCtrl::~TForm_MainCtrl() = default;

QAction *TForm_MainCtrl::newAction(const QString &name, const QString &text, int image)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    if (image >= 0)
        action->setIcon(QIcon(ImageList1.at(image)));
    return action;
}

void TForm_MainCtrl::createActions()
{
    Action1 = newAction(QStringLiteral("Action1"), tr("用户管理"), 9);
    Action2 = newAction(QStringLiteral("Action2"), tr("客户管理"), 25);
    Action3 = newAction(QStringLiteral("Action3"), tr("送货单"), 0);
    Action4 = newAction(QStringLiteral("Action4"), tr("请款单"), 6);
    Action5 = newAction(QStringLiteral("Action5"), tr("工厂信息"), 14);
    Action6 = newAction(QStringLiteral("Action6"), tr("修改密码"), 7);
    // the menu spreads this caption out; the tool button keeps the action's own
    Action7 = newAction(QStringLiteral("Action7"), tr("统    计(&T)"), 4);
    Action7->setIconText(tr("统计"));
    acReInitDB = newAction(QStringLiteral("acReInitDB"), tr("重新初始化"), 0);
    acImportSample = newAction(QStringLiteral("acImportSample"), tr("导入实例数据"), 1);
    acOutport = newAction(QStringLiteral("acOutport"), tr("数据导出"), 2);
    acImport = newAction(QStringLiteral("acImport"), tr("数据导入"), 3);

    // The window commands are one action each for the menu and the tool bar.
    N3 = newAction(QStringLiteral("N3"), tr("水平排列(&S)"), 29);
    N3->setIconText(tr("水平排列"));
    N4 = newAction(QStringLiteral("N4"), tr("垂直排列(&C)"), 28);
    N4->setIconText(tr("垂直排列"));
    N5 = newAction(QStringLiteral("N5"), tr("层叠排列(&D)"), 27);
    N5->setIconText(tr("层叠排列"));
    acNextWindow = newAction(QStringLiteral("acNextWindow"), tr("下个窗口"), 26);
    N7 = newAction(QStringLiteral("N7"), tr("状态栏(&Z)"));
    N7->setCheckable(true);
    N26 = newAction(QStringLiteral("N26"), tr("帮助主题(&B)"));
    N1 = newAction(QStringLiteral("N1"), tr("关于销售系统"));

    connect(N3, &QAction::triggered, this, [this] { tile(Qt::Horizontal); });
    connect(N4, &QAction::triggered, this, [this] { tile(Qt::Vertical); });
    connect(N5, &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);
    connect(acNextWindow, &QAction::triggered, m_mdiArea, &QMdiArea::activateNextSubWindow);
    connect(N7, &QAction::triggered, this, &TForm_MainCtrl::N7Click);
    connect(N26, &QAction::triggered, this, &TForm_MainCtrl::N26Click);
    connect(N1, &QAction::triggered, this, &TForm_MainCtrl::N1Click);
}

void TForm_MainCtrl::createMenus()
{
    QMenu *operate = menuBar()->addMenu(tr("操作(&C)"));
    operate->setObjectName(QStringLiteral("N_Operate"));
    operate->addActions({Action1, Action2, Action3, Action4, Action7});
    operate->addSeparator();
    operate->addAction(Action6);
    operate->addSeparator();
    operate->addAction(Action5);

    N2 = menuBar()->addMenu(tr("视图(&S)"));
    N2->setObjectName(QStringLiteral("N2"));
    N2->addActions({N3, N4, N5});
    N2->addSeparator();
    N2->addAction(N7);
    N2->addSeparator();
    connect(N2, &QMenu::aboutToShow, this, &TForm_MainCtrl::updateWindowList);

    N_DataBaseMng = menuBar()->addMenu(tr("数据库(&J)"));
    N_DataBaseMng->setObjectName(QStringLiteral("N_DataBaseMng"));
    N_DataBaseMng->addActions({acReInitDB, acImportSample});
    N_DataBaseMng->addSeparator();
    N_DataBaseMng->addActions({acOutport, acImport});

    QMenu *help = menuBar()->addMenu(tr("帮助(&H)"));
    help->setObjectName(QStringLiteral("N_Help"));
    help->addAction(N26);

    menuBar()->addAction(N1);
}

void TForm_MainCtrl::createToolBar()
{
    ToolBar1 = addToolBar(QString());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(kToolImageSize, kToolImageSize));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (QAction *action : {Action1, Action2, Action3, Action4, Action7})
        addToolButton(action);
    ToolBar1->addSeparator();
    addToolButton(Action6);
    addToolButton(Action5);
    ToolBar1->addSeparator();
    for (QAction *action : {N3, N4, N5})
        addToolButton(action);
    ToolBar1->addSeparator();
    addToolButton(acNextWindow);
}

void TForm_MainCtrl::addToolButton(QAction *action)
{
    ToolBar1->addAction(action);
    QWidget *button = ToolBar1->widgetForAction(action);
    button->setObjectName(QStringLiteral("ToolButton_") + action->objectName());
    button->setFixedSize(kToolButtonSize);
}

void TForm_MainCtrl::setActionHandler(QAction *action, const std::function<void()> &handler)
{
    disconnect(action, &QAction::triggered, this, nullptr);    // a new handler replaces the old one
    connect(action, &QAction::triggered, this, [this, handler] { Application::Guarded(this, handler); });
    m_handled.insert(action);
    applyRights();
}

void TForm_MainCtrl::applyRights()
{
    const bool admin = m_user->Admin;
    const QSet<QAction *> adminOnly = {Action1, Action5, Action7};
    for (QAction *action : {Action1, Action2, Action3, Action4, Action5, Action6, Action7, acReInitDB,
                            acImportSample, acOutport, acImport})
        action->setVisible(m_handled.contains(action) && (admin || !adminOnly.contains(action)));
    N_DataBaseMng->menuAction()->setVisible(admin);
}

void TForm_MainCtrl::bringToFront(QMdiSubWindow *window)
{
    if (window->widget())
        window->widget()->show();
    window->show();
    m_mdiArea->setActiveSubWindow(window);
}

void TForm_MainCtrl::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // a window coming back from the task bar is not shown anew
    if (!event->spontaneous())
        FormShow();
}

void TForm_MainCtrl::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

QString TForm_MainCtrl::statusBarValueName() const
{
    return m_user->ObjID + QStringLiteral("StatusBarGreenLn1");
}

void TForm_MainCtrl::FormShow()
{
    // A failed Open has shown its box and leaves the ID from the environment.
    m_user->ObjID = m_environ.GetUser();
    m_user->Open();

    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    StatusBarGreenLn1->setPanelText(1, m_user->ObjID);
    StatusBarGreenLn1->setPanelText(2, tr("登录时间：") + locale.toString(now.date(), QLocale::ShortFormat) +
                                           QLatin1Char(' ') + longTimeText(locale, now.time()));

    StatusBarGreenLn1->setBarVisible(m_appReg->ReadValue(statusBarValueName(), rvBoolean).toBool());
    N7->setChecked(StatusBarGreenLn1->BarVisible());

    m_mdiArea->setBackground(kBackground);
    applyRights();
    showGreeting();
}

void TForm_MainCtrl::showGreeting()
{
    const QString welcome = tr("您好！欢迎使用沐垣销售系统。");
    const QString text = m_user->UserName.isEmpty() ? welcome : m_user->UserName + tr("，") + welcome;
    // 104 pixels below the top of the client area, which starts under the menu bar
    PanelPopMsg1->move(PanelPopMsg1->x(), menuBar()->geometry().bottom() + 1 + kPopMsgTop);
    PanelPopMsg1->PopMsg(text, kGreetingMs);
}

void TForm_MainCtrl::FormClose()
{
    // Ending through a termination request (re-initialising the database) keeps the stored choice.
    if (Application::TerminationRequested())
        return;
    Application::Guarded(this, [this] {
        m_appReg->WriteValue(statusBarValueName(), rvBoolean, StatusBarGreenLn1->BarVisible());
    });
}

void TForm_MainCtrl::tile(Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = windows.size();
    // Horizontal tiling gives every window the full width, one above the other; vertical tiling the
    // full height, side by side.
    for (int i = 0; i < count; ++i) {
        windows[i]->showNormal();
        if (orientation == Qt::Horizontal) {
            const int top = area.height() * i / count;
            windows[i]->setGeometry(0, top, area.width(), area.height() * (i + 1) / count - top);
        } else {
            const int left = area.width() * i / count;
            windows[i]->setGeometry(left, 0, area.width() * (i + 1) / count - left, area.height());
        }
    }
}

void TForm_MainCtrl::updateWindowList()
{
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        auto *item = N2->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == m_mdiArea->currentSubWindow());
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                bringToFront(window);
        });
        m_windowList.append(item);
    }
}

void TForm_MainCtrl::N7Click()
{
    StatusBarGreenLn1->setBarVisible(!StatusBarGreenLn1->BarVisible());
    N7->setChecked(StatusBarGreenLn1->BarVisible());
}

void TForm_MainCtrl::N26Click()
{
    ShowHelpPage(QStringLiteral("html/index.htm"));
}

void TForm_MainCtrl::N1Click()
{
    MsgBox::information(this,
                        tr("沐垣销售系统\n\n管理客户资料，开具送货单和请款单，按月统计销售。\n"
                           "数据可保存在本机，也可由多台电脑共用一台数据库服务器。"),
                        tr("关于销售系统"));
}

void TForm_MainCtrl::openScreens()
{
    setActionHandler(Action1, [this] { openScreen(Form_UserAdm, m_connection); });
    setActionHandler(Action2, [this] { openScreen(Form_CustAdm, m_connection)->ShowAndRefresh(); });
    setActionHandler(Action5, [this] { openScreen(Form_FactInfo, m_connection); });
    setActionHandler(Action6, [this] { openScreen(Form_ChangPwd, m_connection); });
}
