#include "TObj_FactoryInfo.h"

#include "db/DbConnection.h"
#include "db/SqlQuery.h"

void TObj_FactoryInfo::DoOpen()
{
    SqlQuery query(connection(), QStringLiteral("select * from FactoryInfo"));
    query.exec();
    const bool found = query.next();
    FactoryName = found ? query.value(QStringLiteral("工厂名称")).toString() : QString();
    Address = found ? query.value(QStringLiteral("地址")).toString() : QString();
    Phone = found ? query.value(QStringLiteral("电话")).toString() : QString();
    Fax = found ? query.value(QStringLiteral("传真")).toString() : QString();
}

void TObj_FactoryInfo::DoModify()
{
    DbConnection::Transaction unit(connection());
    DoDelete();
    DoAddNew();
    unit.commit();
}

void TObj_FactoryInfo::DoDelete()
{
    SqlQuery query(connection(), QStringLiteral("delete from FactoryInfo"));
    query.exec();
}

void TObj_FactoryInfo::DoAddNew()
{
    SqlQuery query(connection(), QStringLiteral("insert into FactoryInfo\n(工厂名称,地址,电话,传真)\nvalues\n"
                                                "(:FactoryName,:Address,:Phone,:Fax)"));
    query.bind(QStringLiteral("FactoryName"), FactoryName);
    query.bind(QStringLiteral("Address"), Address);
    query.bind(QStringLiteral("Phone"), Phone);
    query.bind(QStringLiteral("Fax"), Fax);
    query.exec();
}
