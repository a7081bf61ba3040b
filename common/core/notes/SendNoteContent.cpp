#include "SendNoteContent.h"

#include "db/SqlQuery.h"

#include <map>

const char *const SendNoteContent::kLineColumns =
    "id, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注";
const char *const SendNoteContent::kChargeColumns = "id, 费用说明, 金额";

SendNoteContent SendNoteContent::load(DbConnection &db, const QString &noteNumber)
{
    SendNoteContent content;
    SqlQuery lines(db, QStringLiteral("select ") + QString::fromUtf8(kLineColumns) +
                           QStringLiteral(" from SendNoteItems where 送货单号 = :n order by id"));
    lines.bind(QStringLiteral("n"), noteNumber);
    lines.exec();
    content.readLines(lines);
    SqlQuery charges(db, QStringLiteral("select ") + QString::fromUtf8(kChargeColumns) +
                             QStringLiteral(" from SendNoteFee where 送货单号 = :n order by id"));
    charges.bind(QStringLiteral("n"), noteNumber);
    charges.exec();
    content.readCharges(charges);
    return content;
}

void SendNoteContent::readLines(SqlQuery &rows)
{
    std::map<qint64, SendNoteLine> byId;
    while (rows.next())
        byId.emplace(rows.value(0).toLongLong(),
                     SendNoteLine{rows.value(1).toString(), rows.value(2).toString(),
                                  rows.value(3).toString(), rows.value(4).toInt(), rows.value(5).toDouble(),
                                  rows.value(6).toDouble(), rows.value(7).toInt(),
                                  rows.value(8).toString()});
    for (const auto &[id, line] : byId)
        lines.append(line);
}

void SendNoteContent::readCharges(SqlQuery &rows)
{
    std::map<qint64, SendNoteCharge> byId;
    while (rows.next())
        byId.emplace(rows.value(0).toLongLong(),
                     SendNoteCharge{rows.value(1).toString(), rows.value(2).toDouble()});
    for (const auto &[id, charge] : byId)
        charges.append(charge);
}
