#pragma once

#include "notes/MonthlyTakings.h"

class SheetWriter;

// A month's takings as the statistics screen shows them, in two spreadsheet sections: "统计" with the
// grid's rows and columns (客户姓名, 客户ID, 已收货款, 未收货款, 货币), and "汇总" with each currency's
// sums, as the summary below the grid gives them.
namespace MonthlyTakingsSheet {

void write(SheetWriter &sheet, const QList<MonthlyTakings::Row> &rows);

} // namespace MonthlyTakingsSheet
