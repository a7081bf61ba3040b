/*
 * Lets the logged-in user change their password. The window shows the user ID read-only above
 * three masked edits: old password, new password and confirmation. Each masked edit is capped at
 * the users table's password width. The Modify click checks that the two new entries match and
 * pass the edits' checks, then gives the old password and the new one to the current user object.
 */
#include "TForm_ChangPwd.h"

#include "db/ColumnWidths.h"
#include "objects/TObj_User.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm_ChangPwd::TForm_ChangPwd(DbConnection &connection, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/Changpwd.htm"), parent)
{
    setObjectName(QStringLiteral("Form_ChangPwd"));
    setWindowTitle(tr("修改密码"));
    resize(419, 202);

    auto *panel = new QFrame(contentArea());
    panel->setObjectName(QStringLiteral("Panel1"));
    // The fixed panel sits top-left, and the stretch added below takes any extra height.
    panel->setFixedSize(393, 115);
    LabeledEdit_userID = new LabeledEdit(QStringLiteral("LabeledEdit_userID"), tr("用户名："), panel);
    LabeledEdit_userID->setReadOnly(true);
    LabeledEdit_userID->setFocusPolicy(Qt::ClickFocus);
    // The read-only ID field is painted with the window colour so it looks unlike the three
    // editable fields.
    QPalette grey = LabeledEdit_userID->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    LabeledEdit_userID->setPalette(grey);
    LabeledEdit_OldPwd = new LabeledEdit(QStringLiteral("LabeledEdit_OldPwd"), tr("旧密码："), panel);
    LabeledEdit_NewPwd = new LabeledEdit(QStringLiteral("LabeledEdit_NewPwd"), tr("新密码："), panel);
    LabeledEdit_NewPwdConfirm =
        new LabeledEdit(QStringLiteral("LabeledEdit_NewPwdConfirm"), tr("确认新密码："), panel);
    for (LabeledEdit *e : {LabeledEdit_OldPwd, LabeledEdit_NewPwd, LabeledEdit_NewPwdConfirm}) {
        e->setPasswordEcho();
        // All three edits share the cap, so a new password the column cannot hold cannot be typed.
        e->setMaxChars(ColumnWidths::users::password);
    }
    BitBtn_Modify = new QPushButton(tr("修改(&M)"), panel);
    BitBtn_Modify->setObjectName(QStringLiteral("BitBtn_Modify"));
    BitBtn_Cancel = new QPushButton(tr("取消(&C)"), panel);
    BitBtn_Cancel->setObjectName(QStringLiteral("BitBtn_Cancel"));

    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
    int row = 0;
    for (LabeledEdit *e :
         {LabeledEdit_userID, LabeledEdit_OldPwd, LabeledEdit_NewPwd, LabeledEdit_NewPwdConfirm}) {
        // Labels go in column 0, aligned right, and edits in column 1, one pair per row.
        grid->addWidget(e->label(), row, 0, Qt::AlignRight);
        grid->addWidget(e, row++, 1);
    }
    // The buttons sit in column 2, beside the first two rows.
    grid->addWidget(BitBtn_Modify, 0, 2);
    grid->addWidget(BitBtn_Cancel, 1, 2);
    auto *layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();

    connect(BitBtn_Modify, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_ChangPwd::BitBtn_ModifyClick));
    // Cancel closes the window without any checks.
    connect(BitBtn_Cancel, &QPushButton::clicked, this, &QWidget::close);

    // the user ID is shown, not typed: Tab passes it by
    KeyboardAccess::setTabOrderChain({LabeledEdit_userID, LabeledEdit_OldPwd, LabeledEdit_NewPwd,
                                      LabeledEdit_NewPwdConfirm, BitBtn_Modify, BitBtn_Cancel});
}

void TForm_ChangPwd::showEvent(QShowEvent *event)
{
    TForm_Root::showEvent(event);
    // The ID is read at each showing rather than once in the constructor, so it matches whoever is
    // logged in when the window appears.
    LabeledEdit_userID->setText(currentUser().ObjID);
    LabeledEdit_OldPwd->setFocus();
}

void TForm_ChangPwd::BitBtn_ModifyClick()
{
    // The match is checked first and compares the exact text, without trimming, so two empty
    // entries count as matching.
    if (LabeledEdit_NewPwd->text() != LabeledEdit_NewPwdConfirm->text()) {
        MsgBox::warning(this, tr("两次输入的新密码不一致"), tr("错误"));
        return;
    }
    // The confirmation edit needs no separate check, because it now equals the new password.
    if (!EditsAcceptable(this, {LabeledEdit_OldPwd, LabeledEdit_NewPwd}))
        return;
    TObj_User &user = currentUser();
    // The old password is stored on the shared current-user object. ChangePwd's result alone
    // decides which message appears.
    user.Password = LabeledEdit_OldPwd->text();
    if (user.ChangePwd(LabeledEdit_NewPwd->text()))
        MsgBox::information(this, tr("您的密码已修改！"), tr("提示"));
    else
        MsgBox::warning(this, tr("修改失败，请检查您的旧密码是否正确。"), tr("提示"));
}
