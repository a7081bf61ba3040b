/*
 * Builds the two Qt Charts of one currency: horizontal stacked bars of a month's received and
 * outstanding per customer, and two lines over the twelve months. Shared helpers give every chart
 * the same fonts, margins, legend place, colours and amount axis. addAxis attaches each axis to
 * the series already in the chart, so both builders add their series before their axes. Each chart
 * is returned newly allocated for the caller's view to take.
 */
#include "TakingsCharts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QHash>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>

namespace {

const QColor kReceivedColour(0x4e, 0x9a, 0x06);
const QColor kOutstandingColour(0xf5, 0x79, 0x00);

// Gives the free functions here tr in the TakingsCharts context.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(TakingsCharts)
};

QFont chartFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QChart *newChart(const QString &title)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(chartFont(15, true));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(chartFont(13));
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

void addAxis(QChart *chart, QAbstractAxis *axis, Qt::Alignment alignment)
{
    axis->setLabelsFont(chartFont(12));
    axis->setTitleFont(chartFont(13));
    chart->addAxis(axis, alignment);
    // Only series added before this call get the axis; a series added later would have none.
    const QList<QAbstractSeries *> series = chart->series();
    for (QAbstractSeries *one : series)
        one->attachAxis(axis);
}

// From 0 to a round number above the largest amount, whole numbers unless the amounts are small.
QValueAxis *amountAxis(double largest)
{
    auto *axis = new QValueAxis;
    // A largest of 0 or less still gets the range 0 to 1, so the axis never collapses to a single
    // value.
    axis->setRange(0, largest > 0 ? largest : 1);
    axis->applyNiceNumbers();
    // The format follows the rounded maximum: a top of 10 or more shows whole numbers, a smaller
    // one two decimals.
    axis->setLabelFormat(axis->max() >= 10 ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    return axis;
}

// The customer's whole stacked length, the sort key of monthBars.
double total(const MonthlyTakings::Row &row)
{
    AmountSum sum;
    sum.add(row.received);
    sum.add(row.outstanding);
    return sum.value();
}

QString plainLabel(const MonthlyTakings::Row &row)
{
    // A customer without a name is labelled by its ID.
    return row.custName.isEmpty() ? row.custId : row.custName;
}

// Category labels must differ: a name that two customers share (or that equals a label of another
// bar) is told apart by the ID.
QStringList customerLabels(const QList<MonthlyTakings::Row> &rows, const QString &restLabel)
{
    // Counts each plain label over the shown customers and the rest bar; e.g. two customers named
    // A with IDs 7 and 9 become A（7） and A（9）, and a customer named like the rest label also gets
    // its ID.
    QHash<QString, int> uses;
    for (const MonthlyTakings::Row &row : rows)
        ++uses[plainLabel(row)];
    if (!restLabel.isEmpty())
        ++uses[restLabel];
    QStringList labels;
    for (const MonthlyTakings::Row &row : rows) {
        const QString label = plainLabel(row);
        labels << (uses.value(label) > 1 ? label + QStringLiteral("（") + row.custId + QStringLiteral("）")
                                         : label);
    }
    return labels;
}

QBarSet *barSet(const QString &name, const QColor &colour)
{
    auto *set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour.darker(120));
    return set;
}

QLineSeries *line(const QString &name, const QColor &colour, const TakingsByMonth::Amounts &amounts)
{
    auto *series = new QLineSeries;
    series->setName(name);
    series->setPen(QPen(colour, 2.5));
    series->setPointsVisible(true);
    // Each point's x is its place, which is the index of the matching month category on the axis
    // of monthLines.
    for (int place = 0; place < TakingsByMonth::kMonths; ++place)
        series->append(place, amounts[place].value());
    return series;
}

} // namespace

QChart *TakingsCharts::monthBars(const QString &currency, qint32 year, qint32 month,
                                 const QList<MonthlyTakings::Row> &rows)
{
    QList<MonthlyTakings::Row> largest = rows;
    // Largest total first; stable, so equal totals keep the order of rows.
    std::stable_sort(
        largest.begin(), largest.end(),
        [](const MonthlyTakings::Row &a, const MonthlyTakings::Row &b) { return total(a) > total(b); });
    AmountSum restReceived, restOutstanding;
    // e.g. 20 rows: rest is 5, places 15 to 19 are summed into the rest bar and largest is cut to
    // 15; with 15 rows or fewer, rest is 0 and there is no rest bar.
    const qsizetype rest = std::max<qsizetype>(largest.size() - kShownCustomers, 0);
    for (qsizetype index = kShownCustomers; index < largest.size(); ++index) {
        restReceived.add(largest[index].received);
        restOutstanding.add(largest[index].outstanding);
    }
    largest.resize(std::min<qsizetype>(largest.size(), kShownCustomers));
    const QString restLabel = rest > 0 ? Text::tr("其他%1家客户").arg(rest) : QString();
    const QStringList labels = customerLabels(largest, restLabel);

    // the first category is drawn at the bottom: the largest customer comes last
    QBarSet *received = barSet(Text::tr("已收货款"), kReceivedColour);
    QBarSet *outstanding = barSet(Text::tr("未收货款"), kOutstandingColour);
    QStringList categories;
    double widest = 0;
    const auto addBar = [&](const QString &label, double receivedAmount, double outstandingAmount) {
        categories << label;
        *received << receivedAmount;
        *outstanding << outstandingAmount;
        // widest is the longest stacked bar and becomes the top of the amount axis.
        widest = std::max(widest, receivedAmount + outstandingAmount);
    };
    // Added first, the rest bar lies at the bottom, under the smallest shown customer.
    if (rest > 0)
        addBar(restLabel, restReceived.value(), restOutstanding.value());
    for (qsizetype index = largest.size() - 1; index >= 0; --index)
        addBar(labels[index], largest[index].received, largest[index].outstanding);

    auto *series = new QHorizontalStackedBarSeries;
    series->append(received);
    series->append(outstanding);
    series->setBarWidth(0.7);
    QChart *chart = newChart(
        Text::tr("%1  %2年%3月各客户货款").arg(currency, QString::number(year), QString::number(month)));
    chart->addSeries(series);
    auto *customers = new QBarCategoryAxis;
    customers->append(categories);
    // The axes come after the series, so addAxis attaches both.
    addAxis(chart, customers, Qt::AlignLeft);
    addAxis(chart, amountAxis(widest), Qt::AlignBottom);
    return chart;
}

QChart *TakingsCharts::monthLines(const TakingsByMonth::Currency &sums, const QList<QDate> &months)
{
    QChart *chart = newChart(Text::tr("%1  近十二个月货款").arg(sums.currency));
    chart->addSeries(line(Text::tr("已收货款"), kReceivedColour, sums.received));
    chart->addSeries(line(Text::tr("未收货款"), kOutstandingColour, sums.outstanding));

    auto *monthAxis = new QBarCategoryAxis;
    // One category per month, named by the month alone; the years are in the axis title.
    for (const QDate &first : months)
        monthAxis->append(Text::tr("%1月").arg(first.month()));
    const auto yearAndMonth = [](const QDate &first) -> QString {
        return Text::tr("%1年%2月").arg(first.year()).arg(first.month());
    };
    // months must not be empty: its first and last dates make the title.
    monthAxis->setTitleText(
        Text::tr("%1至%2").arg(yearAndMonth(months.first()), yearAndMonth(months.last())));
    double highest = 0;
    // The top of the amount axis is the highest point of either line.
    for (int place = 0; place < TakingsByMonth::kMonths; ++place)
        highest = std::max({highest, sums.received[place].value(), sums.outstanding[place].value()});
    addAxis(chart, monthAxis, Qt::AlignBottom);
    addAxis(chart, amountAxis(highest), Qt::AlignLeft);
    return chart;
}
