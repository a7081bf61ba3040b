/*
 * Writes the aging grid, then the per-currency totals. Both sections end in the same run of amount
 * columns, built by withAmounts.
 */
#include "ReceivablesAgingSheet.h"

#include "SheetWriter.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ReceivablesAgingSheet)
};

// The amount columns after the leading ones: the buckets and their total.
QList<SheetColumn> withAmounts(QList<SheetColumn> columns)
{
    // Each section has its leading columns, then kBuckets bucket columns, then one total column.
    // For example, three leading columns and four buckets make eight, and each row below must give
    // its cells in that order.
    for (int bucket = 0; bucket < ReceivablesAging::kBuckets; ++bucket)
        columns.append({ReceivablesAging::bucketTitle(bucket), SheetCellKind::Amount});
    columns.append({Text::tr("合计"), SheetCellKind::Amount});
    return columns;
}

} // namespace

namespace ReceivablesAgingSheet {

void write(SheetWriter &sheet, const QList<ReceivablesAging::Row> &rows)
{
    sheet.beginSection(Text::tr("账龄分析"),
                       withAmounts({{Text::tr("客户ID")}, {Text::tr("客户姓名")}, {Text::tr("货币")}}));
    for (const ReceivablesAging::Row &row : rows) {
        QVariantList cells{row.custId, row.custName, row.currency};
        for (double amount : row.amounts)
            cells.append(amount);
        // The row total is appended after the bucket amounts, so it lands in the last, 合计, column.
        sheet.writeRow(cells << row.total().value());
    }

    sheet.beginSection(Text::tr("合计"), withAmounts({{Text::tr("货币")}}));
    for (const ReceivablesAging::CurrencyTotal &total : ReceivablesAging::totals(rows)) {
        QVariantList cells{total.currency};
        for (const AmountSum &amount : total.amounts)
            cells.append(amount.value());
        sheet.writeRow(cells << total.total().value());
    }
}

} // namespace ReceivablesAgingSheet
