/*
 * Builds the login dialog with user name and password edits and login, cancel and help buttons.
 * Login checks the entered ID and password through a user object on the given connection. On
 * success it records the user and the settings path in the environment and accepts; the fourth
 * refused attempt over the dialog's life rejects it instead. Execute runs the dialog modally and
 * reports whether a login succeeded.
 */
#include "TForm_Login.h"

#include "db/ColumnWidths.h"
#include "objects/TObj_User.h"
#include "settings/TAppReg.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"
#include "ui/ShowHelpPage.h"
#include "widgets/ToolImages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {
// With 4, the first three refusals each show a warning and the fourth closes the dialog with no
// message.
constexpr int kFailuresThatEndTheProgram = 4;
}

TForm_Login::TForm_Login(DbConnection &connection, QWidget *parent)
    : QDialog(parent), m_user(std::make_unique<TObj_User>(connection))
{
    setObjectName(QStringLiteral("Form_Login"));
    setWindowTitle(tr("沐垣销售系统登录"));
    // Because the hints are listed explicitly, the title bar gets only close, system menu and
    // minimise/maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    // Without automatic filling the Window colour set in the palette below would not be painted
    // behind the children.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(248, 246, 230));
    setPalette(background);

    auto *iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("Image1"));
    // the program's own picture, drawn once; a themed icon would cost its look-up at every start
    iconLabel->setPixmap(DrawToolImage(7).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    LabeledEdit_userID = new LabeledEdit(QStringLiteral("LabeledEdit_userID"), tr("用户名(&U)："), this);
    LabeledEdit_userPwd = new LabeledEdit(QStringLiteral("LabeledEdit_userPwd"), tr("密码(&P)："), this);
    LabeledEdit_userPwd->setPasswordEcho();
    // Both lengths come from the users table's column widths, so an entry can never be longer than
    // its column holds.
    LabeledEdit_userID->setMaxChars(ColumnWidths::users::userID);
    LabeledEdit_userPwd->setMaxChars(ColumnWidths::users::password);
    XP_Button_Login = new QPushButton(tr("登录"), this);
    XP_Button_Login->setObjectName(QStringLiteral("XP_Button_Login"));
    // As default button, Login is triggered by Enter in either edit; Cancel is kept from becoming
    // default when it takes focus.
    XP_Button_Login->setDefault(true);
    XP_Button_Cancle = new QPushButton(tr("取消"), this);
    XP_Button_Cancle->setObjectName(QStringLiteral("XP_Button_Cancle"));
    XP_Button_Cancle->setAutoDefault(false);
    FlatSpeedButton_Help = new QToolButton(this);
    FlatSpeedButton_Help->setObjectName(QStringLiteral("FlatSpeedButton_Help"));
    FlatSpeedButton_Help->setText(QStringLiteral("?"));
    FlatSpeedButton_Help->setAutoRaise(true);
    // The help button stays out of the Tab chain; since its text is only "?", it gets an
    // accessible name further down.
    FlatSpeedButton_Help->setFocusPolicy(Qt::NoFocus);

    auto *fields = new QGridLayout;
    fields->addWidget(LabeledEdit_userID->label(), 0, 0);
    fields->addWidget(LabeledEdit_userID, 0, 1);
    fields->addWidget(LabeledEdit_userPwd->label(), 1, 0);
    fields->addWidget(LabeledEdit_userPwd, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FlatSpeedButton_Help);
    buttons->addStretch();
    buttons->addWidget(XP_Button_Login);
    buttons->addWidget(XP_Button_Cancle);
    fields->addLayout(buttons, 2, 0, 1, 2);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(iconLabel);
    layout->addLayout(fields, 1);
    setMinimumWidth(360);

    FlatSpeedButton_Help->setAccessibleName(tr("帮助"));
    KeyboardAccess::setTabOrderChain(
        {LabeledEdit_userID, LabeledEdit_userPwd, XP_Button_Login, XP_Button_Cancle});
    KeyboardAccess::addCloseKey(this);

    connect(XP_Button_Login, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_Login::XP_Button_LoginClick));
    connect(XP_Button_Cancle, &QPushButton::clicked, this, &TForm_Login::XP_Button_CancleClick);
    connect(FlatSpeedButton_Help, &QToolButton::clicked, this, &TForm_Login::FlatSpeedButton_HelpClick);
}

TForm_Login::~TForm_Login() = default;

bool TForm_Login::Execute()
{
    return exec() == QDialog::Accepted;
}

void TForm_Login::XP_Button_LoginClick()
{
    // A blank or all-space ID returns with no message; otherwise both edits must pass
    // EditsAcceptable before any query runs.
    if (LabeledEdit_userID->text().trimmed().isEmpty() ||
        !EditsAcceptable(this, {LabeledEdit_userID, LabeledEdit_userPwd}))
        return;
    // The ID is taken untrimmed, so leading or trailing spaces reach CheckLogin as typed.
    m_user->ObjID = LabeledEdit_userID->text();
    m_user->Password = LabeledEdit_userPwd->text();
    if (m_user->CheckLogin()) {
        // The environment is filled before accept, so code that reads it after Execute returns
        // true sees the user who just logged in.
        m_environ.SetUser(LabeledEdit_userID->text());
        m_environ.SetAppReg(TAppReg::AppRegPath());
        accept();
        return;
    }
    // Pre-increment makes the check hit on the fourth refusal: counts 1 to 3 fall through to the
    // warning, count 4 rejects silently and Execute returns false as if cancelled.
    if (++m_failures == kFailuresThatEndTheProgram) {
        reject();
        return;
    }
    MsgBox::warning(this, tr("密码错误或不存在该用户"), tr("提示"));
}

void TForm_Login::XP_Button_CancleClick()
{
    // Rejecting makes Execute return false, the same result as running out of attempts.
    reject();
}

void TForm_Login::FlatSpeedButton_HelpClick()
{
    ShowHelpPage(QStringLiteral("html/login.htm"));
}
