/*
 * Shows a form of four length-limited edits for the factory's name, address, phone and fax, backed
 * by a TObj_FactoryInfo that the screen owns. Nothing is read from the database while the screen
 * is built. The first show opens the record and copies its four fields into the edits. The save
 * button checks the edits, copies them back into the object and has it write them. The four edits
 * appear in the same order in the grid, the tab chain, the acceptance check and both copies.
 */
#include "TForm_FactInfo.h"

#include "db/ColumnWidths.h"
#include "objects/TObj_FactoryInfo.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TForm_FactInfo::TForm_FactInfo(DbConnection &connection, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/factoryinfo.htm"), parent),
      m_info(std::make_unique<TObj_FactoryInfo>(connection))
{
    setObjectName(QStringLiteral("Form_FactInfo"));
    setWindowTitle(tr("工厂信息"));

    auto *panel = new QFrame(contentArea());
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    LabeledEdit_FactoryName =
        new LabeledEdit(QStringLiteral("LabeledEdit_FactoryName"), tr("工厂名称："), panel);
    LabeledEdit_Address = new LabeledEdit(QStringLiteral("LabeledEdit_Address"), tr("地址："), panel);
    LabeledEdit_Phone = new LabeledEdit(QStringLiteral("LabeledEdit_Phone"), tr("电话："), panel);
    LabeledEdit_Fax = new LabeledEdit(QStringLiteral("LabeledEdit_Fax"), tr("传真："), panel);
    // Each edit is limited to the width of the column its field is stored in, taken from
    // ColumnWidths rather than written here, so a change of column width needs no change to this
    // screen.
    LabeledEdit_FactoryName->setMaxChars(ColumnWidths::FactoryInfo::FactoryName);
    LabeledEdit_Address->setMaxChars(ColumnWidths::FactoryInfo::Address);
    LabeledEdit_Phone->setMaxChars(ColumnWidths::FactoryInfo::Phone);
    LabeledEdit_Fax->setMaxChars(ColumnWidths::FactoryInfo::Fax);
    saveButton = new QPushButton(tr("设  置(&S)"), panel);
    saveButton->setObjectName(QStringLiteral("BitBtn1"));

    auto *grid = new QGridLayout(panel);
    int row = 0;
    // The loop fills rows 0 to 3, with each label right-aligned in column 0 and its edit in column
    // 1. The save button placed at row 0, column 2 therefore sits beside the factory name.
    for (LabeledEdit *e :
         {LabeledEdit_FactoryName, LabeledEdit_Address, LabeledEdit_Phone, LabeledEdit_Fax}) {
        grid->addWidget(e->label(), row, 0, Qt::AlignRight);
        grid->addWidget(e, row++, 1);
    }
    grid->addWidget(saveButton, 0, 2);
    grid->setColumnMinimumWidth(1, 320);
    auto *layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    layout->addStretch();

    connect(saveButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_FactInfo::saveClick));

    // the fields first, then the button beside the first of them that saves them all
    KeyboardAccess::setTabOrderChain(
        {LabeledEdit_FactoryName, LabeledEdit_Address, LabeledEdit_Phone, LabeledEdit_Fax, saveButton});
}

TForm_FactInfo::~TForm_FactInfo() = default;

void TForm_FactInfo::showEvent(QShowEvent *event)
{
    TForm_Root::showEvent(event);
    // Later shows keep whatever the edits hold, typed or loaded, instead of reading the record
    // again and overwriting unsaved typing.
    if (m_loaded)
        return;
    m_loaded = true;
    m_info->Open();
    LabeledEdit_FactoryName->setText(m_info->FactoryName);
    LabeledEdit_Address->setText(m_info->Address);
    LabeledEdit_Phone->setText(m_info->Phone);
    LabeledEdit_Fax->setText(m_info->Fax);
}

void TForm_FactInfo::saveClick()
{
    // If EditsAcceptable refuses any edit, the save stops before any field of m_info is touched,
    // so the object keeps the values it last read or wrote.
    if (!EditsAcceptable(this,
                         {LabeledEdit_FactoryName, LabeledEdit_Address, LabeledEdit_Phone, LabeledEdit_Fax}))
        return;
    m_info->FactoryName = LabeledEdit_FactoryName->text();
    m_info->Address = LabeledEdit_Address->text();
    m_info->Phone = LabeledEdit_Phone->text();
    m_info->Fax = LabeledEdit_Fax->text();
    // The confirmation box appears only when Modify reports success; this method shows nothing of
    // its own otherwise.
    if (m_info->Modify())
        MsgBox::information(this, tr("修改完成"), tr("提示"));
}
