#include "MonthlyTakingsSheet.h"

#include "SheetWriter.h"

#include <QCoreApplication>

namespace MonthlyTakingsSheet {

void write(SheetWriter &sheet, const QList<MonthlyTakings::Row> &rows)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("MonthlyTakingsSheet", text);
    };
    constexpr SheetCellKind text = SheetCellKind::Text;
    constexpr SheetCellKind amount = SheetCellKind::Amount;

    sheet.beginSection(tr("统计"), {{tr("客户姓名"), text},
                                    {tr("客户ID"), text},
                                    {tr("已收货款"), amount},
                                    {tr("未收货款"), amount},
                                    {tr("货币"), text}});
    for (const MonthlyTakings::Row &row : rows)
        sheet.writeRow({row.custName, row.custId, row.received, row.outstanding, row.currency});

    sheet.beginSection(tr("汇总"), {{tr("货币"), text},
                                    {tr("款项总和"), amount},
                                    {tr("已收货款总和"), amount},
                                    {tr("未收货款总和"), amount}});
    for (const MonthlyTakings::CurrencyTotal &total : MonthlyTakings::totals(rows))
        sheet.writeRow(
            {total.currency, total.total().value(), total.received.value(), total.outstanding.value()});
}

} // namespace MonthlyTakingsSheet
