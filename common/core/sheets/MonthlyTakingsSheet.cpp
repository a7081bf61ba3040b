/*
 * Writes two sections in a fixed order: one row per MonthlyTakings row, then one row per currency
 * from MonthlyTakings::totals. Each writeRow lists its values in the column order of the
 * beginSection before it.
 */
#include "MonthlyTakingsSheet.h"

#include "SheetWriter.h"

#include <QCoreApplication>

namespace {

struct Text
{
    // Gives tr() the MonthlyTakingsSheet translation context for the strings below.
    Q_DECLARE_TR_FUNCTIONS(MonthlyTakingsSheet)
};

} // namespace

namespace MonthlyTakingsSheet {

void write(SheetWriter &sheet, const QList<MonthlyTakings::Row> &rows)
{
    constexpr SheetCellKind text = SheetCellKind::Text;
    constexpr SheetCellKind amount = SheetCellKind::Amount;

    sheet.beginSection(Text::tr("统计"), {{Text::tr("客户姓名"), text},
                                          {Text::tr("客户ID"), text},
                                          {Text::tr("已收货款"), amount},
                                          {Text::tr("未收货款"), amount},
                                          {Text::tr("货币"), text}});
    for (const MonthlyTakings::Row &row : rows)
        sheet.writeRow({row.custName, row.custId, row.received, row.outstanding, row.currency});

    sheet.beginSection(Text::tr("汇总"), {{Text::tr("货币"), text},
                                          {Text::tr("款项总和"), amount},
                                          {Text::tr("已收货款总和"), amount},
                                          {Text::tr("未收货款总和"), amount}});
    // The sums are read through value(), which gives the numbers the Amount columns take; total()
    // adds up each currency's received and outstanding amounts.
    for (const MonthlyTakings::CurrencyTotal &total : MonthlyTakings::totals(rows))
        sheet.writeRow(
            {total.currency, total.total().value(), total.received.value(), total.outstanding.value()});
}

} // namespace MonthlyTakingsSheet
