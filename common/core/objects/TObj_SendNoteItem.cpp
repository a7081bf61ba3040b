/*
 * Reads, updates, deletes and inserts one row of SendNoteItems through four prepared statements
 * that are built on first use and reused by every later call on the object. Open copies a row's
 * columns into the public fields. Modify and AddNew bind the same nine fields through bindFields.
 * Modify, Delete and Open find the row by the id field, and AddNew leaves the new id to the
 * database.
 */
#include "TObj_SendNoteItem.h"

#include "db/SqlQuery.h"

// The four statements share the object's connection. Each one names its row by :id, except the
// insert.
struct TObj_SendNoteItem::Statements
{
    explicit Statements(DbConnection &db)
        : open(db, QStringLiteral("select * from SendNoteItems where id = :id")),
          modify(db,
                 QStringLiteral("update SendNoteItems \n"
                                "set 送货单号 = :SendNoteNum,订单号码 = :OrderNum,货品名称 = :HuoPinName,"
                                "规格 = :GuiGe,数量 = :Count,重量 = :Weight,单价 = :DanJia,件数 = :JianShu,"
                                "备注 = :Memo\nwhere id = :id")),
          remove(db, QStringLiteral("delete from sendnoteitems where id = :id")),
          addNew(db,
                 QStringLiteral("insert into SendNoteItems \n"
                                "(送货单号,订单号码,货品名称,规格,数量,重量,单价,件数,备注)\nvalues\n"
                                "(:SendNoteNum,:OrderNum,:HuoPinName,:GuiGe,:Count,:Weight,:DanJia,:JianShu,"
                                ":Memo)"))
    {
    }

    SqlQuery open;
    SqlQuery modify;
    SqlQuery remove;
    SqlQuery addNew;
};

TObj_SendNoteItem::TObj_SendNoteItem(DbConnection &connection) : TObj_Gene(connection) {}

TObj_SendNoteItem::~TObj_SendNoteItem() = default;

TObj_SendNoteItem::Statements &TObj_SendNoteItem::statements()
{
    // Built on the first call of any Do method, then kept until the object is destroyed, so every
    // later call reuses the same prepared statements on the same connection.
    if (!m_statements)
        m_statements = std::make_unique<Statements>(connection());
    return *m_statements;
}

void TObj_SendNoteItem::DoOpen()
{
    SqlQuery &query = statements().open;
    query.bind(QStringLiteral("id"), id);
    query.exec();
    // When no row has this id, found is false and every field takes what an empty QVariant
    // converts to: id 0, texts empty, numbers 0.
    const bool found = query.next();
    const auto value = [&](const QString &column) { return found ? query.value(column) : QVariant(); };
    // id is taken back from the row, so a miss also resets it to 0.
    id = value(QStringLiteral("id")).toLongLong();
    SendNoteNum = value(QStringLiteral("送货单号")).toString();
    OrderNum = value(QStringLiteral("订单号码")).toString();
    HuoPinName = value(QStringLiteral("货品名称")).toString();
    GuiGe = value(QStringLiteral("规格")).toString();
    Count = value(QStringLiteral("数量")).toInt();
    Weight = value(QStringLiteral("重量")).toDouble();
    DanJia = value(QStringLiteral("单价")).toDouble();
    JianShu = value(QStringLiteral("件数")).toInt();
    Memo = value(QStringLiteral("备注")).toString();
    // finish tells the driver that no more rows will be fetched until the reused statement runs
    // again for another id.
    query.query().finish();
}

// These are the nine placeholders that the update and the insert share. id is not among them:
// Modify binds it itself, and the insert has none.
void TObj_SendNoteItem::bindFields(SqlQuery &query) const
{
    query.bind(QStringLiteral("SendNoteNum"), SendNoteNum);
    query.bind(QStringLiteral("OrderNum"), OrderNum);
    query.bind(QStringLiteral("HuoPinName"), HuoPinName);
    query.bind(QStringLiteral("GuiGe"), GuiGe);
    query.bind(QStringLiteral("Count"), Count);
    query.bind(QStringLiteral("Weight"), Weight);
    query.bind(QStringLiteral("DanJia"), DanJia);
    query.bind(QStringLiteral("JianShu"), JianShu);
    query.bind(QStringLiteral("Memo"), Memo);
}

// Writes every field over row id. An id that matches no row updates nothing.
void TObj_SendNoteItem::DoModify()
{
    SqlQuery &query = statements().modify;
    bindFields(query);
    query.bind(QStringLiteral("id"), id);
    query.exec();
}

// An id that matches no row deletes nothing.
void TObj_SendNoteItem::DoDelete()
{
    SqlQuery &query = statements().remove;
    query.bind(QStringLiteral("id"), id);
    query.exec();
}

// The database gives the new line its id; the field keeps what it held.
void TObj_SendNoteItem::DoAddNew()
{
    SqlQuery &query = statements().addNew;
    bindFields(query);
    query.exec();
}
