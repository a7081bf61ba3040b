/*
 * Shows one month's takings as charts, one pair per currency, inside a scroll area, with buttons
 * and context-menu actions to save them as a PNG or print them. showMonth either draws at once or,
 * while the widget is hidden, keeps the month in m_pending for showEvent to draw. draw reads the
 * twelve months and builds a fresh panel with a bars view and a lines view per currency. It then
 * swaps that panel into the scroll area and records the pairs in m_views, which enableOutput,
 * paint and SaveImageClick rely on.
 */
#include "TakingsChart.h"
#include "components/NamedButton.h"

#include "TakingsCharts.h"
#include "db/DbError.h"
#include "notes/TakingsByMonth.h"
#include "ui/Application.h"
#include "ui/FileDialog.h"
#include "ui/MsgBox.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kLinesHeight = 300;
constexpr int kBarsHeight = 150; // without its bars
constexpr int kBarHeight = 30;   // less, and Qt Charts elides the customers' names

// Wraps a chart in an antialiased view; the minimum height is what gives each chart its on-screen
// size inside the resizable scroll area.
QChartView *chartView(const char *name, QChart *chart, int height, QWidget *parent)
{
    auto *view = new QChartView(chart, parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(height);
    return view;
}

// Keeps, in their order, the rows whose currency matches ignoring case, so the bars of a currency
// see only its own customers; when none match the list is empty.
QList<MonthlyTakings::Row> rowsOf(const QList<MonthlyTakings::Row> &rows, const QString &currency)
{
    QList<MonthlyTakings::Row> result;
    for (const MonthlyTakings::Row &row : rows)
        if (row.currency.toCaseFolded() == currency.toCaseFolded())
            result.append(row);
    return result;
}

// A centred text that fills the scroll area while no charts are shown.
QWidget *hint(const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("Label_ChartHint"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TakingsChart::TakingsChart(DbConnection &connection, QWidget *parent)
    : QWidget(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TakingsChart"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox_Charts"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Until the first draw the scroll area holds only this hint, and m_views is empty.
    m_scroll->setWidget(hint(tr("统计之后，这里显示所选月份的货款图表。")));

    saveButton = namedButton("BitBtn_SaveImage", tr("保存图片(&I)"), this);
    printButton = namedButton("BitBtn_PrintChart", tr("打印图表(&P)"), this);
    auto *saveAction = new QAction(tr("保存图片..."), this);
    auto *printAction = new QAction(tr("打印图表..."), this);
    addActions({saveAction, printAction});
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);

    // Runs while m_views is still empty, so saving and printing start disabled.
    enableOutput();
    // The button and its context-menu action share one slot each.
    const auto save = Application::GuardedSlot(this, &TakingsChart::SaveImageClick);
    const auto print = Application::GuardedSlot(this, &TakingsChart::PrintClick);
    connect(saveButton, &QPushButton::clicked, this, save);
    connect(saveAction, &QAction::triggered, this, save);
    connect(printButton, &QPushButton::clicked, this, print);
    connect(printAction, &QAction::triggered, this, print);
}

TakingsChart::~TakingsChart() = default;

void TakingsChart::showMonth(qint32 year, qint32 month, QList<MonthlyTakings::Row> rows)
{
    Month shown{year, month, std::move(rows)};
    // Drawing while hidden is deferred; the pending month is dropped only after draw returns, so a
    // month whose read throws is not cleared.
    if (isVisible()) {
        draw(shown);
        m_pending.reset();
    } else {
        m_pending = std::move(shown);
    }
}

void TakingsChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A month stored while hidden is drawn on the first show after it; later shows find nothing
    // pending.
    if (m_pending) {
        Application::Guarded(this, [this] {
            draw(*m_pending);
            m_pending.reset();
        });
    }
}

// The new charts are built beside the shown ones and take their place at once; a failing read leaves
// the shown ones.
void TakingsChart::draw(const Month &month)
{
    WaitCursor wait;
    // Read before any widget is built, so a throwing read leaves the shown charts and m_views
    // untouched.
    const QList<TakingsByMonth::Currency> currencies =
        TakingsByMonth::of(m_connection, month.year, month.month);
    const QList<QDate> months = TakingsByMonth::months(month.year, month.month);

    auto *charts = new QWidget;
    charts->setObjectName(QStringLiteral("Panel_Charts"));
    auto *layout = new QVBoxLayout(charts);
    QList<std::pair<QChartView *, QChartView *>> views;
    for (const TakingsByMonth::Currency &sums : currencies) {
        const QList<MonthlyTakings::Row> rows = rowsOf(month.rows, sums.currency);
        // One bar per customer up to kShownCustomers, plus one for the rest: 20 rows give 16 bars
        // and a view height of 150 + 30 × 16 = 630 pixels.
        const int bars = int(std::min<qsizetype>(rows.size(), TakingsCharts::kShownCustomers + 1));
        QChartView *barsView = chartView(
            "ChartView_Bars", TakingsCharts::monthBars(sums.currency, month.year, month.month, rows),
            kBarsHeight + kBarHeight * bars, charts);
        QChartView *linesView =
            chartView("ChartView_Lines", TakingsCharts::monthLines(sums, months), kLinesHeight, charts);
        layout->addWidget(barsView);
        layout->addWidget(linesView);
        views.append(std::pair(barsView, linesView));
    }
    // No currency had takings in the twelve months: the panel shows a hint, m_views ends empty and
    // output is disabled again.
    if (views.isEmpty())
        layout->addWidget(hint(tr("所选月份及其前十一个月没有送货单。")));
    layout->addStretch(1);

    m_scroll->setWidget(charts); // the old charts go with the widget they were on
    // m_views is replaced together with the panel, so its pairs point at views on the shown
    // widget.
    m_views = std::move(views);
    enableOutput();
}

// Saving and printing need charts.
void TakingsChart::enableOutput()
{
    const bool any = !m_views.isEmpty();
    saveButton->setEnabled(any);
    printButton->setEnabled(any);
    // Every action added to the widget, here the two context-menu entries.
    for (QAction *action : actions())
        action->setEnabled(any);
}

// Both charts at one scale, as large as the page takes them, the lines under the bars.
void TakingsChart::paint(QPrinter *printer) const
{
    QPainter painter(printer);
    // Each pair of m_views is one page.
    for (qsizetype index = 0; index < m_views.size(); ++index) {
        if (index > 0)
            printer->newPage();
        const auto &[bars, lines] = m_views[index];
        // The gap between the two charts is a tenth of the bars' height in widget pixels, scaled
        // with them.
        const qreal gap = bars->height() / 10.0;
        const qreal scale = std::min(printer->width() / qreal(std::max(bars->width(), lines->width())),
                                     printer->height() / (bars->height() + gap + lines->height()));
        const QRectF barsPlace(0, 0, bars->width() * scale, bars->height() * scale);
        bars->render(&painter, barsPlace);
        lines->render(&painter, QRectF(0, barsPlace.bottom() + gap * scale, lines->width() * scale,
                                       lines->height() * scale));
    }
}

// The whole of every chart, also what lies outside the scrolled view, in the file; the file takes the
// image completely or not at all.
void TakingsChart::SaveImageClick()
{
    const QString target = FileDialog::saveFile(this, tr("保存图片"), QDir::homePath(),
                                                tr("PNG 图片 (*.png)"), QStringLiteral("png"));
    if (target.isEmpty())
        return;
    if (QFileInfo::exists(target) && !MsgBox::confirm(this, tr("目标文件已存在，覆盖该文件吗？")))
        return;
    // Grabbed from the panel inside the scroll area rather than from its viewport, before the file
    // is opened.
    const QImage image = m_scroll->widget()->grab().toImage();
    // Each failure is thrown as a DbError naming the file and the device's reason.
    const auto refused = [&target](const QString &why) {
        return DbError(tr("无法写入文件“%1”：%2").arg(target, why));
    };
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw refused(file.errorString());
    if (!image.save(&file, "PNG"))
        throw refused(file.errorString());
    if (!file.commit())
        throw refused(file.errorString());
}

void TakingsChart::PrintClick()
{
    // The preview calls paint to show the pages and again to print them, on this high-resolution
    // printer.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("货款图表预览"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &TakingsChart::paint);
    dialog.exec();
}
