/*
 * Builds and drives the delivery-note screen. A foldable list panel searches notes and closes or
 * reopens them in bulk, and an editor finds one note by number, shows its header, lines and fees,
 * and adds, modifies, deletes, closes or prints it. The four record objects share the screen's
 * connection and acting user, and SendNoteWriter writes through the head, item and fee objects.
 * HeadObj's ObjID is the note the editor holds. Loading a note, whether from the list, by Enter,
 * after a delete or after closing, goes through BitBtn_FindClick, which also decides whether the
 * note buttons are on; every add or modify first passes acceptedContent.
 */
#include "TForm_SendNote.h"

#include "SendNoteEntry.h"
#include "components/EntryGrid.h"
#include "components/ReadOnlyRows.h"
#include "components/SheetExport.h"
#include "components/TLbedEditQry.h"
#include "components/TLbedEditSchList.h"
#include "components/YearMonthBoxes.h"
#include "db/ColumnWidths.h"
#include "notes/SendNoteClosing.h"
#include "notes/SendNoteListModel.h"
#include "notes/SendNoteWriter.h"
#include "objects/TObj_Cust.h"
#include "objects/TObj_SendNoteFee.h"
#include "objects/TObj_SendNoteHead.h"
#include "objects/TObj_SendNoteItem.h"
#include "objects/TObj_User.h"
#include "sheets/NoteListSheet.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/LabeledEdit.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"
#include "util/TextRules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kListPanelWidth = 249;
constexpr int kToggleStripWidth = 7;
constexpr int kToggleHeight = 108;

// Returns an editable box offering the given items. NoInsert keeps typed text out of the item list
// while it still stands as the current text, and start is shown whether or not it is one of the
// items.
QComboBox *dropDown(const char *name, const QStringList &items, const QString &start, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    box->setCurrentText(start);
    return box;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QRadioButton *radio(const char *name, const QString &caption, QWidget *parent)
{
    auto *r = new QRadioButton(caption, parent);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

QCheckBox *checkBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The label is created under the buddy's parent, so it belongs to the same widget as its box and
// can go in any layout of that widget.
QLabel *labelFor(QWidget *buddy, const QString &text)
{
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

// m_writer is built from *HeadObj, *ItemObj and *FeeObj. Members initialise in declaration order,
// so those three must stay declared before m_writer.
TForm_SendNote::TForm_SendNote(DbConnection &connection, NotePrinter printNote, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/SendNoteAdm.htm"), parent), m_connection(connection),
      m_printNote(std::move(printNote)), HeadObj(std::make_unique<TObj_SendNoteHead>(connection)),
      ItemObj(std::make_unique<TObj_SendNoteItem>(connection)),
      FeeObj(std::make_unique<TObj_SendNoteFee>(connection)),
      CustObj(std::make_unique<TObj_Cust>(connection)),
      m_writer(std::make_unique<SendNoteWriter>(connection, *HeadObj, *ItemObj, *FeeObj))
{
    setObjectName(QStringLiteral("Form_SendNote"));
    setWindowTitle(tr("送货单"));

    // Every write is checked against the logged-in user where it happens.
    const QString user = currentUser().ObjID;
    // ActingUser is set once, from the user who is current when the screen is built.
    for (TObj_Gene *object :
         std::initializer_list<TObj_Gene *>{HeadObj.get(), ItemObj.get(), FeeObj.get(), CustObj.get()})
        object->ActingUser = user;

    QWidget *area = contentArea();
    // The list panel must be created before the editor, because createEditor calls lookUpCustomers
    // on LbedEditSchList_custID1, which createListPanel makes.
    Panel1 = createListPanel(area);

    auto *Panel11 = new QWidget(area);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Panel11->setFixedWidth(kToggleStripWidth);
    listToggle = new QToolButton(Panel11);
    listToggle->setObjectName(QStringLiteral("FlatSpeedButton1"));
    listToggle->setAutoRaise(true);
    listToggle->setText(QStringLiteral("<"));
    listToggle->setFixedSize(kToggleStripWidth, kToggleHeight);
    // NoFocus keeps a click from taking focus. The TabFocus set further down replaces it, so the
    // toggle is reached by Tab but still not by a click.
    listToggle->setFocusPolicy(Qt::NoFocus);
    auto *strip = new QVBoxLayout(Panel11);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(listToggle, 0, Qt::AlignLeft | Qt::AlignVCenter);

    QWidget *Panel5 = createEditor(area);

    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Panel1);
    layout->addWidget(Panel11);
    layout->addWidget(Panel5, 1);

    LbedEditSchList_custID1->SchFilterValue = user;
    LbedEditSchList_custID2->SchFilterValue = user;
    // Modify, delete and close stay off until BitBtn_FindClick loads a note that the current user
    // owns.
    setNoteButtonsEnabled(false);
    // The window opens at least 960 by 560 pixels, and larger where the layouts' minimum size hint
    // asks for more.
    resize(minimumSizeHint().expandedTo(QSize(960, 560)));

    // The list panel's toggle is reachable by the keyboard too: the list opens folded away.
    listToggle->setFocusPolicy(Qt::TabFocus);
    listToggle->setAccessibleName(tr("显示或隐藏送货单列表"));
    LbedEditSchList_custID1->setAccessibleName(tr("客户ID"));
    ListView_Sdnt->setAccessibleName(tr("送货单列表"));
    StringGrid_Item->setAccessibleName(tr("货品明细"));
    StringGrid_Fee->setAccessibleName(tr("附加费用"));
    // The two chains share listToggle: it is last in the list panel's chain and first in the
    // editor's, so Tab runs from the list panel through the toggle into the editor.
    KeyboardAccess::setTabOrderChain({RadioButton_ChcAll, RadioButton_ChcCust, LbedEditSchList_custID1,
                                      goButton, CheckBox_ChcDate, dateBoxes->year(), dateBoxes->month(),
                                      CheckBox_ChcJieDan, RadioButton_ChcYiJieDan, openNotesRadio,
                                      ListView_Sdnt, bulkClosingButton, listToggle});
    KeyboardAccess::setTabOrderChain(
        {listToggle, LbedEditQry_SendNote, BitBtn_Find, LbedEditSchList_custID2, ComboBox_CountUnit,
         ComboBox_WeightUnit, ComboBox_HuoBi, StringGrid_Item, StringGrid_Fee, LabeledEdit_Sender,
         RadioButton_JiJiaUnitCount, RadioButton_JiJiaUnitWeight, LabeledEdit_Memo, BitBtn_AddNew,
         BitBtn_Modify, BitBtn_Del, printButton, BitBtn_JieDan});
    KeyboardAccess::addButtonKey(this, QKeySequence::Print, {printButton});
    // Enter on a listed note loads it, as a click does
    KeyboardAccess::addEnterKey(ListView_Sdnt, [this] {
        // The current index may be invalid when no row is current; ListView_SdntClick ignores an
        // invalid index.
        Application::Guarded(this, [this] { ListView_SdntClick(ListView_Sdnt->currentIndex()); });
    });
    // Find: the note-number edit, its number selected for typing another
    auto *findKey = new QShortcut(QKeySequence::Find, this);
    // With this context the key acts only while focus is inside this screen, so other open windows
    // do not trigger it.
    findKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(findKey, &QShortcut::activated, this, [this] {
        LbedEditQry_SendNote->setFocus(Qt::ShortcutFocusReason);
        LbedEditQry_SendNote->selectAll();
    });

    connect(listToggle, &QToolButton::clicked, this, &TForm_SendNote::FlatSpeedButton1Click);
    connect(goButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn2Click));
    connect(ListView_Sdnt, &QTableView::clicked, this, [this](const QModelIndex &index) {
        Application::Guarded(this, [this, index] { ListView_SdntClick(index); });
    });
    connect(bulkClosingButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn1Click));
    connect(BitBtn_Find, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn_FindClick));
    // textChanged fires on every keystroke and also on the setText made when a note is loaded. The
    // customer is therefore opened and the add button re-decided whatever changed the ID.
    connect(LbedEditSchList_custID2, &QLineEdit::textChanged, this,
            Application::GuardedSlot(this, &TForm_SendNote::LbedEditSchList_custID2Change));
    connect(BitBtn_AddNew, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn_AddNewClick));
    connect(BitBtn_Modify, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn_ModifyClick));
    connect(BitBtn_Del, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn_DelClick));
    connect(printButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn8Click));
    connect(BitBtn_JieDan, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_SendNote::BitBtn_JieDanClick));
}

TForm_SendNote::~TForm_SendNote() = default;

QWidget *TForm_SendNote::createListPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel1"));

    RadioButton_ChcAll = radio("RadioButton_ChcAll", tr("全部"), panel);
    RadioButton_ChcAll->setChecked(true);
    RadioButton_ChcCust = radio("RadioButton_ChcCust", tr("客户"), panel);
    LbedEditSchList_custID1 =
        new TLbedEditSchList(QStringLiteral("LbedEditSchList_custID1"), QString(), panel);
    LbedEditSchList_custID1->label()->hide();
    goButton = button("BitBtn2", tr("&GO"), panel);

    CheckBox_ChcDate = checkBox("CheckBox_ChcDate", tr("日期筛选"), panel);
    dateBoxes = new YearMonthBoxes(panel);

    CheckBox_ChcJieDan = checkBox("CheckBox_ChcJieDan", tr("结单筛选"), panel);
    RadioButton_ChcYiJieDan = radio("RadioButton_ChcYiJieDan", tr("已结单"), panel);
    openNotesRadio = radio("RadioButton4", tr("未已结单"), panel);
    // Open notes are the default choice, but the closed/open choice only enters the search while
    // CheckBox_ChcJieDan is ticked.
    openNotesRadio->setChecked(true);
    // the closed/open pair is a group of its own, apart from 全部/客户
    auto *closedPair = new QButtonGroup(panel);
    closedPair->addButton(RadioButton_ChcYiJieDan);
    closedPair->addButton(openNotesRadio);
    auto *whosePair = new QButtonGroup(panel);
    whosePair->addButton(RadioButton_ChcAll);
    whosePair->addButton(RadioButton_ChcCust);

    m_list = new SendNoteListModel(panel);
    ListView_Sdnt = new QTableView(panel);
    ListView_Sdnt->setObjectName(QStringLiteral("ListView_Sdnt"));
    ListView_Sdnt->setModel(m_list);
    ListView_Sdnt->setShowGrid(true);
    setUpReadOnlyRows(ListView_Sdnt);
    SheetExport::addToContextMenu(ListView_Sdnt, tr("送货单"),
                                  [this](SheetWriter &sheet) { NoteListSheet::write(sheet, *m_list); });
    // A whole note number beside its check box stays readable, and the panel widens for it where the
    // font needs more than its usual width; a long customer name shows whole as a tip.
    const int checkWidth = ListView_Sdnt->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 32;
    const int numberWidth = qMax(
        100, ListView_Sdnt->fontMetrics().horizontalAdvance(QStringLiteral("00000000-000000")) + checkWidth);
    ListView_Sdnt->setColumnWidth(0, numberWidth);
    ListView_Sdnt->setColumnWidth(1, 136);
    ListView_Sdnt->horizontalHeader()->setStretchLastSection(true);
    // Continuing the example with a 1-pixel frame and a 16-pixel scroll bar: listWidth = 138 + 136
    // + 2 + 16 = 292, so the panel is max(249, 296) = 296 wide. The 136 must stay equal to column
    // 1's width set above.
    const int listWidth = numberWidth + 136 + 2 * ListView_Sdnt->frameWidth() +
                          ListView_Sdnt->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    panel->setFixedWidth(qMax(kListPanelWidth, listWidth + 4));

    Label_SchCount = new QLabel(panel);
    Label_SchCount->setObjectName(QStringLiteral("Label_SchCount"));
    bulkClosingButton = button("BitBtn1", tr("结  单(&O)"), panel);

    auto *grid = new QGridLayout(panel);
    // The right margin is zero so the panel meets the toggle strip placed next to it.
    grid->setContentsMargins(4, 4, 0, 4);
    grid->addWidget(RadioButton_ChcAll, 0, 0);
    grid->addWidget(RadioButton_ChcCust, 0, 1);
    grid->addWidget(LbedEditSchList_custID1, 1, 0, 1, 3);
    grid->addWidget(goButton, 1, 3);
    grid->addWidget(CheckBox_ChcDate, 2, 0, 1, 4);
    grid->addWidget(dateBoxes, 3, 0, 1, 4);
    grid->addWidget(CheckBox_ChcJieDan, 4, 0, 1, 4);
    grid->addWidget(RadioButton_ChcYiJieDan, 5, 0, 1, 2);
    grid->addWidget(openNotesRadio, 5, 2, 1, 2);
    grid->addWidget(ListView_Sdnt, 6, 0, 1, 4);
    grid->setRowStretch(6, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label_SchCount, 1);
    bottom->addWidget(bulkClosingButton);
    grid->addLayout(bottom, 7, 0, 1, 4);
    return panel;
}

QWidget *TForm_SendNote::createEditor(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel5"));

    LbedEditQry_SendNote = new TLbedEditQry(QStringLiteral("LbedEditQry_SendNote"), tr("送货单号："), panel);
    // The query edit reads through this screen's connection by address; m_connection is a
    // reference that lasts as long as the screen.
    LbedEditQry_SendNote->ADOCn = &m_connection;
    LbedEditQry_SendNote->SchField = QStringLiteral("送货单号");
    LbedEditQry_SendNote->SchTable = QStringLiteral("VIEW_SendNoteHead_SuperQuery");
    BitBtn_Find = button("BitBtn_Find", tr("找  吧(&F)"), panel);

    namespace widths = ColumnWidths::SendNoteHeads;
    LbedEditSchList_custID2 =
        new TLbedEditSchList(QStringLiteral("LbedEditSchList_custID2"), tr("客户ID："), panel);
    LbedEditSchList_custID2->setMaxChars(widths::CustID);
    LbedEditSchList_custID2->setMinimumWidth(
        LbedEditSchList_custID2->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
    // Both lookups exist at this point: custID1 comes from createListPanel, which the constructor
    // runs first.
    for (TLbedEditSchList *lookup : {LbedEditSchList_custID1, LbedEditSchList_custID2})
        lookup->lookUpCustomers(m_connection);
    // Units and currencies are the notes' own data, shared by every user and printed on the documents:
    // the suggestions stay the same in any interface language.
    ComboBox_CountUnit = dropDown("ComboBox_CountUnit", {QStringLiteral("个")}, QStringLiteral("个"), panel);
    ComboBox_WeightUnit = dropDown("ComboBox_WeightUnit",
                                   {QStringLiteral("磅"), QStringLiteral("公斤"), QStringLiteral("千克")},
                                   QStringLiteral("公斤"), panel);
    ComboBox_HuoBi = dropDown(
        "ComboBox_HuoBi",
        {QStringLiteral("人民币"), QStringLiteral("港币"), QStringLiteral("美元"), QStringLiteral("台币")},
        QStringLiteral("人民币"), panel);

    StringGrid_Item = new EntryGrid(QStringLiteral("StringGrid_Item"), 5, panel);
    StringGrid_Item->setColumns({tr("订单号码"), tr("货品名称"), tr("规格"), tr("数量"), tr("重量"),
                                 tr("单价"), tr("件数"), tr("备注")},
                                {98, 96, 127, 60, 59, 48, 64, 84});
    StringGrid_Item->setMinimumSize(StringGrid_Item->sizeHint()); // every column and entry row in sight
    StringGrid_Fee = new EntryGrid(QStringLiteral("StringGrid_Fee"), 3, panel);
    StringGrid_Fee->setColumns({tr("附加费用说明"), tr("金额")}, {363, 112});
    // The fee grid's height is fixed at its hint, so any extra height goes to the item grid, which
    // takes stretch 1 in the layout below.
    StringGrid_Fee->setFixedHeight(StringGrid_Fee->sizeHint().height());

    LabeledEdit_Sender = new LabeledEdit(QStringLiteral("LabeledEdit_Sender"), tr("送货人："), panel);
    LabeledEdit_Sender->setMaxChars(widths::Sendor);
    auto *pricing = new QGroupBox(tr("计价方式："), panel);
    RadioButton_JiJiaUnitCount = radio("RadioButton_JiJiaUnitCount", tr("数量"), pricing);
    RadioButton_JiJiaUnitCount->setChecked(true);
    RadioButton_JiJiaUnitWeight = radio("RadioButton_JiJiaUnitWeight", tr("重量"), pricing);
    auto *pricingLayout = new QHBoxLayout(pricing);
    pricingLayout->addWidget(RadioButton_JiJiaUnitCount);
    pricingLayout->addWidget(RadioButton_JiJiaUnitWeight);
    LabeledEdit_Memo = new LabeledEdit(QStringLiteral("LabeledEdit_Memo"), tr("备    注："), panel);
    LabeledEdit_Memo->setMaxChars(widths::Memo);

    BitBtn_AddNew = button("BitBtn_AddNew", tr("新增(&N)"), panel);
    BitBtn_Modify = button("BitBtn_Modify", tr("修改(&M)"), panel);
    BitBtn_Del = button("BitBtn_Del", tr("删除(&D)"), panel);
    printButton = button("BitBtn8", tr("打印(&P)"), panel);
    BitBtn_JieDan = button("BitBtn_JieDan", tr("结单(&J)"), panel);

    auto *find = new QHBoxLayout;
    find->addWidget(LbedEditQry_SendNote->label());
    find->addWidget(LbedEditQry_SendNote);
    find->addSpacing(26); // room for the query button that shows beside the edit
    find->addWidget(BitBtn_Find);
    find->addStretch();

    auto *header = new QHBoxLayout;
    header->addWidget(LbedEditSchList_custID2->label());
    header->addWidget(LbedEditSchList_custID2, 1);
    // The chained conditional picks each box's caption. A box added to this list also needs its
    // own branch there, or it gets the currency caption.
    for (QComboBox *box : {ComboBox_CountUnit, ComboBox_WeightUnit, ComboBox_HuoBi}) {
        header->addSpacing(8);
        header->addWidget(labelFor(box, box == ComboBox_CountUnit    ? tr("数量单位：")
                                        : box == ComboBox_WeightUnit ? tr("重量单位：")
                                                                     : tr("货币：")));
        header->addWidget(box, 1);
    }

    auto *details = new QGridLayout;
    details->addWidget(LabeledEdit_Sender->label(), 0, 0);
    details->addWidget(LabeledEdit_Sender, 0, 1);
    // The pricing group spans rows 0 and 1 in column 2, beside both the sender and the memo.
    details->addWidget(pricing, 0, 2, 2, 1);
    details->addWidget(LabeledEdit_Memo->label(), 1, 0);
    details->addWidget(LabeledEdit_Memo, 1, 1);
    details->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn_AddNew);
    buttons->addWidget(BitBtn_Modify);
    buttons->addWidget(BitBtn_Del);
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(BitBtn_JieDan);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 4, 4, 4);
    layout->addLayout(find);
    layout->addLayout(header);
    layout->addWidget(StringGrid_Item, 1);
    layout->addWidget(StringGrid_Fee);
    layout->addLayout(details);
    layout->addLayout(buttons);
    return panel;
}

// Returns the number BitBtn_FindClick last put into HeadObj. That number is set before the open,
// so it stays even when the open failed; a successful delete clears it.
QString TForm_SendNote::loadedNote() const
{
    return HeadObj->ObjID;
}

void TForm_SendNote::showEvent(QShowEvent *event)
{
    TForm_Root::showEvent(event);
    // FormShow runs on the first show only, so hiding and showing the screen again neither refolds
    // the list nor resets the date boxes.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm_SendNote::FormShow()
{
    dateBoxes->showToday();
    // Panel1 has not been hidden explicitly yet, so this call hides it and sets the toggle to '>'.
    FlatSpeedButton1Click(); // the screen opens with the list folded away
    LbedEditQry_SendNote->setFocus();
}

// Only the owner of a customer writes notes for it.
void TForm_SendNote::LbedEditSchList_custID2Change()
{
    // The typed ID is opened as a customer on each change, and the add button follows the result
    // at once.
    CustObj->ObjID = LbedEditSchList_custID2->text();
    CustObj->Open();
    BitBtn_AddNew->setEnabled(CustObj->userID == currentUser().ObjID);
}

bool TForm_SendNote::headerComplete() const
{
    // The customer ID, both units, the currency and the sender must each hold something other than
    // blanks; the memo may stay empty. For example, a sender of three spaces trims to empty and
    // fails the check.
    for (const QString &text :
         {LbedEditSchList_custID2->text(), ComboBox_CountUnit->currentText(),
          ComboBox_WeightUnit->currentText(), ComboBox_HuoBi->currentText(), LabeledEdit_Sender->text()})
        if (text.trimmed().isEmpty())
            return false;
    return true;
}

bool TForm_SendNote::CheckGridNumbers(const SendNoteEntry &entry)
{
    if (entry.numbersConvert())
        return true;
    MsgBox::warning(this, tr("输入不合法，请检查输入的数字是否正确！"), tr("提示"));
    return false;
}

// The header's texts and the entry's cells as they will be written: the first field that does not fit
// its column is named, and nothing is written.
bool TForm_SendNote::inputFits(const SendNoteEntry &entry)
{
    namespace widths = ColumnWidths::SendNoteHeads;
    // Drops the caption's last character, the colon, so '货币：' names its field '货币' in the message.
    const auto fieldName = [](const QString &caption) -> QString { return caption.chopped(1); };
    struct Field
    {
        QString name;
        QString text;
        int width;
    };
    const Field fields[] = {
        {LbedEditSchList_custID2->fieldName(), LbedEditSchList_custID2->text(), widths::CustID},
        {fieldName(tr("数量单位：")), ComboBox_CountUnit->currentText(), widths::CountUnit},
        {fieldName(tr("重量单位：")), ComboBox_WeightUnit->currentText(), widths::WeightUnit},
        {fieldName(tr("货币：")), ComboBox_HuoBi->currentText(), widths::HuoBi},
        {LabeledEdit_Sender->fieldName(), LabeledEdit_Sender->text(), widths::Sendor},
        {LabeledEdit_Memo->fieldName(), LabeledEdit_Memo->text(), widths::Memo}};
    QString message;
    // Fields are checked in the array's order, and the first message ends the loop, so only one
    // problem is shown even when several fields overflow. The entry's own check runs only when the
    // header passed.
    for (const Field &field : fields) {
        message = TextRules::problemMessage(field.name, field.text, field.width);
        if (!message.isEmpty())
            break;
    }
    if (message.isEmpty())
        message = entry.problem();
    if (message.isEmpty())
        return true;
    MsgBox::warning(this, message, tr("提示"));
    return false;
}

// The note as typed, once it is complete, its numbers are numbers, everything fits and the user has
// answered the question with OK; nothing otherwise.
std::optional<SendNoteContent> TForm_SendNote::acceptedContent(const QString &question)
{
    // a cell still being typed counts
    StringGrid_Item->commitTypedCell();
    StringGrid_Fee->commitTypedCell();
    // Because of this order, an incomplete header stops before the grids are parsed, and the
    // question is asked only about a note that passed every check.
    if (!headerComplete()) {
        MsgBox::warning(this, tr("数据不完整！"), tr("提示"));
        return std::nullopt;
    }
    const SendNoteEntry entry(StringGrid_Item->cells(), StringGrid_Fee->cells());
    if (!CheckGridNumbers(entry) || !inputFits(entry) || !MsgBox::confirm(this, question))
        return std::nullopt;
    return entry.content();
}

void TForm_SendNote::fillHeadObject()
{
    // Called only after acceptedContent has succeeded, so a rejected or cancelled write leaves
    // HeadObj as it was loaded. UserID becomes the current user on every add and modify.
    HeadObj->CountUnit = ComboBox_CountUnit->currentText();
    HeadObj->WeightUnit = ComboBox_WeightUnit->currentText();
    HeadObj->HuoBi = ComboBox_HuoBi->currentText();
    HeadObj->Sendor = LabeledEdit_Sender->text();
    HeadObj->Memo = LabeledEdit_Memo->text();
    HeadObj->CustID = LbedEditSchList_custID2->text();
    // the pricing basis is stored and read by the documents and statements in this form, whatever the
    // interface language
    HeadObj->JiJiaUnit =
        RadioButton_JiJiaUnitCount->isChecked() ? QStringLiteral("数量") : QStringLiteral("重量");
    HeadObj->UserID = currentUser().ObjID;
}

void TForm_SendNote::BitBtn_AddNewClick()
{
    const std::optional<SendNoteContent> content = acceptedContent(tr("您需要添加一个新送货单吗？"));
    // A rejected or cancelled entry returns here before anything in HeadObj changes.
    if (!content)
        return;
    fillHeadObject();
    if (m_writer->addNew(*content))
        HeadObj->HuoKuanYiShou = false; // a new note is open; a later modify keeps it so
}

void TForm_SendNote::BitBtn_ModifyClick()
{
    // The question names HeadObj's ObjID, the number of the note last found.
    const std::optional<SendNoteContent> content =
        acceptedContent(tr("您需要修改单号为：") + HeadObj->ObjID + tr("送货单吗？"));
    if (!content)
        return;
    fillHeadObject();
    m_writer->modify(*content);
}

void TForm_SendNote::BitBtn_DelClick()
{
    if (!MsgBox::confirm(this, tr("您要删除单号为：") + HeadObj->ObjID + tr("的送货单吗？")))
        return;
    if (m_writer->remove()) {
        // The editor no longer holds a note, unless the find edit names one that Find loads now.
        HeadObj->ObjID.clear();
        setNoteButtonsEnabled(false);
    }
    // Find runs whether or not the remove succeeded. With a blank find edit it does nothing;
    // otherwise it reloads the typed number and re-decides the buttons.
    BitBtn_FindClick();
}

void TForm_SendNote::BitBtn2Click()
{
    WaitCursor wait;
    SendNoteFilter filter;
    // allUsers is set for an admin. Each criterion below is filled only when its control is
    // chosen, so an unchosen one keeps its default in the filter.
    filter.userId = currentUser().ObjID;
    filter.allUsers = currentUser().Admin;
    if (RadioButton_ChcCust->isChecked())
        filter.custId = LbedEditSchList_custID1->text();
    if (CheckBox_ChcDate->isChecked())
        filter.yearMonth = std::pair{dateBoxes->year()->currentText(), dateBoxes->month()->currentText()};
    if (CheckBox_ChcJieDan->isChecked())
        filter.closed = RadioButton_ChcYiJieDan->isChecked();
    m_list->search(m_connection, filter);
    Label_SchCount->setText(tr("共找到%1条记录  ").arg(m_list->rowCount()));
}

void TForm_SendNote::ListView_SdntClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The note number goes through the find edit, so a list click and Find load a note the same
    // way, and the edit shows what is loaded.
    LbedEditQry_SendNote->setText(m_list->number(index.row()));
    BitBtn_FindClick();
}

void TForm_SendNote::setNoteButtonsEnabled(bool enabled)
{
    BitBtn_Modify->setEnabled(enabled);
    BitBtn_Del->setEnabled(enabled);
    BitBtn_JieDan->setEnabled(enabled);
}

void TForm_SendNote::BitBtn_FindClick()
{
    if (LbedEditQry_SendNote->text().trimmed().isEmpty())
        return;
    WaitCursor wait;
    // ObjID is set before Open, so it holds the typed number even when the open fails; the button
    // test and the content load below both use that number.
    HeadObj->ObjID = LbedEditQry_SendNote->text();
    const bool opened = HeadObj->Open();
    if (opened) {
        LbedEditSchList_custID2->setText(HeadObj->CustID);
        ComboBox_CountUnit->setCurrentText(HeadObj->CountUnit);
        ComboBox_WeightUnit->setCurrentText(HeadObj->WeightUnit);
        ComboBox_HuoBi->setCurrentText(HeadObj->HuoBi);
        LabeledEdit_Sender->setText(HeadObj->Sendor);
        // Any stored value other than '数量' selects weight pricing.
        if (HeadObj->JiJiaUnit == QStringLiteral("数量"))
            RadioButton_JiJiaUnitCount->setChecked(true);
        else
            RadioButton_JiJiaUnitWeight->setChecked(true);
        LabeledEdit_Memo->setText(HeadObj->Memo);
        // The caption records the note's closed state, and it is what BitBtn_JieDanClick reads to
        // pick which way to switch.
        BitBtn_JieDan->setText(HeadObj->HuoKuanYiShou ? tr("取消结单(&Q)") : tr("结单(&J)"));
    }
    // A header that failed to load leaves the previous note's fields in the object: nothing may be
    // written from them under the typed number.
    setNoteButtonsEnabled(opened && !HeadObj->ObjID.isEmpty() && HeadObj->UserID == currentUser().ObjID);
    // what the header object read with the header is what a later write compares with
    showContent(opened ? HeadObj->loadedContent() : SendNoteContent::load(m_connection, HeadObj->ObjID));
}

// Every stored line and fee is shown, also those of a note with more rows than the grids usually
// have, so that a modify writes them all back.
void TForm_SendNote::showContent(const SendNoteContent &content)
{
    // One locale object from SendNoteEntry formats every number of the lines and the fees.
    const QLocale numbers = SendNoteEntry::numberLocale();
    QList<QStringList> lines;
    // Each row's eight cells follow the item grid's columns in the same order.
    for (const SendNoteLine &line : content.lines)
        lines.append({line.OrderNum, line.HuoPinName, line.GuiGe,
                      SendNoteEntry::numberText(line.Count, numbers),
                      SendNoteEntry::numberText(line.Weight, numbers),
                      SendNoteEntry::numberText(line.DanJia, numbers),
                      SendNoteEntry::numberText(line.JianShu, numbers), line.Memo});
    StringGrid_Item->setCells(lines);
    QList<QStringList> charges;
    for (const SendNoteCharge &charge : content.charges)
        charges.append({charge.FeeMemo, SendNoteEntry::numberText(charge.JinE, numbers)});
    StringGrid_Fee->setCells(charges);
}

void TForm_SendNote::BitBtn_JieDanClick()
{
    // The direction comes from the caption: '结单(&J)' means the loaded note is open, so it is
    // closed now, and any other caption reopens it. Find then reloads the note, and the caption is
    // set again from the stored flag.
    HeadObj->SetJieDan(BitBtn_JieDan->text() == tr("结单(&J)"));
    BitBtn_FindClick();
}

void TForm_SendNote::BitBtn1Click()
{
    // An empty list does nothing, and does not even ask the question.
    if (m_list->rowCount() == 0)
        return;
    if (!MsgBox::confirm(this, tr("您要作结单处理吗？打钩将被结单，没有打钩的将被取消结单。")))
        return;
    WaitCursor wait;
    QList<SendNoteClosing::Mark> marks;
    marks.reserve(m_list->rowCount());
    // Every listed row is sent with its tick, ticked or not, so the question's rule applies to all
    // rows, including those the user never touched.
    for (int row = 0; row < m_list->rowCount(); ++row)
        marks.append({m_list->number(row), m_list->isChecked(row)});
    SendNoteClosing::apply(m_connection, currentUser().ObjID, marks);
}

void TForm_SendNote::FlatSpeedButton1Click()
{
    // isHidden is true only after an explicit hide, so each call flips the panel. The toggle shows
    // '>' while the list is hidden and '<' while it shows.
    Panel1->setVisible(Panel1->isHidden());
    listToggle->setText(Panel1->isHidden() ? QStringLiteral(">") : QStringLiteral("<"));
}

void TForm_SendNote::BitBtn8Click()
{
    WaitCursor wait;
    // Prints only when a note number is held and a printer callback was passed in; the callback
    // receives just the number.
    if (!HeadObj->ObjID.isEmpty() && m_printNote)
        m_printNote(HeadObj->ObjID);
}
