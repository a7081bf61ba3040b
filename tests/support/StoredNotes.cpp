/*
 * Writes test fixtures straight into the send-note tables with TestSupport::exec, one statement
 * per record, and fixes each head's user to admin.
 */
#include "StoredNotes.h"

#include "TestSupport.h"

namespace StoredNotes {

void insert(DbConnection &db, std::span<const Note> notes, std::span<const Line> lines,
            std::span<const Fee> fees)
{
    // The heads go in first, ahead of the goods lines and fees that refer to them by note number.
    for (const Note &note : notes)
        TestSupport::exec(
            db,
            "insert into SendNoteHeads (送货单号, 客户编号, 货币, 计价单位, 货款已收, 日期, 用户ID) "
            "values (:n, :cust, :currency, :basis, :closed, :date, 'admin')",
            {{"n", note.number},
             {"cust", note.cust},
             {"currency", note.currency},
             {"basis", note.basis},
             {"closed", note.closed},
             {"date", note.date}});
    // Each line binds its price, count and weight as given, with nothing computed, so tests
    // control every input to the totals.
    for (const Line &line : lines)
        TestSupport::exec(
            db,
            "insert into SendNoteItems (送货单号, 单价, 数量, 重量) values (:n, :price, :count, :weight)",
            {{"n", line.number}, {"price", line.price}, {"count", line.count}, {"weight", line.weight}});
    for (const Fee &fee : fees)
        TestSupport::exec(db, "insert into SendNoteFee (送货单号, 金额) values (:n, :amount)",
                          {{"n", fee.number}, {"amount", fee.amount}});
}

} // namespace StoredNotes
