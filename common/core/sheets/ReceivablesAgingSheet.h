#pragma once

#include "notes/ReceivablesAging.h"

class SheetWriter;

// The receivables by age as the screen shows them, in two spreadsheet sections: "账龄分析" with the
// grid's rows and columns (客户ID, 客户姓名, 货币, the four age buckets and 合计), and "合计" with each
// currency's totals, as under the grid.
namespace ReceivablesAgingSheet {

void write(SheetWriter &sheet, const QList<ReceivablesAging::Row> &rows);

} // namespace ReceivablesAgingSheet
