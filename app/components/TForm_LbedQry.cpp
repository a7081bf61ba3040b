/*
 * Builds the query-builder dialog: a row of inputs (attribute, comparison, value) above a vertical
 * splitter holding the condition list and the result grid. The attribute list is filled on its
 * first drop-down: a probe statement is opened in the result grid, and the grid's record is handed
 * to m_conditions, which then supplies the column names. A search passes every condition row to
 * m_conditions, which builds a statement that is opened in the same grid and replaces what it
 * showed. A double click or Enter on a result row copies its KeyField into ResultKey and accepts
 * the dialog. connection() throws DbError until setConnection has been called.
 */
#include "TForm_LbedQry.h"

#include "TDBGridAuto.h"
#include "db/DbError.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// A pick-only list that is filled just before it first drops down; it drops down only with items.
class FilledOnDropDown : public QComboBox
{
public:
    FilledOnDropDown(std::function<void()> fill, QWidget *parent)
        : QComboBox(parent), m_fill(std::move(fill))
    {
    }

    // Calls fill only while the list is empty, so a fill that succeeds runs once. When fill adds
    // nothing, the popup is not shown, and the next attempt calls fill again.
    void showPopup() override
    {
        if (count() == 0)
            m_fill();
        if (count() > 0)
            QComboBox::showPopup();
    }

private:
    // Called on each drop-down attempt while the list has no items.
    std::function<void()> m_fill;
};

// The header names the view under it, for screen readers too.
QLabel *header(const QString &objectName, const QString &text, QWidget *view)
{
    // The label gets the view's parent, so it sits in the same container as the view; the caller
    // still has to add it to a layout.
    auto *label = new QLabel(text, view->parentWidget());
    label->setObjectName(objectName);
    view->setAccessibleName(text);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    label->setMargin(2);
    return label;
}

} // namespace

TForm_LbedQry::TForm_LbedQry()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form_LbedQry"));
    setWindowTitle(tr("超级查询器"));
    setSizeGripEnabled(true);
    resize(560, 420);

    ComboBox_ShuXing =
        new FilledOnDropDown(Application::GuardedSlot(this, &TForm_LbedQry::ComboBox_ShuXingDropDown), this);
    ComboBox_ShuXing->setObjectName(QStringLiteral("ComboBox_ShuXing"));
    ComboBox_ShuXing->setMinimumContentsLength(10);
    ComboBox_Compare = new QComboBox(this);
    ComboBox_Compare->setObjectName(QStringLiteral("ComboBox_Compare"));
    ComboBox_Compare->addItems(QueryConditions::comparisons());
    Edit_Value = new QLineEdit(this);
    Edit_Value->setObjectName(QStringLiteral("Edit_Value"));
    BitBtn_Add = new QPushButton(tr("添加"), this);
    BitBtn_Add->setObjectName(QStringLiteral("BitBtn_Add"));
    // As the dialog's default button, Add is pressed by Enter in the value edit.
    BitBtn_Add->setDefault(true);
    auto *inputs = new QHBoxLayout;
    inputs->addWidget(ComboBox_ShuXing);
    inputs->addWidget(ComboBox_Compare);
    // Stretch factor 1 gives the value edit all the spare width of the input row.
    inputs->addWidget(Edit_Value, 1);
    inputs->addWidget(BitBtn_Add);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    // Neither pane can be dragged down to nothing.
    Splitter1->setChildrenCollapsible(false);

    auto *conditions = new QWidget(Splitter1);
    ListView_SchVar = new QTreeWidget(conditions);
    ListView_SchVar->setObjectName(QStringLiteral("ListView_SchVar"));
    ListView_SchVar->setHeaderLabels({tr("属性"), tr("比较符"), tr("值")});
    ListView_SchVar->setColumnWidth(0, 120);
    ListView_SchVar->setColumnWidth(1, 60);
    ListView_SchVar->setColumnWidth(2, 140);
    // A flat list with one selectable, read-only row per condition; Delete and a double click
    // remove the selected row.
    ListView_SchVar->setRootIsDecorated(false);
    ListView_SchVar->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView_SchVar->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView_SchVar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *conditionsLayout = new QVBoxLayout(conditions);
    conditionsLayout->setContentsMargins(0, 0, 0, 0);
    conditionsLayout->setSpacing(0);
    conditionsLayout->addWidget(header(QStringLiteral("Panel3"), tr("查询条件"), ListView_SchVar));
    conditionsLayout->addWidget(ListView_SchVar);

    auto *results = new QWidget(Splitter1);
    DBGrid_Sch = new TDBGridAuto(results);
    DBGrid_Sch->setObjectName(QStringLiteral("DBGrid_Sch"));
    auto *resultsHeader = header(QStringLiteral("Panel2"), tr("记录列表"), DBGrid_Sch);
    // The search button sits inside the results header, pushed to its right end by the stretch
    // before it.
    SpeedButton_Sch = new QToolButton(resultsHeader);
    SpeedButton_Sch->setObjectName(QStringLiteral("SpeedButton_Sch"));
    SpeedButton_Sch->setText(tr("查找"));
    SpeedButton_Sch->setAutoRaise(true);
    auto *headerLayout = new QHBoxLayout(resultsHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addStretch();
    headerLayout->addWidget(SpeedButton_Sch);
    auto *resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    resultsLayout->setSpacing(0);
    resultsLayout->addWidget(resultsHeader);
    resultsLayout->addWidget(DBGrid_Sch);
    // On resize, the spare height goes to the results pane, at index 1.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({130, 260}); // most of the room for the rows found

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(Splitter1, 1);

    connect(BitBtn_Add, &QPushButton::clicked, this, &TForm_LbedQry::BitBtn_AddClick);
    // WidgetShortcut makes Delete act only while the condition list has the focus, so Delete in
    // the value edit still deletes text.
    auto *deleteKey =
        new QShortcut(QKeySequence(Qt::Key_Delete), ListView_SchVar, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TForm_LbedQry::removeSelectedCondition);
    connect(ListView_SchVar, &QTreeWidget::itemDoubleClicked, this, &TForm_LbedQry::removeSelectedCondition);
    connect(SpeedButton_Sch, &QToolButton::clicked, this,
            Application::GuardedSlot(this, &TForm_LbedQry::SpeedButton_SchClick));
    connect(DBGrid_Sch, &TDBGridAuto::doubleClicked, this,
            Application::GuardedSlot(this, &TForm_LbedQry::DBGrid_SchDblClick));
    connect(DBGrid_Sch->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TForm_LbedQry::DBGrid_SchTitleClick);

    // the three inputs stand under the condition list's column titles, without labels of their own
    ComboBox_ShuXing->setAccessibleName(tr("属性"));
    ComboBox_Compare->setAccessibleName(tr("比较符"));
    Edit_Value->setAccessibleName(tr("值"));
    KeyboardAccess::setTabOrderChain({ComboBox_ShuXing, ComboBox_Compare, Edit_Value, BitBtn_Add,
                                      ListView_SchVar, SpeedButton_Sch, DBGrid_Sch});
    KeyboardAccess::addCloseKey(this);
    // Enter on a found row picks it, as a double click does
    KeyboardAccess::addEnterKey(DBGrid_Sch,
                                Application::GuardedSlot(this, &TForm_LbedQry::DBGrid_SchDblClick));
}

DbConnection &TForm_LbedQry::connection() const
{
    // Drop-down and search both call this twice; the first call throws, before anything is opened.
    if (!m_db)
        throw DbError(tr("查询窗口没有数据库连接。"));
    return *m_db;
}

// The probe selects no rows, so the grid shows the table's titles and nothing below them. A failed probe
// leaves the list empty: the next drop-down probes again.
void TForm_LbedQry::ComboBox_ShuXingDropDown()
{
    const WaitCursor hourglass;
    const QueryConditions::Statement probe = QueryConditions::probe(connection(), TableName, KeyField);
    // If open throws, the grid stays closed and the steps below are skipped, so the attribute list
    // stays empty.
    DBGrid_Sch->open(connection(), probe.sql, probe.params);
    // The column names come from the empty result's record; KeyField is passed along with it.
    m_conditions.setColumns(DBGrid_Sch->queryModel()->record(), KeyField);
    ComboBox_ShuXing->addItems(m_conditions.columnNames());
    ComboBox_ShuXing->setCurrentIndex(-1); // no attribute until the user picks one
}

void TForm_LbedQry::BitBtn_AddClick()
{
    // A value made only of spaces adds nothing. The value is stored untrimmed, and the attribute
    // may be empty if none was picked.
    if (Edit_Value->text().trimmed().isEmpty())
        return;
    new QTreeWidgetItem(ListView_SchVar, {ComboBox_ShuXing->currentText(), ComboBox_Compare->currentText(),
                                          Edit_Value->text()});
}

void TForm_LbedQry::removeSelectedCondition()
{
    // Deleting a QTreeWidgetItem takes it out of the tree; single selection means at most one row
    // goes.
    qDeleteAll(ListView_SchVar->selectedItems());
}

void TForm_LbedQry::SpeedButton_SchClick()
{
    const int rows = ListView_SchVar->topLevelItemCount();
    // With no conditions nothing is searched, and the grid keeps what it shows.
    if (rows == 0)
        return;
    QList<QueryConditions::Condition> conditions;
    for (int row = 0; row < rows; ++row) {
        const QTreeWidgetItem *item = ListView_SchVar->topLevelItem(row);
        // Each row gives attribute, comparison and value from columns 0 to 2, in the list's order.
        conditions.append({item->text(0), item->text(1), item->text(2)});
    }
    const WaitCursor hourglass;
    const QueryConditions::Statement search = m_conditions.search(connection(), TableName, conditions);
    DBGrid_Sch->open(connection(), search.sql, search.params);
}

void TForm_LbedQry::DBGrid_SchDblClick()
{
    // After the probe the grid is open with zero rows, so a double click there picks nothing.
    if (!DBGrid_Sch->isOpen() || DBGrid_Sch->rowCount() == 0)
        return;
    // Reads the grid's current row; if KeyField is not a result column, value throws DbError and
    // the dialog stays open.
    ResultKey = DBGrid_Sch->value(KeyField).toString();
    accept();
}

// Sorts the rows already fetched; nothing is queried again.
void TForm_LbedQry::DBGrid_SchTitleClick(int column)
{
    if (!DBGrid_Sch->isOpen())
        return;
    // SortDescending starts true, so the first title click of the program sorts descending, the
    // next ascending, whichever column or dialog it comes from.
    DBGrid_Sch->sortByColumn(column, SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    SortDescending = !SortDescending;
}
