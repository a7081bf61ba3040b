/*
 * Lists customers in a grid and edits the selected one in ten labeled fields. Selecting a row
 * loads the full customer into m_cust, which the add, modify and delete actions then reuse. Modify
 * and Delete are enabled only when that customer's userID is the current user's. Each action
 * validates where it needs to, asks for confirmation, copies the edits into m_cust where needed,
 * and calls the object. Afterwards it reloads the list, except when the object refused a change
 * because someone else had changed the row.
 */
#include "TForm_CustAdm.h"

#include "components/TDBGridAuto.h"
#include "db/ColumnWidths.h"
#include "db/IdMatch.h"
#include "objects/TObj_Cust.h"
#include "objects/TObj_User.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm_CustAdm::TForm_CustAdm(DbConnection &connection, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/custadm.htm"), parent), m_connection(connection),
      m_cust(std::make_unique<TObj_Cust>(connection))
{
    setObjectName(QStringLiteral("Form_CustAdm"));
    setWindowTitle(tr("客户管理"));
    QWidget *area = contentArea();

    custGrid = new TDBGridAuto(area);
    custGrid->setObjectName(QStringLiteral("DBGrid1"));
    custGrid->setMinimumSize(260, 150); // its three columns stay readable when the windows are arranged
    custGrid->setColumnTitle(QStringLiteral("CustID"), tr("客户ID"));
    custGrid->setColumnTitle(QStringLiteral("CustName"), tr("客户姓名"));
    custGrid->setColumnTitle(QStringLiteral("userID"), tr("用户ID"));

    const auto edit = [area](const char *name, const QString &label) {
        return new LabeledEdit(QString::fromLatin1(name), label, area);
    };
    LabeledEdit_custID = edit("LabeledEdit_custID", tr("客户ID："));
    LabeledEdit_custName = edit("LabeledEdit_custName", tr("客户名称："));
    LabeledEdit_Address = edit("LabeledEdit_Address", tr("地址："));
    LabeledEdit_phone = edit("LabeledEdit_phone", tr("电话："));
    LabeledEdit_fax = edit("LabeledEdit_fax", tr("传真："));
    LabeledEdit_email = edit("LabeledEdit_email", tr("E-mail："));
    LabeledEdit_post = edit("LabeledEdit_post", tr("邮编："));
    LabeledEdit_contactor = edit("LabeledEdit_contactor", tr("联系人："));
    LabeledEdit_www = edit("LabeledEdit_www", tr("网址："));
    LabeledEdit_memo = edit("LabeledEdit_memo", tr("备注："));
    namespace width = ColumnWidths::cust;
    // Each edit is capped at its column's width in the cust table, so typed text fits the stored
    // field.
    LabeledEdit_custID->setMaxChars(width::CustID);
    LabeledEdit_custName->setMaxChars(width::CustName);
    LabeledEdit_Address->setMaxChars(width::Address);
    LabeledEdit_phone->setMaxChars(width::phone);
    LabeledEdit_fax->setMaxChars(width::fax);
    LabeledEdit_email->setMaxChars(width::email);
    LabeledEdit_post->setMaxChars(width::postnumber);
    LabeledEdit_contactor->setMaxChars(width::contactor);
    LabeledEdit_www->setMaxChars(width::WWW);
    LabeledEdit_memo->setMaxChars(width::memo);

    const auto button = [area](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, area);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    addNewButton = button("BitBtn2", tr("新增(&N)"));
    BitBtn_Modify = button("BitBtn_Modify", tr("修改(&M)"));
    BitBtn_Del = button("BitBtn_Del", tr("删除(&D)"));
    BitBtn_Fresh = button("BitBtn_Fresh", tr("刷新(&F)"));
    Label_Count = new QLabel(area);
    Label_Count->setObjectName(QStringLiteral("Label_Count"));

    auto *edits = new QGridLayout;
    int row = 0;
    for (LabeledEdit *e :
         {LabeledEdit_custID, LabeledEdit_custName, LabeledEdit_Address, LabeledEdit_phone, LabeledEdit_fax,
          LabeledEdit_email, LabeledEdit_post, LabeledEdit_contactor, LabeledEdit_www, LabeledEdit_memo}) {
        edits->addWidget(e->label(), row, 0, Qt::AlignRight);
        edits->addWidget(e, row++, 1);
    }
    auto *actions = new QHBoxLayout;
    actions->addWidget(addNewButton);
    actions->addWidget(BitBtn_Modify);
    actions->addWidget(BitBtn_Del);
    // Below the edits come three layout rows: the action buttons, a stretching blank row, and the
    // count with the refresh button at the bottom.
    edits->addLayout(actions, row++, 0, 1, 2);
    edits->setRowStretch(row++, 1);
    auto *refresh = new QHBoxLayout;
    refresh->addStretch();
    refresh->addWidget(Label_Count);
    refresh->addWidget(BitBtn_Fresh);
    edits->addLayout(refresh, row, 0, 1, 2);
    edits->setColumnMinimumWidth(1, 200);

    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(custGrid, 1);
    layout->addLayout(edits);

    connect(BitBtn_Fresh, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CustAdm::BitBtn_FreshClick));
    connect(addNewButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CustAdm::addNewClick));
    connect(BitBtn_Modify, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CustAdm::BitBtn_ModifyClick));
    connect(BitBtn_Del, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_CustAdm::BitBtn_DelClick));
    // Every change of the grid's current row reloads the edits from the database.
    connect(custGrid, &TDBGridAuto::currentRowChanged, this, &TForm_CustAdm::ADOQuery1AfterScroll);

    custGrid->setAccessibleName(tr("客户列表"));
    KeyboardAccess::setTabOrderChain(
        {custGrid, LabeledEdit_custID, LabeledEdit_custName, LabeledEdit_Address, LabeledEdit_phone,
         LabeledEdit_fax, LabeledEdit_email, LabeledEdit_post, LabeledEdit_contactor, LabeledEdit_www,
         LabeledEdit_memo, addNewButton, BitBtn_Modify, BitBtn_Del, BitBtn_Fresh});

    // The owner rule is checked again where the customer is written, whatever ID stands in the edit.
    m_cust->ActingUser = currentUser().ObjID;
}

TForm_CustAdm::~TForm_CustAdm() = default;

void TForm_CustAdm::ShowAndRefresh()
{
    show();
    // Pending events are handled first, so the window is on screen before the query runs.
    QApplication::processEvents();
    // The guarded slot is built and called at once.
    Application::GuardedSlot(this, &TForm_CustAdm::BitBtn_FreshClick)();
}

void TForm_CustAdm::BitBtn_FreshClick()
{
    const TObj_User &user = currentUser();
    // an administrator sees every customer, anybody else the own ones: the ID is matched, never a pattern
    const QString ownRows =
        user.Admin ? QString()
                   : QStringLiteral(" where ") + IdMatch::condition(m_connection, QStringLiteral("userID"),
                                                                    QStringLiteral("userID"));
    // The administrator's query has no condition and no bound value. Anyone else gets one bound
    // value, userID, holding their own ID.
    custGrid->open(m_connection,
                   QStringLiteral("select CustID, CustName, userID from cust") + ownRows +
                       QStringLiteral(" order by CustID"),
                   user.Admin ? QVariantMap() : QVariantMap{{QStringLiteral("userID"), user.ObjID}});
    // The count shows the rows the grid now holds.
    Label_Count->setText(tr("找到%1条客户记录").arg(custGrid->rowCount()));
}

void TForm_CustAdm::ADOQuery1AfterScroll()
{
    m_cust->ObjID = custGrid->value(QStringLiteral("custID")).toString();
    // The record is read afresh by ID rather than taken from the grid, which has only three
    // columns.
    m_cust->Open();
    // An administrator sees every customer, but the buttons are enabled only for the ones they
    // own.
    const bool owned = m_cust->userID == currentUser().ObjID;
    BitBtn_Modify->setEnabled(owned);
    BitBtn_Del->setEnabled(owned);
    LabeledEdit_custID->setText(m_cust->ObjID);
    LabeledEdit_custName->setText(m_cust->CustName);
    LabeledEdit_Address->setText(m_cust->Address);
    LabeledEdit_phone->setText(m_cust->Phone);
    LabeledEdit_fax->setText(m_cust->Fax);
    LabeledEdit_email->setText(m_cust->EMail);
    LabeledEdit_post->setText(m_cust->PostNumber);
    LabeledEdit_contactor->setText(m_cust->Contactor);
    LabeledEdit_memo->setText(m_cust->Memo);
    LabeledEdit_www->setText(m_cust->WWW);
}

void TForm_CustAdm::fillObjectFromEdits()
{
    // fillObjectFromEdits leaves userID alone: Modify keeps the owner from the last Open, and
    // addNewClick sets it explicitly.
    m_cust->ObjID = LabeledEdit_custID->text();
    m_cust->CustName = LabeledEdit_custName->text();
    m_cust->Address = LabeledEdit_Address->text();
    m_cust->Phone = LabeledEdit_phone->text();
    m_cust->Fax = LabeledEdit_fax->text();
    m_cust->EMail = LabeledEdit_email->text();
    m_cust->PostNumber = LabeledEdit_post->text();
    m_cust->Contactor = LabeledEdit_contactor->text();
    m_cust->Memo = LabeledEdit_memo->text();
    m_cust->WWW = LabeledEdit_www->text();
}

bool TForm_CustAdm::editsAcceptable()
{
    return EditsAcceptable(this, {LabeledEdit_custID, LabeledEdit_custName, LabeledEdit_Address,
                                  LabeledEdit_phone, LabeledEdit_fax, LabeledEdit_email, LabeledEdit_post,
                                  LabeledEdit_contactor, LabeledEdit_www, LabeledEdit_memo});
}

void TForm_CustAdm::addNewClick()
{
    // A blank or all-space ID ends the add silently, before the field checks run.
    if (LabeledEdit_custID->text().trimmed().isEmpty() || !editsAcceptable())
        return;
    if (!MsgBox::confirm(this, tr("您要新增一个客户吗？")))
        return;
    fillObjectFromEdits();
    m_cust->userID = currentUser().ObjID;
    m_cust->AddNew();
    // The list is reloaded whatever AddNew did.
    BitBtn_FreshClick();
}

void TForm_CustAdm::BitBtn_ModifyClick()
{
    if (!editsAcceptable())
        return;
    if (!MsgBox::confirm(this, tr("您要修改客户资料吗？")))
        return;
    fillObjectFromEdits();
    // Refused because another user changed the customer: the edits keep what the user typed.
    if (!m_cust->Modify() && m_cust->refusedAsChanged())
        return;
    // Success, or a refusal for any other reason, reloads the list, which brings back the stored
    // values.
    BitBtn_FreshClick();
}

void TForm_CustAdm::BitBtn_DelClick()
{
    if (!MsgBox::confirm(this, tr("您要删除该客户吗？")))
        return;
    // Delete uses the ID now in the edit, not the grid's current row. The other fields go
    // unchecked.
    m_cust->ObjID = LabeledEdit_custID->text();
    if (!m_cust->Delete() && m_cust->refusedAsChanged())
        return;
    BitBtn_FreshClick();
}
