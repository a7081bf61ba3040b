/*
 * Builds the monthly statistics screen and runs it. The statistics button reads the year and month
 * boxes, fetches that month's rows and per-currency totals, gives the rows to the chart and the
 * grid model, and writes the totals as three summary lines. The grid's right-click menu and the
 * export button offer the same export actions. The report button passes the boxes' month to the
 * print callback, and no statistics run is needed first. The month boxes are set to today on the
 * first show only, so later shows keep the user's choice and the last results.
 */
#include "TForm_Stat.h"
#include "components/NamedButton.h"
#include "components/ReadOnlyRows.h"

#include "MonthlyTakingsModel.h"
#include "TakingsChart.h"
#include "components/SheetExport.h"
#include "components/YearMonthBoxes.h"
#include "notes/MonthRange.h"
#include "notes/MonthlyTakings.h"
#include "sheets/MonthlyTakingsSheet.h"
#include "ui/Application.h"
#include "ui/KeyboardAccess.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr QSize kDefaultSize(600, 440);
constexpr int kSummaryPixels = 19;
constexpr int kSummaryLines = 4; // the three lines, and room for one of them to wrap

// The summary's brush-style font. 隶书 is not among Debian's fonts; AR PL UKai is of the same style.
QFont summaryFont()
{
    // Registers the fallback family before the font is made, so a request for 隶书 resolves to AR PL
    // UKai CN where 隶书 is missing.
    QFont::insertSubstitution(QStringLiteral("隶书"), QStringLiteral("AR PL UKai CN"));
    QFont font(QStringLiteral("隶书"));
    font.setPixelSize(kSummaryPixels);
    return font;
}

} // namespace

TForm_Stat::TForm_Stat(DbConnection &connection, StatsPrinter printStats, QWidget *parent)
    : TForm_Root(connection, QStringLiteral("html/stat.htm"), parent), m_connection(connection),
      m_printStats(std::move(printStats))
{
    setObjectName(QStringLiteral("Form_Stat"));
    setWindowTitle(tr("统计"));

    QWidget *area = contentArea();
    dateBoxes = new YearMonthBoxes(area);
    statButton = namedButton("BitBtn2", tr("统计(&S)"), area);
    // createGrid also creates m_takings, which the export lambda below and BitBtn2Click both use,
    // so it has to run before either.
    DBGrid1 = createGrid(area);
    // the grid as the statistics have always shown it, and the same figures as charts beside it
    auto *views = new QTabWidget(area);
    views->setObjectName(QStringLiteral("TabControl_Views"));
    views->addTab(DBGrid1, tr("表格"));
    // The chart is given the connection itself; BitBtn2Click then feeds it the same rows it gives
    // the grid.
    m_chart = new TakingsChart(connection, views);
    views->addTab(m_chart, tr("图表"));
    Label_ItemCount = new QLabel(area);
    Label_ItemCount->setObjectName(QStringLiteral("Label_ItemCount"));
    reportButton = namedButton("BitBtn1", tr("报表(&R)"), area);
    // the grid and the summary saved as a spreadsheet, from the grid's menu or from this button's
    SheetExport::addToContextMenu(DBGrid1, tr("统计"), [this](SheetWriter &sheet) {
        // Reads the model's rows when the export runs, not when the menu is set up, so the sheet
        // holds what the grid holds at that moment.
        MonthlyTakingsSheet::write(sheet, m_takings->rows());
    });
    exportButton = namedButton("exportButton", tr("导出(&E)"), area);
    exportButton->setMenu(new QMenu(exportButton));
    // Copies the grid's actions as they stand at this call, so this line has to follow
    // addToContextMenu; the button then offers the grid's export.
    exportButton->menu()->addActions(DBGrid1->actions());
    // Also creates Memo_StatInfo, which the accessible name and the tab order below need.
    QWidget *summary = createSummaryPanel(area);

    auto *month = new QHBoxLayout;
    month->addWidget(dateBoxes);
    month->addWidget(statButton);
    month->addStretch(1);

    auto *count = new QHBoxLayout;
    count->addWidget(Label_ItemCount, 1);
    count->addWidget(exportButton);
    count->addWidget(reportButton);

    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(month);
    layout->addWidget(views, 1);
    layout->addLayout(count);
    layout->addWidget(summary);

    // expandedTo keeps the larger of each dimension: a 650 by 300 minimum gives 650 by 440.
    resize(minimumSizeHint().expandedTo(kDefaultSize));

    // Both buttons run through Application::GuardedSlot, as the other database and print handlers
    // of these screens do.
    connect(statButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_Stat::BitBtn2Click));
    connect(reportButton, &QPushButton::clicked, this,
            Application::GuardedSlot(this, &TForm_Stat::BitBtn1Click));

    DBGrid1->setAccessibleName(tr("统计表格"));
    Memo_StatInfo->setAccessibleName(tr("统计汇总"));
    // the grid's and the charts' controls follow their tabs, whichever of the two is in sight
    KeyboardAccess::setTabOrderChain({dateBoxes->year(), dateBoxes->month(), statButton, views, DBGrid1,
                                      m_chart->findChild<QPushButton *>(QStringLiteral("BitBtn_SaveImage")),
                                      m_chart->findChild<QPushButton *>(QStringLiteral("BitBtn_PrintChart")),
                                      exportButton, reportButton, Memo_StatInfo});
    // with the charts in sight the key prints them, else the month's report
    KeyboardAccess::addButtonKey(
        this, QKeySequence::Print,
        {m_chart->findChild<QPushButton *>(QStringLiteral("BitBtn_PrintChart")), reportButton});
}

TForm_Stat::~TForm_Stat() = default;

QTableView *TForm_Stat::createGrid(QWidget *parent)
{
    m_takings = new MonthlyTakingsModel(parent);
    auto *grid = new QTableView(parent);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setModel(m_takings);
    setUpReadOnlyRows(grid);
    // The four widths set here add up to 480 pixels; Year and Month remain model columns but are
    // hidden from the grid.
    grid->setColumnWidth(MonthlyTakingsModel::CustName, 180);
    grid->setColumnWidth(MonthlyTakingsModel::CustId, 100);
    grid->setColumnWidth(MonthlyTakingsModel::Received, 100);
    grid->setColumnWidth(MonthlyTakingsModel::Outstanding, 100);
    grid->setColumnHidden(MonthlyTakingsModel::Year, true);
    grid->setColumnHidden(MonthlyTakingsModel::Month, true);
    // every shown column in sight beside the scroll bar
    int columns = 0;
    // Only shown columns count, so hidden Year and Month add nothing; adding both frame edges and
    // the scroll bar's width keeps every shown column in view without horizontal scrolling.
    for (int column = 0; column < MonthlyTakingsModel::ColumnCount; ++column)
        columns += grid->isColumnHidden(column) ? 0 : grid->columnWidth(column);
    grid->setMinimumWidth(columns + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width());
    return grid;
}

QWidget *TForm_Stat::createSummaryPanel(QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel_StatInfo"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Memo_StatInfo = new QPlainTextEdit(panel);
    Memo_StatInfo->setObjectName(QStringLiteral("Memo_StatInfo"));
    Memo_StatInfo->setReadOnly(true);
    Memo_StatInfo->setFrameShape(QFrame::NoFrame);
    Memo_StatInfo->setFont(summaryFont());
    // The metrics come from the font the memo actually got, so a substituted family sizes the box
    // by its own line spacing.
    const QFontMetrics metrics(Memo_StatInfo->font());
    // The height fits kSummaryLines lines plus the document margin above and below: with a line
    // spacing of 24 and a margin of 4 it is 4 × 24 + 8 = 104 pixels.
    Memo_StatInfo->setFixedHeight(kSummaryLines * metrics.lineSpacing() +
                                  2 * int(Memo_StatInfo->document()->documentMargin()));

    auto *layout = new QVBoxLayout(panel);
    // Insets the memo by the sunken frame's width on every side so that it sits inside the drawn
    // border.
    layout->setContentsMargins(panel->frameWidth(), panel->frameWidth(), panel->frameWidth(),
                               panel->frameWidth());
    layout->addWidget(Memo_StatInfo);
    return panel;
}

void TForm_Stat::showEvent(QShowEvent *event)
{
    TForm_Root::showEvent(event);
    // Runs once: later shows keep whatever month and results the user left.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm_Stat::FormShow()
{
    // Only the boxes are set; the grid stays empty until the user runs the statistics.
    dateBoxes->showToday();
}

// Nothing shown changes until the month's rows are in: a failing run leaves the last one in sight.
void TForm_Stat::BitBtn2Click()
{
    WaitCursor wait;
    const QString yearText = dateBoxes->year()->currentText();
    const QString monthText = dateBoxes->month()->currentText();
    const qint32 year = MonthRange::wholeNumber(yearText);
    const qint32 month = MonthRange::wholeNumber(monthText);
    // The rows and totals go into locals first; if either call throws, nothing on screen has been
    // touched yet.
    QList<MonthlyTakings::Row> rows = MonthlyTakings::rows(m_connection, year, month);
    const QList<MonthlyTakings::CurrencyTotal> totals = MonthlyTakings::totals(rows);

    // the year and month as typed, a leading zero too
    QString total = tr("%1 年 %2 月，所有送货单款项总和：").arg(yearText, monthText);
    QString received = tr("已收货款总和：");
    QString outstanding = tr("未收货款总和：");
    // Each currency adds one "currency amount；" piece to each line. With currencies A and B, every
    // line ends in two such pieces, in the same order on all three lines.
    const auto item = [](const QString &currency, const AmountSum &amount) -> QString {
        return tr("%1 %2；").arg(currency, amount.plainText());
    };
    for (const MonthlyTakings::CurrencyTotal &currency : totals) {
        // The first line takes the currency's total(); the other two take its received and
        // outstanding amounts.
        total += item(currency.currency, currency.total());
        received += item(currency.currency, currency.received);
        outstanding += item(currency.currency, currency.outstanding);
    }

    // The chart has to take the rows before setRows moves them out. Swapping these two lines would
    // hand the chart a moved-from list.
    m_chart->showMonth(year, month, rows);
    m_takings->setRows(std::move(rows), year, month);
    // Counted from the model after setRows, so it matches the rows the grid now holds.
    Label_ItemCount->setText(tr("共返回条目：%1 条。").arg(m_takings->rowCount()));
    Memo_StatInfo->setPlainText(total + QLatin1Char('\n') + received + QLatin1Char('\n') + outstanding);
}

// The report needs no statistics run before it: it prints the month the boxes show.
void TForm_Stat::BitBtn1Click()
{
    WaitCursor wait;
    // Read from the boxes as they are now, so it can differ from the month the grid last showed.
    const qint32 month = MonthRange::wholeNumber(dateBoxes->month()->currentText());
    const qint32 year = MonthRange::wholeNumber(dateBoxes->year()->currentText());
    // With an empty callback the button does nothing.
    if (m_printStats)
        m_printStats(year, month);
}
