/*
 * Shows, for one day, what each customer still owes, with one grid of per-customer lines above a
 * second grid of per-currency totals. Both grids use the same model type. The totals grid takes
 * its column widths and horizontal scrolling from the lines grid. The compute click builds a
 * ReceivablesAging for the current user and the date edit's day, fills both models, and records
 * that day in m_shownAsOf. A double click or Enter on a line opens the notes dialog for that
 * customer as of m_shownAsOf. The print button hands the date edit's day to the injected callback,
 * and the export button offers the grid's own menu actions.
 */
#include "TForm_Aging.h"
#include "components/NamedButton.h"
#include "components/ReadOnlyRows.h"

#include "AgingNotesDialog.h"
#include "ReceivablesAgingModel.h"
#include "components/SheetExport.h"
#include "objects/TObj_User.h"
#include "sheets/ReceivablesAgingSheet.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/WaitCursor.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr QSize kDefaultSize(760, 460);
constexpr int kTotalsLines = 3; // room for three currencies' totals before the grid scrolls

} // namespace

TForm_Aging::TForm_Aging(DbConnection &connection, AgingPrinter printAging, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/aging.htm"), parent), m_connection(connection),
      m_printAging(std::move(printAging))
{
    setObjectName(QStringLiteral("Form_Aging"));
    setWindowTitle(tr("账龄分析"));

    QWidget *area = contentArea();
    auto *asOfLabel = new QLabel(tr("截止日期："), area);
    DateEdit_AsOf = new QDateEdit(QDate::currentDate(), area);
    DateEdit_AsOf->setObjectName(QStringLiteral("DateEdit_AsOf"));
    DateEdit_AsOf->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateEdit_AsOf->setCalendarPopup(true);
    asOfLabel->setBuddy(DateEdit_AsOf);
    computeButton = namedButton("BitBtn_Compute", tr("分析(&A)"), area);
    m_rows = new ReceivablesAgingModel(area);
    m_totals = new ReceivablesAgingModel(area);
    DBGrid_Aging = createGrid("DBGrid_Aging", m_rows, area);
    DBGrid_Totals = createGrid("DBGrid_Totals", m_totals, area);
    // The totals grid has no header or scroll bar of its own: its columns line up under the lines
    // grid's header, and its scrolling follows the lines grid.
    DBGrid_Totals->horizontalHeader()->hide();
    DBGrid_Totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is exactly three rows plus the top and bottom frame. With 30-pixel rows and a
    // 1-pixel frame, that is 3 × 30 + 2 × 1 = 92 pixels.
    DBGrid_Totals->setFixedHeight(kTotalsLines * DBGrid_Totals->verticalHeader()->defaultSectionSize() +
                                  2 * DBGrid_Totals->frameWidth());
    Label_ItemCount = new QLabel(area);
    Label_ItemCount->setObjectName(QStringLiteral("Label_ItemCount"));
    printButton = namedButton("BitBtn_Print", tr("打印(&P)"), area);
    // the grid and the totals saved as a spreadsheet, from the grid's menu or from this button's
    SheetExport::addToContextMenu(DBGrid_Aging, tr("账龄分析"), [this](SheetWriter &sheet) {
        ReceivablesAgingSheet::write(sheet, m_rows->rows());
    });
    exportButton = namedButton("exportButton", tr("导出(&E)"), area);
    // The button's menu gets a copy of the grid's action list as it stands now, so this must run
    // after addToContextMenu has added its actions.
    exportButton->setMenu(new QMenu(exportButton));
    exportButton->menu()->addActions(DBGrid_Aging->actions());

    auto *asOf = new QHBoxLayout;
    asOf->addWidget(asOfLabel);
    asOf->addWidget(DateEdit_AsOf);
    asOf->addWidget(computeButton);
    asOf->addStretch(1);

    auto *count = new QHBoxLayout;
    count->addWidget(Label_ItemCount, 1);
    count->addWidget(exportButton);
    count->addWidget(printButton);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(asOf);
    layout->addWidget(DBGrid_Aging, 1);
    layout->addWidget(DBGrid_Totals);
    layout->addLayout(count);

    // The window opens at kDefaultSize unless the layout needs more room in either direction.
    resize(minimumSizeHint().expandedTo(kDefaultSize));

    // the totals keep under the columns they add up
    connect(DBGrid_Aging->horizontalHeader(), &QHeaderView::sectionResized, DBGrid_Totals,
            [this](int column, int, int width) { DBGrid_Totals->setColumnWidth(column, width); });
    // Scrolling syncs one way only: moving the lines grid moves the totals, not the reverse.
    connect(DBGrid_Aging->horizontalScrollBar(), &QScrollBar::valueChanged,
            DBGrid_Totals->horizontalScrollBar(), &QScrollBar::setValue);
    connect(computeButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_Aging::BitBtn_ComputeClick));
    connect(printButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_Aging::BitBtn_PrintClick));
    connect(DBGrid_Aging, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // The row is captured when the click happens, not when the guarded call runs.
        Application::Guarded(this, [this, row = index.row()] { showOpenNotes(row); });
    });

    DBGrid_Aging->setAccessibleName(tr("账龄分析表"));
    DBGrid_Totals->setAccessibleName(tr("合计"));
    KeyboardAccess::setTabOrderChain(
        {DateEdit_AsOf, computeButton, DBGrid_Aging, DBGrid_Totals, exportButton, printButton});
    KeyboardAccess::addButtonKey(this, QKeySequence::Print, {printButton});
    // Enter on a customer's row shows its open notes, as a double click does
    KeyboardAccess::addEnterKey(DBGrid_Aging, [this] {
        Application::Guarded(this, [this] { showOpenNotes(DBGrid_Aging->currentIndex().row()); });
    });
}

TForm_Aging::~TForm_Aging() = default;

// Both grids get the same starting widths, because the sectionResized link only copies widths that
// change later.
QTableView *TForm_Aging::createGrid(const char *name, ReceivablesAgingModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    setUpReadOnlyRows(grid);
    grid->setColumnWidth(ReceivablesAgingModel::CustId, 90);
    grid->setColumnWidth(ReceivablesAgingModel::CustName, 160);
    grid->setColumnWidth(ReceivablesAgingModel::Currency, 60);
    // The range is inclusive, so each bucket column and the Total column get 80 pixels.
    for (int column = ReceivablesAgingModel::FirstBucket; column <= ReceivablesAgingModel::Total; ++column)
        grid->setColumnWidth(column, 80);
    return grid;
}

// Nothing shown changes until the new figures are in: a failing run leaves the last ones in sight.
void TForm_Aging::BitBtn_ComputeClick()
{
    WaitCursor wait;
    const ReceivablesAging aging{currentUser().ObjID, DateEdit_AsOf->date()};
    // The query runs before any model changes, so an error thrown here leaves the grids, label and
    // m_shownAsOf as they were.
    QList<ReceivablesAging::Row> rows = aging.rows(m_connection);
    // Totals are taken from rows before rows is moved into the model below.
    const QList<ReceivablesAging::CurrencyTotal> totals = ReceivablesAging::totals(rows);
    m_rows->setRows(std::move(rows));
    m_totals->setTotals(totals);
    // The day is taken from the aging object, the same one the query used, rather than re-read
    // from the date edit.
    m_shownAsOf = aging.asOf;
    Label_ItemCount->setText(tr("截止 %1，共 %2 条未收款记录。")
                                 .arg(m_shownAsOf.toString(QStringLiteral("yyyy-MM-dd")))
                                 .arg(m_rows->rowCount()));
}

// The report needs no analysis run before it: it prints the day the date edit shows.
void TForm_Aging::BitBtn_PrintClick()
{
    WaitCursor wait;
    // Without a callback, the click shows only the wait cursor.
    if (m_printAging)
        m_printAging(currentUser().ObjID, DateEdit_AsOf->date());
}

// The notes of the customer as of the day the grid shows; one list at a time.
void TForm_Aging::showOpenNotes(int row)
{
    // Enter with no current cell gives row −1, which ends here.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const ReceivablesAging::Row &line = m_rows->rows().at(row);
    QList<ReceivablesAging::OpenNote> notes;
    {
        WaitCursor wait;
        // The notes are read for m_shownAsOf, so they match the figures in the grid even if the
        // date edit has moved on.
        notes = ReceivablesAging{currentUser().ObjID, m_shownAsOf}.openNotes(m_connection, line.custId);
    }
    // The dialog deletes itself on close, and the QPointer then becomes null, so this deletes only
    // a dialog that is still open.
    delete m_notesDialog;
    m_notesDialog = new AgingNotesDialog(line.custId, line.custName, m_shownAsOf, notes, this);
    m_notesDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_notesDialog->show();
}
