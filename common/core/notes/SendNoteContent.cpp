#include "SendNoteContent.h"

#include "db/SqlQuery.h"

#include <map>

const char *const SendNoteContent::kLineColumns =
    "id, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注";
const char *const SendNoteContent::kChargeColumns = "id, 费用说明, 金额";

SendNoteContent SendNoteContent::load(DbConnection &db, const QString &noteNumber)
{
    return SendNoteContentReader(db).load(noteNumber);
}

SendNoteContentReader::SendNoteContentReader(DbConnection &db)
    : m_lines(db, QStringLiteral("select ") + QString::fromUtf8(SendNoteContent::kLineColumns) +
                      QStringLiteral(" from SendNoteItems where 送货单号 = :n order by id")),
      m_charges(db, QStringLiteral("select ") + QString::fromUtf8(SendNoteContent::kChargeColumns) +
                        QStringLiteral(" from SendNoteFee where 送货单号 = :n order by id"))
{
}

SendNoteContent SendNoteContentReader::load(const QString &noteNumber)
{
    SendNoteContent content;
    m_lines.bind(QStringLiteral("n"), noteNumber);
    m_lines.exec();
    content.readLines(m_lines);
    m_lines.query().finish();
    m_charges.bind(QStringLiteral("n"), noteNumber);
    m_charges.exec();
    content.readCharges(m_charges);
    m_charges.query().finish();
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
