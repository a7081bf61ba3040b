/*
 * Builds the user-account screen: a grid of each account's ID, admin flag and name, beside edits
 * for one account and buttons to add, change, delete and refresh. Moving to a grid row opens that
 * account into the edits. Each change button first validates the edits and asks for confirmation,
 * then fills the account object from them and reloads the grid. The grid first loads on the
 * screen's first show, not at construction.
 */
#include "TForm_UserAdm.h"

#include "components/TDBGridAuto.h"
#include "db/ColumnWidths.h"
#include "objects/TObj_User.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TForm_UserAdm::TForm_UserAdm(DbConnection &connection, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/useradmin.htm"), parent), m_connection(connection)
{
    setObjectName(QStringLiteral("Form_UserAdm"));
    setWindowTitle(tr("用户管理"));
    QWidget *area = contentArea();

    userGrid = new TDBGridAuto(area);
    userGrid->setObjectName(QStringLiteral("DBGrid1"));
    userGrid->setMinimumSize(321, 150); // its three columns stay readable when the windows are arranged
    userGrid->setColumnTitle(QStringLiteral("userID"), tr("用户ID"));
    userGrid->setColumnTitle(QStringLiteral("admin"), tr("高级管理员"));
    userGrid->setColumnTitle(QStringLiteral("userName"), tr("用户名"));
    LabeledEdit_userID = new LabeledEdit(QStringLiteral("LabeledEdit_userID"), tr("用户ID："), area);
    LabeledEdit_userName = new LabeledEdit(QStringLiteral("LabeledEdit_userName"), tr("用户名称："), area);
    LabeledEdit_userPwd = new LabeledEdit(QStringLiteral("LabeledEdit_userPwd"), tr("密码："), area);
    LabeledEdit_userPwd->setPasswordEcho();
    // Each edit is capped at its column's width in the users table, so typed text fits the column.
    LabeledEdit_userID->setMaxChars(ColumnWidths::users::userID);
    LabeledEdit_userName->setMaxChars(ColumnWidths::users::userName);
    LabeledEdit_userPwd->setMaxChars(ColumnWidths::users::password);
    // The hint matches modifyClick, which hands an empty password on to leave the stored one
    // unchanged.
    LabeledEdit_userPwd->setPlaceholderText(tr("不修改请留空"));
    CheckBox_Admin = new QCheckBox(tr("高级管理员"), area);
    CheckBox_Admin->setObjectName(QStringLiteral("CheckBox_Admin"));
    const auto button = [area](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, area);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    addNewButton = button("BitBtn2", tr("新增(&N)"));
    modifyButton = button("BitBtn3", tr("修改(&M)"));
    deleteButton = button("BitBtn4", tr("删除(&D)"));
    BitBtn_Fresh = button("BitBtn_Fresh", tr("刷新(&F)"));

    auto *side = new QGridLayout;
    // The row counter places the three labelled edits in rows 0 to 2, the checkbox in row 3, the
    // add, change and delete buttons in rows 4 to 6, the stretch in row 7 and refresh in row 8, at
    // the bottom.
    int row = 0;
    for (LabeledEdit *e : {LabeledEdit_userID, LabeledEdit_userName, LabeledEdit_userPwd}) {
        side->addWidget(e->label(), row, 0, Qt::AlignRight);
        side->addWidget(e, row++, 1);
    }
    side->addWidget(CheckBox_Admin, row++, 1);
    for (QPushButton *b : {addNewButton, modifyButton, deleteButton})
        side->addWidget(b, row++, 1);
    side->setRowStretch(row++, 1);
    side->addWidget(BitBtn_Fresh, row, 1);
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(userGrid, 1);
    layout->addLayout(side);

    connect(BitBtn_Fresh, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_UserAdm::BitBtn_FreshClick));
    connect(addNewButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_UserAdm::addNewClick));
    connect(modifyButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_UserAdm::modifyClick));
    connect(deleteButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_UserAdm::deleteClick));
    // Not wrapped in GuardedSlot, unlike the buttons; each row change opens that account from the
    // database.
    connect(userGrid, &TDBGridAuto::currentRowChanged, this, &TForm_UserAdm::ADOQuery1AfterScroll);

    userGrid->setAccessibleName(tr("用户列表"));
    KeyboardAccess::setTabOrderChain({userGrid, LabeledEdit_userID, LabeledEdit_userName,
                                      LabeledEdit_userPwd, CheckBox_Admin, addNewButton, modifyButton,
                                      deleteButton, BitBtn_Fresh});
}

void TForm_UserAdm::showEvent(QShowEvent *event)
{
    TForm_Root::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The wrapper is called directly so that the first load goes through the same guard as the
    // refresh button.
    Application::GuardedSlot(this, &TForm_UserAdm::BitBtn_FreshClick)();
}

// The list never carries the password hashes.
void TForm_UserAdm::BitBtn_FreshClick()
{
    // The grid is reopened after each add, change and delete, so it stays in userID order.
    userGrid->open(m_connection,
                   QStringLiteral("select userID, admin, userName from users order by userID"));
}

void TForm_UserAdm::ADOQuery1AfterScroll()
{
    TObj_User &user = currentUser();
    // The account is looked up by the grid row's ID and opened, so the edits show the stored
    // values rather than the grid's.
    user.ObjID = userGrid->value(QStringLiteral("userID")).toString();
    user.Open();
    LabeledEdit_userID->setText(user.ObjID);
    LabeledEdit_userName->setText(user.UserName);
    LabeledEdit_userPwd->setText(user.Password);
    CheckBox_Admin->setChecked(user.Admin);
}

void TForm_UserAdm::addNewClick()
{
    // An ID of only spaces counts as empty and stops here without a message; EditsAcceptable then
    // checks all three edits.
    if (LabeledEdit_userID->text().trimmed().isEmpty() ||
        !EditsAcceptable(this, {LabeledEdit_userID, LabeledEdit_userName, LabeledEdit_userPwd}))
        return;
    if (!MsgBox::confirm(this, tr("您要新增一个用户吗？")))
        return;
    // Declining the admin question does not cancel the add: the account is then created as a
    // non-admin.
    if (CheckBox_Admin->isChecked() && !MsgBox::confirm(this, tr("你要让该用户成为管理员吗？")))
        CheckBox_Admin->setChecked(false);
    TObj_User &user = currentUser();
    // The ID is taken as typed, untrimmed, although the empty check above trims it.
    user.ObjID = LabeledEdit_userID->text();
    user.Password = LabeledEdit_userPwd->text();
    user.UserName = LabeledEdit_userName->text();
    user.Admin = CheckBox_Admin->isChecked();
    user.AddNew();
    // The grid is refreshed once AddNew returns, whatever its result.
    BitBtn_FreshClick();
}

void TForm_UserAdm::modifyClick()
{
    // The ID edit is not checked here because the ID comes from the grid row, not from that edit.
    if (!EditsAcceptable(this, {LabeledEdit_userName, LabeledEdit_userPwd}))
        return;
    if (!MsgBox::confirm(this, tr("您要修改用户资料吗？")))
        return;
    TObj_User &user = currentUser();
    // Changes the selected row's account; a different ID typed into the edit neither renames the
    // account nor redirects the change.
    user.ObjID = userGrid->value(QStringLiteral("userID")).toString();
    user.UserName = LabeledEdit_userName->text();
    user.Password = LabeledEdit_userPwd->text(); // empty: the password stays as it is
    user.Admin = CheckBox_Admin->isChecked();
    // Refused because another user changed the account: the edits keep what the user typed.
    if (!user.Modify() && user.refusedAsChanged())
        return;
    // Reached on success and on any failure that is not a refusal as changed, so the grid then
    // shows the stored state.
    BitBtn_FreshClick();
}

void TForm_UserAdm::deleteClick()
{
    const QString id = userGrid->value(QStringLiteral("userID")).toString();
    // The comparison ignores case: admin, Admin and ADMIN all stop here without a message.
    if (id.toUpper() == QLatin1String("ADMIN"))
        return;
    if (!MsgBox::confirm(this, tr("您要删除用户吗？")))
        return;
    TObj_User &user = currentUser();
    user.ObjID = id;
    // Same rule as modifyClick: only a refusal as changed skips the refresh.
    if (!user.Delete() && user.refusedAsChanged())
        return;
    BitBtn_FreshClick();
}
