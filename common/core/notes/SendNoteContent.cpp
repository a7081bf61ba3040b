#include "SendNoteContent.h"

#include "db/SqlQuery.h"

SendNoteContent SendNoteContent::load(DbConnection &db, const QString &noteNumber)
{
    SendNoteContent content;
    SqlQuery lines(db, QStringLiteral("select 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注 "
                                      "from SendNoteItems where 送货单号 = :n order by id"));
    lines.bind(QStringLiteral("n"), noteNumber);
    lines.exec();
    while (lines.next())
        content.lines.append({lines.value(0).toString(), lines.value(1).toString(),
                              lines.value(2).toString(), lines.value(3).toInt(), lines.value(4).toDouble(),
                              lines.value(5).toDouble(), lines.value(6).toInt(), lines.value(7).toString()});

    SqlQuery charges(
        db, QStringLiteral("select 费用说明, 金额 from SendNoteFee where 送货单号 = :n order by id"));
    charges.bind(QStringLiteral("n"), noteNumber);
    charges.exec();
    while (charges.next())
        content.charges.append({charges.value(0).toString(), charges.value(1).toDouble()});
    return content;
}
