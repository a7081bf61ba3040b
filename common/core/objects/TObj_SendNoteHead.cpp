#include "TObj_SendNoteHead.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/IdMatch.h"
#include "db/SqlQuery.h"
#include "db/StoredProc.h"
#include "notes/SendNoteClosing.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(TObj_SendNoteHead)
};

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

// The columns of a header as a write compares them: the table's own, read alike from the view that
// Open reads and from the table itself (the customer's name in the view belongs to the customer).
const QStringList &headerColumns()
{
    static const QStringList columns{
        QStringLiteral("送货单号"), QStringLiteral("数量单位"), QStringLiteral("重量单位"),
        QStringLiteral("计价单位"), QStringLiteral("货币"),     QStringLiteral("用户ID"),
        QStringLiteral("货款已收"), QStringLiteral("说明"),     QStringLiteral("日期"),
        QStringLiteral("客户编号"), QStringLiteral("送货人")};
    return columns;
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
          lockedHeader(db, QStringLiteral("select ") + headerColumns().join(QLatin1Char(',')) +
                               QStringLiteral(" from SendNoteHeads where 送货单号 = :SendNoteNum") +
                               RecordValues::lockClause(db)),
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
    SqlQuery lockedHeader;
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
        throw DbError(Text::tr("没有当前用户，不能新增、修改或删除送货单。"));
}

void TObj_SendNoteHead::DoOpen()
{
    const QString number = ObjID;
    SqlQuery &query = statements().open;
    query.bind(QStringLiteral("SendNoteNum"), number);
    query.exec();
    const bool found = query.next();
    const QVariantList header = RecordValues::read(query, found, headerColumns());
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
    m_loadedHeader.remember(number, header);
    m_loadedContent.remember(number, found ? SendNoteContent::load(connection(), ObjID) : SendNoteContent());
}

// The stored header of note ObjID, held against other writers until the transaction ends.
QVariantList TObj_SendNoteHead::lockedHeader()
{
    SqlQuery &query = statements().lockedHeader;
    query.bind(QStringLiteral("SendNoteNum"), ObjID);
    query.exec();
    QVariantList header;
    if (query.next()) {
        for (int column = 0; column < headerColumns().size(); ++column)
            header.append(query.value(column));
    }
    query.query().finish();
    return header;
}

// The header is locked first: every writer of the note's lines and fees holds that lock while it
// writes them, so that the lines and fees read after it are current.
void TObj_SendNoteHead::requireHeaderUnchanged()
{
    m_loadedHeader.requireUnchanged(ObjID, [this] { return lockedHeader(); });
}

void TObj_SendNoteHead::requireContentUnchanged(const SendNoteContent &stored) const
{
    m_loadedContent.requireUnchanged(ObjID, [&stored] { return stored; });
}

// After a write of the held note that found it unchanged: the header as loaded, with the columns the
// write has set. Worked out rather than read again, which would cost a modify another statement; the
// values are those the engine gives back (texts as they are, the flag as a number).
void TObj_SendNoteHead::refreshHeaderOnCommit(const QList<std::pair<QString, QVariant>> &written)
{
    m_loadedHeader.refreshOnCommit(connection(), ObjID, [&] {
        QVariantList header = m_loadedHeader.values();
        if (!header.isEmpty()) {
            for (const auto &[column, value] : written)
                header[headerColumns().indexOf(column)] = value;
        }
        return header;
    });
}

// Decided once the transaction has committed: a note added in it is held only from then on.
void TObj_SendNoteHead::contentWritten(const SendNoteContent &content)
{
    connection().afterCommit([this, number = ObjID, content] {
        if (m_loadedContent.holds(number))
            m_loadedContent.remember(number, content);
    });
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
        throw DbError(Text::tr("送货单“%1”不属于您，您只能修改或删除自己的送货单。").arg(ObjID));
    if (modifying)
        throw DbError(Text::tr("客户“%1”不属于您，您只能为自己的客户开送货单。").arg(CustID));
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
    refreshHeaderOnCommit({{QStringLiteral("数量单位"), CountUnit},
                           {QStringLiteral("重量单位"), WeightUnit},
                           {QStringLiteral("计价单位"), JiJiaUnit},
                           {QStringLiteral("货币"), HuoBi},
                           {QStringLiteral("货款已收"), HuoKuanYiShou ? 1 : 0},
                           {QStringLiteral("说明"), Memo},
                           {QStringLiteral("送货人"), Sendor},
                           {QStringLiteral("客户编号"), CustID}});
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
    m_loadedHeader.refreshOnCommit(connection(), ObjID, [] { return QVariantList(); });
}

// A note is written by the acting user, for one of the acting user's customers. Customers never change
// owner, so the check holds for the call that follows it (in the caller's transaction, if any).
void TObj_SendNoteHead::DoAddNew()
{
    requireActingUser();
    if (!UserID.isEmpty() && UserID != ActingUser)
        throw DbError(Text::tr("新增的送货单只能属于您自己，不能属于用户“%1”。").arg(UserID));
    Statements &s = statements();
    s.customerOfActingUser.bind(QStringLiteral("CustID"), CustID);
    s.customerOfActingUser.bind(QStringLiteral("ActingUser"), ActingUser);
    if (!firstRow(s.customerOfActingUser))
        throw DbError(Text::tr("客户“%1”不属于您，您只能为自己的客户开送货单。").arg(CustID));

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
        throw DbError(Text::tr("没有得到新的送货单号。"));
    ObjID = number.toString();
    // the new note has no lines or fees until the note writer adds them
    m_loadedHeader.rememberOnCommit(connection(), ObjID, lockedHeader());
    m_loadedContent.rememberOnCommit(connection(), ObjID, SendNoteContent());
}

void TObj_SendNoteHead::SetJieDan(bool closed)
{
    SendNoteClosing::Closer &closer = statements().closer;
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    requireHeaderUnchanged();
    m_loadedContent.requireUnchanged(ObjID, [this] { return SendNoteContent::load(connection(), ObjID); });
    closer.actFor(ActingUser);
    closer.write(ObjID, closed);
    refreshHeaderOnCommit({{QStringLiteral("货款已收"), closed ? 1 : 0}});
    unit.commit();
}
