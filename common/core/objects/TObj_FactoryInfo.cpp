/*
 * Keeps the single row of FactoryInfo. Open reads the first row and remembers it under an empty
 * key. Delete compares a locked re-read with that row before deleting every row, and add inserts a
 * row and then remembers it on commit. Modify runs delete and then add inside one outer
 * transaction.
 */
#include "TObj_FactoryInfo.h"

#include "db/DbConnection.h"
#include "db/SqlQuery.h"

void TObj_FactoryInfo::DoOpen()
{
    SqlQuery query(connection(), QStringLiteral("select * from FactoryInfo"));
    query.exec();
    const bool found = query.next();
    // With an empty key, holds compares "" with "", so once Open has run, every write by this
    // object is checked.
    m_loaded.remember(QString(), RecordValues::read(query, found));
    FactoryName = found ? query.value(QStringLiteral("工厂名称")).toString() : QString();
    Address = found ? query.value(QStringLiteral("地址")).toString() : QString();
    Phone = found ? query.value(QStringLiteral("电话")).toString() : QString();
    Fax = found ? query.value(QStringLiteral("传真")).toString() : QString();
}

// The row as Open reads it. The table has no key to lock a row by: writers of the table wait for each
// other until the transaction ends.
QVariantList TObj_FactoryInfo::lockedRow()
{
    // This lock mode conflicts with itself, so a second writer waits until the first one's
    // transaction ends.
    if (connection().engine() == DbEngine::PostgreSQL)
        connection().executeBatch(QStringLiteral("lock table FactoryInfo in share row exclusive mode"));
    SqlQuery query(connection(), QStringLiteral("select * from FactoryInfo"));
    query.exec();
    const bool found = query.next();
    return RecordValues::read(query, found);
}

void TObj_FactoryInfo::DoModify()
{
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    // Delete runs the change check first, so a changed row refuses the whole replace before
    // anything is inserted.
    DoDelete();
    DoAddNew();
    unit.commit();
}

void TObj_FactoryInfo::DoDelete()
{
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    m_loaded.requireUnchanged(QString(), [this] { return lockedRow(); });
    SqlQuery query(connection(), QStringLiteral("delete from FactoryInfo"));
    query.exec();
    // After the delete, no row is remembered.
    m_loaded.refreshOnCommit(connection(), QString(), [] { return QVariantList(); });
    unit.commit();
}

void TObj_FactoryInfo::DoAddNew()
{
    SqlQuery query(connection(),
                   QStringLiteral("insert into FactoryInfo\n(工厂名称,地址,电话,传真)\nvalues\n"
                                  "(:FactoryName,:Address,:Phone,:Fax)"));
    query.bind(QStringLiteral("FactoryName"), FactoryName);
    query.bind(QStringLiteral("Address"), Address);
    query.bind(QStringLiteral("Phone"), Phone);
    query.bind(QStringLiteral("Fax"), Fax);
    DbConnection::Transaction unit(connection(), DbConnection::Transaction::Write);
    query.exec();
    // The inserted row is read back inside the transaction and becomes the remembered one only
    // after the commit.
    m_loaded.rememberOnCommit(connection(), QString(), lockedRow());
    unit.commit();
}
