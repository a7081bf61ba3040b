#include "TForm_MainCtrl.h"

#include "AgingPrint.h"
#include "components/ScreenLayout.h"
#include "components/ScreenMnemonics.h"
#include "db/DbError.h"
#include "exchange/BackupStore.h"
#include "exchange/DataExchange.h"
#include "objects/TObj_User.h"
#include "screens/RestoreBackupDialog.h"
#include "screens/TForm_Aging.h"
#include "screens/TForm_ChangPwd.h"
#include "screens/TForm_CustAdm.h"
#include "screens/TForm_DataMng.h"
#include "screens/TForm_FactInfo.h"
#include "screens/TForm_SendNote.h"
#include "screens/TForm_Stat.h"
#include "screens/TForm_UserAdm.h"
#include "screens/TForm_WantPay.h"
#include "settings/TAppReg.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "ui/ReInitDB.h"
#include "ui/ShowHelpPage.h"
#include "ui/WaitCursor.h"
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
// Painted behind the screens by the MDI area in FormShow.
const QColor kBackground(57, 109, 165);
const QSize kToolButtonSize(55, 52);
const QSize kPopMsgSize(241, 41);
constexpr int kPopMsgTop = 104;
// How long the greeting panel stays up, in milliseconds, passed to PopMsg.
constexpr int kGreetingMs = 2000;

// The system's long time format, less the time zone that Qt's long format adds.
QString longTimeText(const QLocale &locale, const QTime &time)
{
    // In a Qt time format "t" stands for the time zone; removing it and trimming turns, for
    // example, "HH:mm:ss t" into "HH:mm:ss".
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}
} // namespace

TForm_MainCtrl::TForm_MainCtrl(DbConnection &connection, QWidget *parent)
    : QMainWindow(parent), m_connection(connection), m_user(std::make_unique<TObj_User>(connection)),
      m_appReg(std::make_unique<TAppReg>()), toolImages(DrawToolImages()), m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("Form_MainCtrl"));
    setWindowTitle(tr("沐垣  销售系统"));
    setCentralWidget(m_mdiArea);
    m_mdiArea->setAccessibleName(tr("窗口区"));
    new ScreenMnemonics(m_mdiArea);
    // no menu for hiding the tool bar
    setContextMenuPolicy(Qt::NoContextMenu);
    // The settings key has to be open before FormShow reads the status bar choice from it and
    // before dailyBackup and restoreBackup read the backup settings.
    m_appReg->OpenKey(m_environ.GetAppReg());

    // Actions must exist before menus and the tool bar add them, and createMenus must run before
    // setActionHandler, since that calls applyRights, which uses N_DataBaseMng.
    createActions();
    createMenus();
    createToolBar();

    greenStatusBar = new TStatusBarGreenLn(this);
    greenStatusBar->setObjectName(QStringLiteral("StatusBarGreenLn1"));
    // the first panel carries the green animation; the user's ID and the login time follow
    greenStatusBar->setPanels({{130, Qt::AlignHCenter, QString()},
                               {150, Qt::AlignHCenter, QString()},
                               {200, Qt::AlignRight, QString()},
                               {50, Qt::AlignLeft, QString()}});
    setStatusBar(greenStatusBar);

    // Only its size and direction are set here; showGreeting moves it vertically under the menu
    // bar before each pop.
    popMsgPanel = new TPanelPopMsg(this);
    popMsgPanel->setObjectName(QStringLiteral("PanelPopMsg1"));
    popMsgPanel->resize(kPopMsgSize);
    popMsgPanel->setDirection(TPanelPopMsg::drRight);

    setActionHandler(acReInitDB, [this] { ReInitDB(this, *m_appReg); });
    // These calls run applyRights before the user has been opened, so visibility is settled again
    // in FormShow once Admin is loaded.
    openScreens();
    dataCommands();
}

// The last window made by newDataWindow is created with no parent, so nothing else deletes it.
TForm_MainCtrl::~TForm_MainCtrl()
{
    // a window that a failed export or import left on screen goes with the program
    delete Form_DataMng;
}

QAction *TForm_MainCtrl::newAction(const QString &name, const QString &text, int image)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    // A negative image leaves the action without an icon; any other value must be a valid index
    // into toolImages.
    if (image >= 0)
        action->setIcon(QIcon(toolImages.at(image)));
    return action;
}

void TForm_MainCtrl::createActions()
{
    actUserAdm = newAction(QStringLiteral("Action1"), tr("用户管理"), 9);
    actCustAdm = newAction(QStringLiteral("Action2"), tr("客户管理"), 25);
    actSendNote = newAction(QStringLiteral("Action3"), tr("送货单"), 0);
    actWantPay = newAction(QStringLiteral("Action4"), tr("请款单"), 6);
    actFactInfo = newAction(QStringLiteral("Action5"), tr("工厂信息"), 14);
    actChangPwd = newAction(QStringLiteral("Action6"), tr("修改密码"), 7);
    // the menu spreads this caption out; the tool button keeps the action's own
    actStat = newAction(QStringLiteral("Action7"), tr("统    计(&T)"), 4);
    // The tool button shows the plain caption; the menu keeps the spaced one with its mnemonic.
    actStat->setIconText(tr("统计"));
    actAging = newAction(QStringLiteral("Action8"), tr("账龄分析"), 5);
    acReInitDB = newAction(QStringLiteral("acReInitDB"), tr("重新初始化"), 0);
    acImportSample = newAction(QStringLiteral("acImportSample"), tr("导入实例数据"), 1);
    acOutport = newAction(QStringLiteral("acOutport"), tr("数据导出"), 2);
    acImport = newAction(QStringLiteral("acImport"), tr("数据导入"), 3);
    acRestoreBackup = newAction(QStringLiteral("acRestoreBackup"), tr("恢复备份…"));

    // The window commands are one action each for the menu and the tool bar.
    tileHorizontalAction = newAction(QStringLiteral("N3"), tr("水平排列(&S)"), 29);
    tileHorizontalAction->setIconText(tr("水平排列"));
    tileVerticalAction = newAction(QStringLiteral("N4"), tr("垂直排列(&C)"), 28);
    tileVerticalAction->setIconText(tr("垂直排列"));
    cascadeAction = newAction(QStringLiteral("N5"), tr("层叠排列(&D)"), 27);
    cascadeAction->setIconText(tr("层叠排列"));
    acNextWindow = newAction(QStringLiteral("acNextWindow"), tr("下个窗口"), 26);
    statusBarItem = newAction(QStringLiteral("N7"), tr("状态栏(&Z)"));
    statusBarItem->setCheckable(true);
    acResetLayout = newAction(QStringLiteral("acResetLayout"), tr("恢复默认布局"));
    helpTopicsAction = newAction(QStringLiteral("N26"), tr("帮助主题(&B)"));
    aboutAction = newAction(QStringLiteral("N1"), tr("关于销售系统"));

    // Tiling goes through tile, which sizes the windows itself; cascading and switching windows go
    // straight to the MDI area.
    connect(tileHorizontalAction, &QAction::triggered, this, [this] { tile(Qt::Horizontal); });
    connect(tileVerticalAction, &QAction::triggered, this, [this] { tile(Qt::Vertical); });
    connect(cascadeAction, &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);
    connect(acNextWindow, &QAction::triggered, m_mdiArea, &QMdiArea::activateNextSubWindow);
    connect(statusBarItem, &QAction::triggered, this, &TForm_MainCtrl::statusBarItemClick);
    connect(acResetLayout, &QAction::triggered, this,
            [this] { Application::Guarded(this, [this] { resetLayoutClick(); }); });
    connect(helpTopicsAction, &QAction::triggered, this, &TForm_MainCtrl::helpTopicsClick);
    connect(aboutAction, &QAction::triggered, this, &TForm_MainCtrl::aboutClick);
}

void TForm_MainCtrl::createMenus()
{
    QMenu *operate = menuBar()->addMenu(tr("操作(&C)"));
    operate->setObjectName(QStringLiteral("N_Operate"));
    // The menus and the tool bar share these action objects, so hiding one in applyRights removes
    // it from both.
    operate->addActions({actUserAdm, actCustAdm, actSendNote, actWantPay, actStat, actAging});
    operate->addSeparator();
    operate->addAction(actChangPwd);
    operate->addSeparator();
    operate->addAction(actFactInfo);

    viewMenu = menuBar()->addMenu(tr("视图(&S)"));
    viewMenu->setObjectName(QStringLiteral("N2"));
    viewMenu->addActions({tileHorizontalAction, tileVerticalAction, cascadeAction});
    viewMenu->addSeparator();
    viewMenu->addAction(statusBarItem);
    viewMenu->addAction(acResetLayout);
    viewMenu->addSeparator();
    // The list of open windows is rebuilt each time the view menu opens and is appended after its
    // last separator.
    connect(viewMenu, &QMenu::aboutToShow, this, &TForm_MainCtrl::updateWindowList);

    N_DataBaseMng = menuBar()->addMenu(tr("数据库(&J)"));
    N_DataBaseMng->setObjectName(QStringLiteral("N_DataBaseMng"));
    N_DataBaseMng->addActions({acReInitDB, acImportSample});
    N_DataBaseMng->addSeparator();
    N_DataBaseMng->addActions({acOutport, acImport, acRestoreBackup});

    QMenu *help = menuBar()->addMenu(tr("帮助(&H)"));
    help->setObjectName(QStringLiteral("N_Help"));
    help->addAction(helpTopicsAction);

    // About sits on the menu bar itself as an action, with no submenu.
    menuBar()->addAction(aboutAction);
}

void TForm_MainCtrl::createToolBar()
{
    toolBar = addToolBar(QString());
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(kToolImageSize, kToolImageSize));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The tool buttons are narrow: a language whose captions are long gives them short forms, and the
    // tip keeps the whole caption. The Chinese short forms are the captions themselves.
    for (const auto &[action, caption] : {std::pair{actUserAdm, tr("用户管理", "tool button")},
                                          std::pair{actCustAdm, tr("客户管理", "tool button")},
                                          std::pair{actSendNote, tr("送货单", "tool button")},
                                          std::pair{actWantPay, tr("请款单", "tool button")},
                                          std::pair{actAging, tr("账龄分析", "tool button")},
                                          std::pair{actChangPwd, tr("修改密码", "tool button")},
                                          std::pair{actFactInfo, tr("工厂信息", "tool button")},
                                          std::pair{acNextWindow, tr("下个窗口", "tool button")}}) {
        // Only the actions listed here get the "tool button" short caption and a tooltip; actStat
        // and the tiling actions keep the icon text set in createActions.
        action->setIconText(caption);
        action->setToolTip(action->text());
    }
    for (QAction *action : {actUserAdm, actCustAdm, actSendNote, actWantPay, actStat, actAging})
        addToolButton(action);
    toolBar->addSeparator();
    addToolButton(actChangPwd);
    addToolButton(actFactInfo);
    toolBar->addSeparator();
    for (QAction *action : {tileHorizontalAction, tileVerticalAction, cascadeAction})
        addToolButton(action);
    toolBar->addSeparator();
    addToolButton(acNextWindow);
}

void TForm_MainCtrl::addToolButton(QAction *action)
{
    toolBar->addAction(action);
    QWidget *button = toolBar->widgetForAction(action);
    // widgetForAction returns the button that addAction just made; its name becomes, for example,
    // "ToolButton_Action1".
    button->setObjectName(QStringLiteral("ToolButton_") + action->objectName());
    // A fixed size keeps every tool button the same however long its caption is.
    button->setFixedSize(kToolButtonSize);
}

void TForm_MainCtrl::setActionHandler(QAction *action, const std::function<void()> &handler)
{
    // Disconnecting every triggered connection to this window first means a second call for the
    // same action leaves exactly one handler.
    disconnect(action, &QAction::triggered, this, nullptr); // a new handler replaces the old one
    connect(action, &QAction::triggered, this, [this, handler] { Application::Guarded(this, handler); });
    // Recording the action lets applyRights show it; actions with no handler stay hidden.
    m_handled.insert(action);
    applyRights();
}

void TForm_MainCtrl::applyRights()
{
    const bool admin = m_user->Admin;
    // For a non-administrator, user management, factory information and statistics are hidden,
    // while customers, notes, payment requests, password change and aging stay visible if handled.
    const QSet<QAction *> adminOnly = {actUserAdm, actFactInfo, actStat};
    for (QAction *action :
         {actUserAdm, actCustAdm, actSendNote, actWantPay, actFactInfo, actChangPwd, actStat, actAging,
          acReInitDB, acImportSample, acOutport, acImport, acRestoreBackup})
        action->setVisible(m_handled.contains(action) && (admin || !adminOnly.contains(action)));
    // Hiding the database menu as a whole hides its commands from non-administrators, even though
    // applyRights marks those actions visible once they are handled.
    N_DataBaseMng->menuAction()->setVisible(admin);
}

void TForm_MainCtrl::bringToFront(QMdiSubWindow *window)
{
    // A sub-window whose content widget was hidden comes back with it shown before being
    // activated.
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
    // Settings and layouts are saved before the base class handles the event, which accepts it by
    // default.
    FormClose();
    QMainWindow::closeEvent(event);
}

QString TForm_MainCtrl::statusBarValueName() const
{
    // The setting is kept per user: the user "admin" reads and writes "adminStatusBarGreenLn1".
    return m_user->ObjID + QStringLiteral("StatusBarGreenLn1");
}

void TForm_MainCtrl::FormShow()
{
    // A failed Open has shown its box and leaves the ID from the environment.
    m_user->ObjID = m_environ.GetUser();
    // Open loads Admin and UserName, which applyRights, showGreeting and the backup check below
    // depend on.
    m_user->Open();

    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    greenStatusBar->setPanelText(1, m_user->ObjID);
    greenStatusBar->setPanelText(2, tr("登录时间：") + locale.toString(now.date(), QLocale::ShortFormat) +
                                        QLatin1Char(' ') + longTimeText(locale, now.time()));

    greenStatusBar->setBarVisible(m_appReg->ReadValue(statusBarValueName(), rvBoolean).toBool());
    // The check mark is taken from the bar's actual state rather than from the stored value.
    statusBarItem->setChecked(greenStatusBar->BarVisible());

    m_mdiArea->setBackground(kBackground);
    // This second pass uses the Admin flag that Open has just loaded.
    applyRights();
    showGreeting();
    if (m_user->Admin)
        dailyBackup();
}

void TForm_MainCtrl::dailyBackup()
{
    const BackupStore backups = BackupStore::fromSettings(*m_appReg);
    // At most one automatic backup a day: if the store already holds one dated today nothing is
    // written.
    if (backups.hasBackupOf(QDate::currentDate()))
        return;
    try {
        // The wait cursor lasts for the try block and is released by its destructor also when
        // write throws.
        const WaitCursor hourglass;
        DataExchange exchange(m_connection);
        exchange.setActingUser(m_user->ObjID);
        backups.write(exchange);
    } catch (const DbError &e) {
        MsgBox::warning(this, tr("今天的自动备份没有完成，系统将照常运行。\n%1").arg(e.message()),
                        Application::Title());
    }
}

void TForm_MainCtrl::showGreeting()
{
    const QString welcome = tr("您好！欢迎使用沐垣销售系统。");
    // With no user name the greeting is the bare welcome; otherwise the name and a comma come
    // first.
    const QString text = m_user->UserName.isEmpty() ? welcome : m_user->UserName + tr("，") + welcome;
    // 104 pixels below the top of the client area, which starts under the menu bar
    popMsgPanel->move(popMsgPanel->x(), menuBar()->geometry().bottom() + 1 + kPopMsgTop);
    popMsgPanel->PopMsg(text, kGreetingMs);
}

void TForm_MainCtrl::FormClose()
{
    // Ending through a termination request (re-initialising the database) keeps the stored choice.
    if (Application::TerminationRequested())
        return;
    Application::Guarded(this, [this] {
        m_appReg->WriteValue(statusBarValueName(), rvBoolean, greenStatusBar->BarVisible());
    });
    // the screens still open end with the program without being closed one by one
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (auto *screen = qobject_cast<TForm_Root *>(window->widget()))
            screen->saveLayout();
}

void TForm_MainCtrl::tile(Qt::Orientation orientation)
{
    // Minimised and hidden windows are left out and keep their place; only the others share the
    // area.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    const QRect area = m_mdiArea->viewport()->rect();
    const int count = windows.size();
    // Horizontal tiling gives every window the full width, one above the other; vertical tiling the
    // full height, side by side.
    for (int i = 0; i < count; ++i) {
        // A maximised or minimised window is made normal first so that setGeometry takes effect.
        windows[i]->showNormal();
        if (orientation == Qt::Horizontal) {
            // Edges are computed from i and i+1, so rounding never leaves a gap: a height of 100
            // over 3 windows gives tops 0, 33, 66 and heights 33, 33, 34. With no windows the loop
            // does not run and nothing is divided.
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
    // Deleting the previous items also removes them from the view menu, so the list never doubles
    // up.
    qDeleteAll(m_windowList);
    m_windowList.clear();
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        auto *item = viewMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == m_mdiArea->currentSubWindow());
        // The QPointer turns null if the window is closed after the menu was built, and the item
        // then does nothing.
        connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                bringToFront(window);
        });
        m_windowList.append(item);
    }
}

void TForm_MainCtrl::statusBarItemClick()
{
    // Only the visible state changes here; it is written to the settings when the window closes.
    greenStatusBar->setBarVisible(!greenStatusBar->BarVisible());
    statusBarItem->setChecked(greenStatusBar->BarVisible());
}

void TForm_MainCtrl::resetLayoutClick()
{
    // Stored layouts of this user are forgotten; open windows keep their current layout until
    // reopened, as the message says.
    ScreenLayout::forget(m_user->ObjID);
    MsgBox::information(this, tr("已恢复默认布局，窗口下次打开时生效。"), Application::Title());
}

void TForm_MainCtrl::helpTopicsClick()
{
    ShowHelpPage(QStringLiteral("html/index.htm"));
}

void TForm_MainCtrl::aboutClick()
{
    MsgBox::information(this,
                        tr("沐垣销售系统\n\n管理客户资料，开具送货单和请款单，按月统计销售。\n"
                           "数据可保存在本机，也可由多台电脑共用一台数据库服务器。"),
                        tr("关于销售系统"));
}

void TForm_MainCtrl::openScreens()
{
    setActionHandler(actUserAdm, [this] { openScreen(Form_UserAdm, m_connection); });
    // ShowAndRefresh runs on the screen openScreen returns, each time the action is triggered.
    setActionHandler(actCustAdm, [this] { openScreen(Form_CustAdm, m_connection)->ShowAndRefresh(); });
    setActionHandler(actSendNote, [this] {
        // The screens call back into printNote, printRequest and printStats, which do nothing
        // while no print entry has been set.
        openScreen(Form_SendNote, m_connection, [this](const QString &number) { printNote(number); });
    });
    setActionHandler(actWantPay, [this] {
        openScreen(Form_WantPay, m_connection, [this](const QStringList &numbers, const QString &author) {
            printRequest(numbers, author);
        });
    });
    setActionHandler(actFactInfo, [this] { openScreen(Form_FactInfo, m_connection); });
    setActionHandler(actChangPwd, [this] { openScreen(Form_ChangPwd, m_connection); });
    setActionHandler(actStat, [this] {
        openScreen(Form_Stat, m_connection, [this](qint32 year, qint32 month) { printStats(year, month); });
    });
    // open to everybody: a user who is not an administrator sees what his own notes are owed
    setActionHandler(actAging, [this] {
        openScreen(Form_Aging, m_connection, [this](const QString &userId, const QDate &asOf) {
            AgingPrint::preview(this, userId, asOf);
        });
    });
}

void TForm_MainCtrl::dataCommands()
{
    // True only when OK is pressed; Cancel or closing the box returns false and the command is
    // dropped.
    const auto warned = [this](const QString &text) {
        return MsgBox::show(this, text, tr("警告"), QMessageBox::Warning,
                            QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    // Each data command gets a fresh window from newDataWindow.
    setActionHandler(acOutport, [this] { newDataWindow()->ExportFile(); });
    setActionHandler(acRestoreBackup, [this] { restoreBackup(); });
    setActionHandler(acImport, [this, warned] {
        if (warned(tr("导入数据将覆盖系统中的现有数据，包括现有用户和密码资料。"
                      "因此你至少需要知道导入库中admin的密码，否则下次无法登录系统（除非重新初始化数据库）。"
                      "你确定要导入吗？")))
            newDataWindow()->ImportFile();
    });
    setActionHandler(acImportSample, [this, warned] {
        // The sample password is shown only when ImportSample reports success.
        if (warned(tr("警告！您需要导入实例数据吗？该操作将覆盖系统内现有的数据。")) &&
            newDataWindow()->ImportSample())
            MsgBox::show(this,
                         tr("注意！！！！实例数据中用户密码均为 %1 ！").arg(DataExchange::samplePassword()),
                         tr("警告"), QMessageBox::NoIcon);
    });
}

void TForm_MainCtrl::restoreBackup()
{
    const BackupStore backups = BackupStore::fromSettings(*m_appReg);
    RestoreBackupDialog dialog(backups.folder(), backups.list(), this);
    if (dialog.exec() == QDialog::Accepted)
        newDataWindow()->RestoreBackup(dialog.chosenFile());
}

TForm_DataMng *TForm_MainCtrl::newDataWindow()
{
    // every command has a window of its own; one that an error left on screen goes
    delete Form_DataMng;
    // Creating the new window after deleting the old one keeps at most one data window alive at
    // any time.
    Form_DataMng = new TForm_DataMng(m_connection);
    return Form_DataMng;
}

void TForm_MainCtrl::printNote(const QString &noteNumber)
{
    if (m_notePrintEntry)
        m_notePrintEntry(this, noteNumber.toUtf8().constData());
}

void TForm_MainCtrl::printRequest(const QStringList &numbers, const QString &author)
{
    // The pointers refer to the caller's objects and stay valid only for the duration of the call.
    if (m_requestPrintEntry)
        m_requestPrintEntry(this, &numbers, &author);
}

void TForm_MainCtrl::printStats(qint32 year, qint32 month)
{
    // Year and month are passed as 32-bit integers, just as the statistics screen hands them over.
    if (m_statsPrintEntry)
        m_statsPrintEntry(this, year, month);
}
