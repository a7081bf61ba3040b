#include "TObj_SendNoteHead.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "db/StoredProc.h"
#include "notes/SendNoteClosing.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TObj_SendNoteHead", text);
}

// Whether a lookup finds a row; the statement is reset so that it holds no read lock until its next use.
bool firstRow(SqlQuery &query, QVariant *value = nullptr)
{
    query.exec();
    const bool found = query.next();
    if (found && value)
        *value = query.value(0);
    query.query().finish();
    return found;
}

} // namespace

struct TObj_SendNoteHead::Statements
{
    explicit Statements(DbConnection &db)
        : open(db, QStringLiteral("select * from VIEW_SendNoteHeads where 送货单号 = :SendNoteNum")),
          // Only the writer's own note is changed; the customer may change only to one of the writer's.
          modify(db,
                 QStringLiteral("update SendNoteHeads \n"
                                "set 数量单位 = :CountUnit ,重量单位 = :WeightUnit,计价单位 = :JiJiaUnit,"
                                "货币 = :HuoBi,货款已收 = :HuoKuanYiShou,说明 = :Memo,送货人 = :Sendor,"
                                "客户编号 = :CustID\nwhere 送货单号 = :SendNoteNum and ") +
                     writerMatches(db) + QStringLiteral(" and (") +
                     IdMatch::condition(db, QStringLiteral("客户编号"), QStringLiteral("CustID")) +
                     QStringLiteral(" or exists (select 1 from cust where ") + ownCustomer(db) +
                     QStringLiteral("))")),
          remove(db, QStringLiteral("delete from SendNoteHeads where 送货单号 = :SendNoteNum and ") +
                         writerMatches(db)),
          writtenByActingUser(db, QStringLiteral("select ") + writerMatches(db) +
                                      QStringLiteral(" from SendNoteHeads where 送货单号 = :SendNoteNum")),
          customerOfActingUser(db, QStringLiteral("select 1 from cust where ") + ownCustomer(db)),
          addNew(db, QStringLiteral("usp_AddSendNoteHead;1")), closer(db)
    {
    }

    static QString writerMatches(const DbConnection &db)
    {
        return IdMatch::condition(db, QStringLiteral("用户ID"), QStringLiteral("ActingUser"));
    }

    static QString ownCustomer(const DbConnection &db)
    {
        return IdMatch::condition(db, QStringLiteral("custID"), QStringLiteral("CustID")) +
               QStringLiteral(" and ") +
               IdMatch::condition(db, QStringLiteral("userID"), QStringLiteral("ActingUser"));
    }

    SqlQuery open;
    SqlQuery modify;
    SqlQuery remove;
    SqlQuery writtenByActingUser; // no row for an unknown number
    SqlQuery customerOfActingUser;
    StoredProc addNew; // keeps the last number it gave, which goes back in on the next call
    SendNoteClosing::Closer closer;
};

TObj_SendNoteHead::TObj_SendNoteHead(DbConnection &connection) : TObj_Gene(connection) {}

TObj_SendNoteHead::~TObj_SendNoteHead() = default;

TObj_SendNoteHead::Statements &TObj_SendNoteHead::statements()
{
    if (!m_statements)
        m_statements = std::make_unique<Statements>(connection());
    return *m_statements;
}

void TObj_SendNoteHead::requireActingUser() const
{
    // Without a user, the owner conditions would match notes whose writer is blank.
    if (ActingUser.trimmed().isEmpty())
        throw DbError(tr("没有当前用户，不能新增、修改或删除送货单。"));
}

void TObj_SendNoteHead::DoOpen()
{
    SqlQuery &query = statements().open;
    query.bind(QStringLiteral("SendNoteNum"), ObjID);
    query.exec();
    const bool found = query.next();
    const auto value = [&](const QString &column) { return found ? query.value(column) : QVariant(); };
    ObjID = value(QStringLiteral("送货单号")).toString();
    CountUnit = value(QStringLiteral("数量单位")).toString();
    WeightUnit = value(QStringLiteral("重量单位")).toString();
    JiJiaUnit = value(QStringLiteral("计价单位")).toString();
    HuoBi = value(QStringLiteral("货币")).toString();
    UserID = value(QStringLiteral("用户ID")).toString();
    HuoKuanYiShou = value(QStringLiteral("货款已收")).toInt() != 0;
    Memo = value(QStringLiteral("说明")).toString();
    SendDate = value(QStringLiteral("日期")).toDateTime();
    CustID = value(QStringLiteral("客户编号")).toString();
    Sendor = value(QStringLiteral("送货人")).toString();
    query.query().finish();
}

// The statement's owner condition changed nothing: the note does not exist (nothing to do), or the
// acting user did not write it, or (for a change) the new customer is not the acting user's.
void TObj_SendNoteHead::explainUnchangedNote(bool modifying)
{
    SqlQuery &lookup = statements().writtenByActingUser;
    lookup.bind(QStringLiteral("SendNoteNum"), ObjID);
    lookup.bind(QStringLiteral("ActingUser"), ActingUser);
    QVariant ownNote;
    if (!firstRow(lookup, &ownNote))
        return;
    if (!ownNote.toBool())
        throw DbError(tr("送货单“%1”不属于您，您只能修改或删除自己的送货单。").arg(ObjID));
    if (modifying)
        throw DbError(tr("客户“%1”不属于您，您只能为自己的客户开送货单。").arg(CustID));
}

void TObj_SendNoteHead::DoModify()
{
    requireActingUser();
    SqlQuery &query = statements().modify;
    query.bind(QStringLiteral("CountUnit"), CountUnit);
    query.bind(QStringLiteral("WeightUnit"), WeightUnit);
    query.bind(QStringLiteral("JiJiaUnit"), JiJiaUnit);
    query.bind(QStringLiteral("HuoBi"), HuoBi);
    query.bind(QStringLiteral("HuoKuanYiShou"), HuoKuanYiShou);
    query.bind(QStringLiteral("Memo"), Memo);
    query.bind(QStringLiteral("Sendor"), Sendor);
    query.bind(QStringLiteral("CustID"), CustID);
    query.bind(QStringLiteral("SendNoteNum"), ObjID);
    query.bind(QStringLiteral("ActingUser"), ActingUser);
    query.exec();
    if (query.query().numRowsAffected() == 0)
        explainUnchangedNote(true);
}

// Lines and fees are not touched: the note writer deletes them in the same transaction.
void TObj_SendNoteHead::DoDelete()
{
    requireActingUser();
    SqlQuery &query = statements().remove;
    query.bind(QStringLiteral("SendNoteNum"), ObjID);
    query.bind(QStringLiteral("ActingUser"), ActingUser);
    query.exec();
    if (query.query().numRowsAffected() == 0)
        explainUnchangedNote(false);
}

// A note is written by the acting user, for one of the acting user's customers. Customers never change
// owner, so the check holds for the call that follows it (in the caller's transaction, if any).
void TObj_SendNoteHead::DoAddNew()
{
    requireActingUser();
    if (!UserID.isEmpty() && UserID != ActingUser)
        throw DbError(tr("新增的送货单只能属于您自己，不能属于用户“%1”。").arg(UserID));
    Statements &s = statements();
    s.customerOfActingUser.bind(QStringLiteral("CustID"), CustID);
    s.customerOfActingUser.bind(QStringLiteral("ActingUser"), ActingUser);
    if (!firstRow(s.customerOfActingUser))
        throw DbError(tr("客户“%1”不属于您，您只能为自己的客户开送货单。").arg(CustID));

    StoredProc &proc = s.addNew;
    proc.setParam(QStringLiteral("@CountUnit"), CountUnit);
    proc.setParam(QStringLiteral("@WeightUnit"), WeightUnit);
    proc.setParam(QStringLiteral("@JiJiaUnit"), JiJiaUnit);
    proc.setParam(QStringLiteral("@HuoBi"), HuoBi);
    proc.setParam(QStringLiteral("@UserID"), ActingUser);
    proc.setParam(QStringLiteral("@Memo"), Memo);
    proc.setParam(QStringLiteral("@custID"), CustID);
    proc.setParam(QStringLiteral("@Sendor"), Sendor);
    proc.execute();
    const QVariant number = proc.paramValue(QStringLiteral("@SendNoteNum"));
    if (number.isNull())
        throw DbError(tr("没有得到新的送货单号。"));
    ObjID = number.toString();
}

void TObj_SendNoteHead::SetJieDan(bool closed)
{
    SendNoteClosing::Closer &closer = statements().closer;
    DbConnection::Transaction unit(connection());
    closer.actFor(ActingUser);
    closer.write(ObjID, closed);
    unit.commit();
}
