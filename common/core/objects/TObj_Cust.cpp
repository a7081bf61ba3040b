#include "TObj_Cust.h"

#include "db/DbError.h"
#include "db/SqlQuery.h"

#include <QCoreApplication>

namespace {

QString text(const SqlQuery &query, bool found, const char *column)
{
    return found ? query.value(QString::fromLatin1(column)).toString() : QString();
}

} // namespace

void TObj_Cust::DoOpen()
{
    SqlQuery query(connection(), QStringLiteral("select * from cust where custID = :CustID"));
    query.bind(QStringLiteral("CustID"), ObjID);
    query.exec();
    const bool found = query.next();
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

void TObj_Cust::checkOwner()
{
    if (ActingUser.isEmpty())
        return;
    SqlQuery query(connection(), QStringLiteral("select userID from cust where custID = :CustID"));
    query.bind(QStringLiteral("CustID"), ObjID);
    query.exec();
    // a customer that does not exist is left to the statement, which changes nothing
    if (query.next() && query.value(0).toString() != ActingUser)
        throw DbError(QCoreApplication::translate("TObj_Cust", "客户“%1”不属于您，您只能修改或删除自己的客户。")
                          .arg(ObjID));
}

void TObj_Cust::DoModify()
{
    checkOwner();
    SqlQuery query(connection(),
                   QStringLiteral("update cust set custname = :custName, address = :address, phone = :phone ,"
                                  "fax = :fax,email = :email,postnumber = :postnumber,contactor = :contactor,"
                                  "memo = :memo,www = :www \nwhere custID = :CustId"));
    query.bind(QStringLiteral("Custid"), ObjID);
    bindDetails(query);
    query.exec();
}

void TObj_Cust::DoDelete()
{
    checkOwner();
    SqlQuery query(connection(), QStringLiteral("delete from Cust where CustID = :CustID"));
    query.bind(QStringLiteral("custID"), ObjID);
    query.exec();
}

void TObj_Cust::DoAddNew()
{
    SqlQuery query(connection(),
                   QStringLiteral("insert into Cust (CustID,CustName,userID,Address,phone,fax,email,postnumber,"
                                  "contactor,memo,WWW) \nvalues (:CustID,:CustName,:userID,:Address,:Phone,:Fax,"
                                  ":EMail,:PostNumber,:Contactor,:Memo,:WWW)"));
    query.bind(QStringLiteral("CustID"), ObjID);
    query.bind(QStringLiteral("userID"), userID);
    bindDetails(query);
    query.exec();
}
