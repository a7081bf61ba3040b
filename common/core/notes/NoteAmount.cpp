#include "NoteAmount.h"

namespace NoteAmount {

// Cast to numeric (exact decimals on PostgreSQL, a no-op on SQLite) before round(), as the views do.
QString ofHead()
{
    return QStringLiteral("(coalesce((select sum(round(cast(case h.计价单位 "
                          "when '数量' then coalesce(i.单价, 0) * coalesce(i.数量, 0) "
                          "when '重量' then coalesce(i.单价, 0) * coalesce(i.重量, 0) end as numeric), 2)) "
                          "from SendNoteItems i where i.送货单号 = h.送货单号), 0) "
                          "+ coalesce((select sum(round(cast(f.金额 as numeric), 2)) "
                          "from SendNoteFee f where f.送货单号 = h.送货单号), 0))");
}

QString inCents(const QString &number)
{
    return QStringLiteral("cast(round(") + number + QStringLiteral(", 2) as double precision)");
}

} // namespace NoteAmount
