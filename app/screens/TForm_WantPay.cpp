/*
 * Builds the payment-request screen. A search finds the open notes of a customer, optionally of
 * one month, and lists their numbers on the left. The arrow buttons and double-clicks move numbers
 * between that list and the chosen list on the right. The generate button hands the chosen numbers
 * and the user's ID to the print callback. A number sits in only one of the two lists, a new
 * search empties both and drops any earlier choice, and either list can be saved as a spreadsheet
 * from its right-click menu.
 */
#include "TForm_WantPay.h"
#include "components/NamedButton.h"

#include "components/SheetExport.h"
#include "components/TLbedEditSchList.h"
#include "components/YearMonthBoxes.h"
#include "notes/OpenNotesQuery.h"
#include "objects/TObj_User.h"
#include "sheets/ModelSheet.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr QSize kDefaultSize(600, 440);

// A list of note numbers under its heading; its right-click menu saves it with the heading as its
// column's title.
QListWidget *numberList(const char *name, const QString &heading, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // Extended selection lets the move buttons take several numbers at once, picked with Shift or
    // Ctrl.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // wide enough for a whole note number beside the scroll bar
    const int numberWidth = list->fontMetrics().horizontalAdvance(QStringLiteral("00000000-000000"));
    // The width adds the sample number's text width, both frame edges, a fixed 12 pixels and the
    // scroll bar's width, so a number is not cut off when the scroll bar appears.
    list->setMinimumWidth(numberWidth + 2 * list->frameWidth() + 12 +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    SheetExport::addToContextMenu(list, heading, [list, heading](SheetWriter &sheet) {
        // Reads the list's model at export time, so the sheet holds the numbers as they are then,
        // in one text column titled by the heading.
        ModelSheet::write(sheet, heading, *list->model(),
                          {{0, SheetCellKind::Text, heading, Qt::DisplayRole}});
    });
    return list;
}

// The heading names its list, for screen readers too.
QLabel *heading(const QString &text, QWidget *list)
{
    // The label gets the list's parent, so it belongs to the same panel; the caller places it in
    // the layout.
    auto *label = new QLabel(text, list->parentWidget());
    list->setAccessibleName(text);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setMargin(2);
    return label;
}

// Appends the selected numbers of from (or all of them) to the end of to, in their order in from, and
// takes them out of from: a number is in one of the two lists only.
void moveNumbers(QListWidget *from, QListWidget *to, bool all)
{
    QStringList moved;
    // row moves on only past kept items, because takeItem shifts the next item into the same row.
    // From A, B, C with A and C selected: row 0 takes A, B slides to row 0 and is kept, row 1
    // takes C. moved is then A, C and from keeps B.
    for (int row = 0; row < from->count();) {
        if (all || from->item(row)->isSelected()) {
            // takeItem hands the item to the caller; the unique_ptr deletes it once its text is
            // copied.
            std::unique_ptr<QListWidgetItem> item(from->takeItem(row));
            moved.append(item->text());
        } else {
            ++row;
        }
    }
    // The numbers are appended after what to already holds, so later moves come after earlier
    // ones.
    to->addItems(moved);
}

QStringList numbersIn(const QListWidget *list)
{
    QStringList numbers;
    numbers.reserve(list->count());
    // Keeps the list's top-to-bottom order, the order the moved batches arrived in.
    for (int row = 0; row < list->count(); ++row)
        numbers.append(list->item(row)->text());
    return numbers;
}

} // namespace

TForm_WantPay::TForm_WantPay(DbConnection &connection, RequestPrinter printRequest, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/wantpay.htm"), parent), m_connection(connection),
      m_printRequest(std::move(printRequest))
{
    setObjectName(QStringLiteral("Form_WantPay"));
    setWindowTitle(tr("请款单"));

    QWidget *area = contentArea();
    QWidget *search = createSearchPanel(area);
    QWidget *moves = createMovePanel(area);
    QWidget *chosen = createChosenPanel(area);

    // The side panels keep to their edges; the move buttons stay midway between them.
    auto *layout = new QHBoxLayout(area);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addWidget(search);
    layout->addStretch(1);
    layout->addWidget(moves);
    layout->addStretch(1);
    layout->addWidget(chosen);

    // At least 600 by 440, or larger where the panels' minimum widths need more.
    resize(minimumSizeHint().expandedTo(kDefaultSize));

    connect(findButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_WantPay::BitBtn2Click));
    // moving touches no database: nothing to guard
    connect(chooseButton, &QPushButton::clicked, this,
            [this] { moveNumbers(ListBox_SendNotes, ListBox_WantPay, false); });
    connect(allChosenButton, &QPushButton::clicked, this,
            [this] { moveNumbers(ListBox_SendNotes, ListBox_WantPay, true); });
    connect(backButton, &QPushButton::clicked, this,
            [this] { moveNumbers(ListBox_WantPay, ListBox_SendNotes, false); });
    connect(allBackButton, &QPushButton::clicked, this,
            [this] { moveNumbers(ListBox_WantPay, ListBox_SendNotes, true); });
    // A double-click runs the button's click, so it moves the selected numbers just as the button
    // does.
    connect(ListBox_SendNotes, &QListWidget::itemDoubleClicked, chooseButton, &QPushButton::click);
    connect(ListBox_WantPay, &QListWidget::itemDoubleClicked, backButton, &QPushButton::click);
    connect(BitBtn_Generat, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_WantPay::BitBtn_GeneratClick));

    backButton->setAccessibleName(tr("移回选中的送货单"));
    allBackButton->setAccessibleName(tr("全部移回"));
    chooseButton->setAccessibleName(tr("选择选中的送货单"));
    allChosenButton->setAccessibleName(tr("全部选择"));
    KeyboardAccess::setTabOrderChain({LbedEditSchList_custID1, findButton, CheckBox_ChcDate,
                                      dateBoxes->year(), dateBoxes->month(), ListBox_SendNotes, backButton,
                                      allBackButton, chooseButton, allChosenButton, ListBox_WantPay,
                                      BitBtn_Generat});
    // the payment request is this screen's print-out
    KeyboardAccess::addButtonKey(this, QKeySequence::Print, {BitBtn_Generat});
}

TForm_WantPay::~TForm_WantPay() = default;

QWidget *TForm_WantPay::createSearchPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Search"));

    LbedEditSchList_custID1 =
        new TLbedEditSchList(QStringLiteral("LbedEditSchList_custID1"), tr("客户ID："), panel);
    // The customer lookup reads from the same connection the search uses.
    LbedEditSchList_custID1->lookUpCustomers(m_connection);
    // room for a whole customer ID at the smallest size
    LbedEditSchList_custID1->setMinimumWidth(
        LbedEditSchList_custID1->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
    findButton = namedButton("BitBtn2", tr("查  找(&F)"), panel);
    CheckBox_ChcDate = new QCheckBox(tr("日期筛选"), panel);
    CheckBox_ChcDate->setObjectName(QStringLiteral("CheckBox_ChcDate"));
    dateBoxes = new YearMonthBoxes(panel);
    const QString openNotes = tr("未结送货单");
    ListBox_SendNotes = numberList("ListBox_SendNotes", openNotes, panel);

    auto *customer = new QHBoxLayout;
    customer->addWidget(LbedEditSchList_custID1->label());
    customer->addWidget(LbedEditSchList_custID1, 1);
    customer->addWidget(findButton);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(customer);
    layout->addWidget(CheckBox_ChcDate);
    layout->addWidget(dateBoxes);
    // heading also gives the list the same text as its accessible name.
    layout->addWidget(heading(openNotes, ListBox_SendNotes));
    layout->addWidget(ListBox_SendNotes, 1);
    return panel;
}

QWidget *TForm_WantPay::createMovePanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Move"));
    backButton = namedButton("Button1", QStringLiteral("<"), panel);
    allBackButton = namedButton("Button2", QStringLiteral("<<"), panel);
    chooseButton = namedButton("Button3", QStringLiteral(">"), panel);
    allChosenButton = namedButton("Button4", QStringLiteral(">>"), panel);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretches above and below the buttons centre them vertically.
    layout->addStretch(1);
    for (QPushButton *button : {backButton, allBackButton, chooseButton, allChosenButton}) {
        // Every button gets the width of "<<" plus 28 pixels, so all four match whatever their
        // captions.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("<<")) + 28);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return panel;
}

QWidget *TForm_WantPay::createChosenPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Panel_Chosen"));
    const QString chosenNotes = tr("选择的送货单");
    ListBox_WantPay = numberList("ListBox_WantPay", chosenNotes, panel);
    BitBtn_Generat = namedButton("BitBtn_Generat", tr("生成请款单(&S)"), panel);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading(chosenNotes, ListBox_WantPay));
    layout->addWidget(ListBox_WantPay, 1);
    layout->addWidget(BitBtn_Generat, 0, Qt::AlignRight);
    return panel;
}

void TForm_WantPay::showEvent(QShowEvent *event)
{
    TForm_Root::showEvent(event);
    // Runs once; later shows keep the lists and the user's choices.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm_WantPay::FormShow()
{
    dateBoxes->showToday();
    // The customer lookup gets currentUser()'s ID as its filter value; BitBtn2Click uses the same
    // ID in its query.
    LbedEditSchList_custID1->SchFilterValue = currentUser().ObjID;
}

// The lists change only once the statement has run: a failing search leaves both as they were.
void TForm_WantPay::BitBtn2Click()
{
    OpenNotesQuery query;
    // The customer ID is passed on as typed in the box.
    query.custId = LbedEditSchList_custID1->text();
    query.userId = currentUser().ObjID;
    if (CheckBox_ChcDate->isChecked())
        query.yearMonth = std::pair{dateBoxes->year()->currentText(), dateBoxes->month()->currentText()};
    const QStringList numbers = query.numbers(m_connection);
    ListBox_SendNotes->clear();
    // The chosen list is cleared too, so numbers chosen from an earlier search never mix with the
    // new results.
    ListBox_WantPay->clear();
    ListBox_SendNotes->addItems(numbers);
}

void TForm_WantPay::BitBtn_GeneratClick()
{
    // An empty chosen list stops here without a question.
    if (ListBox_WantPay->count() == 0)
        return;
    if (!MsgBox::confirm(this, tr("你要按选择的送货单生成请款单吗？")))
        return;
    WaitCursor wait;
    if (m_printRequest)
        m_printRequest(numbersIn(ListBox_WantPay), currentUser().ObjID);
}
