/*
 * Loads and writes one row of cust. Open remembers the row it read in m_loaded. Modify and delete
 * open a write transaction, compare a locked re-read with the remembered row, and run a statement
 * limited to the acting user's rows. The row as then stored is remembered once the transaction
 * commits. AddNew inserts with the acting user as owner. ID comparisons go through IdMatch for the
 * connection's engine.
 */
#include "TObj_Cust.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/IdMatch.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>

namespace {

// A missing row gives empty text, so Open of an unknown ID clears every field.
QString text(const SqlQuery &query, bool found, const char *column)
{
    return found ? query.value(QString::fromLatin1(column)).toString() : QString();
}

} // namespace

QString TObj_Cust::idMatches(const char *column, const char *parameter) const
{
    return IdMatch::condition(connection(), QString::fromLatin1(column), QString::fromLatin1(parameter));
}

void TObj_Cust::DoOpen()
{
    SqlQuery query(connection(),
                   QStringLiteral("select * from cust where ") + idMatches("custID", "CustID"));
    query.bind(QStringLiteral("CustID"), ObjID);
    query.exec();
    const bool found = query.next();
    // The row is remembered even when it is not found: the empty list then stands for "no such
    // record", and a later write of this ID is refused if someone has added the customer since.
    m_loaded.remember(ObjID, RecordValues::read(query, found));
    CustName = text(query, found, "CustName");
    userID = text(query, found, "userID");
    Address = text(query, found, "address");
    Phone = text(query, found, "phone");
    Fax = text(query, found, "fax");
    EMail = text(query, found, "email");
    PostNumber = text(query, found, "postnumber");
    Contactor = text(query, found, "contactor");
    Memo = text(query, found, "memo");
    WWW = text(query, found, "www");
}

// Everything but the key and the owner; parameter names match without regard to case.
void TObj_Cust::bindDetails(SqlQuery &query) const
{
    query.bind(QStringLiteral("custName"), CustName);
    query.bind(QStringLiteral("address"), Address);
    query.bind(QStringLiteral("phone"), Phone);
    query.bind(QStringLiteral("fax"), Fax);
    query.bind(QStringLiteral("email"), EMail);
    query.bind(QStringLiteral("postnumber"), PostNumber);
    query.bind(QStringLiteral("contactor"), Contactor);
    query.bind(QStringLiteral("memo"), Memo);
    query.bind(QStringLiteral("www"), WWW);
}

void TObj_Cust::requireActingUser() const
{
    if (ActingUser.isEmpty())
        throw DbError(QCoreApplication::translate("TObj_Cust", "没有当前用户，不能新增、修改或删除客户。"));
}

// Only rows of the acting user are addressed by the owner condition in the statement itself; when
// nothing changed, the customer either does not exist (nothing to do) or belongs to somebody else.
void TObj_Cust::writeOwnCustomer(SqlQuery &statement)
{
    statement.bind(QStringLiteral("CustID"), ObjID);
    statement.bind(QStringLiteral("ActingUser"), ActingUser);
    statement.exec();
    if (statement.query().numRowsAffected() > 0)
        return;
    // This second lookup has no owner condition, so it tells a missing customer from one that
    // belongs to someone else; when nothing is found, the method returns without error.
    SqlQuery existing(connection(),
                      QStringLiteral("select 1 from cust where ") + idMatches("custID", "CustID"));
    existing.bind(QStringLiteral("CustID"), ObjID);
    existing.exec();
    if (existing.next())
        throw DbError(
            QCoreApplication::translate("TObj_Cust", "客户“%1”不属于您，您只能修改或删除自己的客户。")
                .arg(ObjID));
}

// The stored customer ObjID, held against other writers until the transaction ends.
QVariantList TObj_Cust::lockedRow()
{
    SqlQuery query(connection(), QStringLiteral("select * from cust where ") +
                                     idMatches("custID", "CustID") + RecordValues::lockClause(connection()));
    query.bind(QStringLiteral("CustID"), ObjID);
    query.exec();
    const bool found = query.next();
    return RecordValues::read(query, found);
}

QString TObj_Cust::ownCustomerCondition() const
{
    return idMatches("custID", "CustID") + QStringLiteral(" and ") + idMatches("userID", "ActingUser");
}

void TObj_Cust::DoModify()
{
    requireActingUser();
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    // The check runs inside the transaction and before the update, so a changed or deleted row
    // throws RecordChanged before anything is written.
    m_loaded.requireUnchanged(ObjID, [this] { return lockedRow(); });
    SqlQuery query(
        connection(),
        QStringLiteral("update cust set custname = :custName, address = :address, phone = :phone ,"
                       "fax = :fax,email = :email,postnumber = :postnumber,contactor = :contactor,"
                       "memo = :memo,www = :www \nwhere ") +
            ownCustomerCondition());
    bindDetails(query);
    writeOwnCustomer(query);
    // The row is read again after the update, so the remembered values are those this write left.
    // They are taken over only if the commit succeeds.
    m_loaded.refreshOnCommit(connection(), ObjID, [this] { return lockedRow(); });
    unit.commit();
}

void TObj_Cust::DoDelete()
{
    requireActingUser();
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    m_loaded.requireUnchanged(ObjID, [this] { return lockedRow(); });
    SqlQuery query(connection(), QStringLiteral("delete from Cust where ") + ownCustomerCondition());
    writeOwnCustomer(query);
    // After the delete, an empty list is remembered, so the customer counts as absent from then
    // on.
    m_loaded.refreshOnCommit(connection(), ObjID, [] { return QVariantList(); });
    unit.commit();
}

// The new customer belongs to the acting user; a caller cannot add one for somebody else.
void TObj_Cust::DoAddNew()
{
    requireActingUser();
    // An empty userID is accepted, and the row always stores ActingUser as its owner.
    if (!userID.isEmpty() && userID != ActingUser)
        throw DbError(
            QCoreApplication::translate("TObj_Cust", "新增的客户只能属于您自己，不能属于用户“%1”。")
                .arg(userID));
    SqlQuery query(
        connection(),
        QStringLiteral("insert into Cust (CustID,CustName,userID,Address,phone,fax,email,postnumber,"
                       "contactor,memo,WWW) \nvalues (:CustID,:CustName,:userID,:Address,:Phone,:Fax,"
                       ":EMail,:PostNumber,:Contactor,:Memo,:WWW)"));
    query.bind(QStringLiteral("CustID"), ObjID);
    query.bind(QStringLiteral("userID"), ActingUser);
    bindDetails(query);
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    query.exec();
    // lockedRow reads the new row inside the same transaction, right after the insert. Its values
    // become the remembered ones only after the commit.
    m_loaded.rememberOnCommit(connection(), ObjID, lockedRow());
    unit.commit();
}
