#pragma once

#include "notes/MonthlyTakings.h"
#include "notes/TakingsByMonth.h"

#include <QDate>
#include <QList>

class QChart;

// The charts of one currency's takings, titled and labelled in Chinese glyphs (WenQuanYi Zen Hei, which
// also prints with a correct text layer). Received and outstanding keep their colours in every chart.
namespace TakingsCharts {

// A month's received and outstanding per customer as stacked horizontal bars, the largest customer at
// the top. Beyond the kShownCustomers largest, the rest are added up in one bar, so that the chart
// stays legible and the bars still add up to the month's totals. rows: the month's rows of the currency.
constexpr int kShownCustomers = 15;
QChart *monthBars(const QString &currency, qint32 year, qint32 month,
                  const QList<MonthlyTakings::Row> &rows);

// The twelve months' received and outstanding as two lines; months: their first days, oldest first.
QChart *monthLines(const TakingsByMonth::Currency &sums, const QList<QDate> &months);

} // namespace TakingsCharts
