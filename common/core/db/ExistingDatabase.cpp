/*
 * Decides whether the database the settings point to holds anything a freshly built database would
 * not. The embedded engine only needs its file to exist; the server engine first opens the server
 * catalog and looks the name up in pg_database. If the database exists, it is opened with the
 * settings, and each table is probed for one row that counts.
 */
#include "ExistingDatabase.h"

#include "DbConnection.h"
#include "SqlQuery.h"

#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <utility>

namespace {

QString quoted(const QString &identifier)
{
    // Doubles any embedded quote, so my"t becomes "my""t".
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Every table of the database, each as a qualified, quoted name with its bare name.
QList<std::pair<QString, QString>> tablesOf(DbConnection &db)
{
    const bool embedded = db.engine() == DbEngine::SQLite;
    // The escape character makes "_" literal, so only the engine's own sqlite_ tables are left
    // out. The server query skips the system schemas.
    SqlQuery query(db, embedded
                           ? QStringLiteral("select '', name from sqlite_master "
                                            "where type = 'table' and name not like 'sqlite!_%' escape '!'")
                           : QStringLiteral("select table_schema, table_name from information_schema.tables "
                                            "where table_type = 'BASE TABLE' "
                                            "and table_schema not in ('pg_catalog', 'information_schema')"));
    query.exec();
    QList<std::pair<QString, QString>> tables;
    while (query.next()) {
        const QString schema = query.value(0).toString();
        const QString name = query.value(1).toString();
        // SQLite has no schema here and gives an empty one, so its tables are named unqualified.
        tables.append(
            {schema.isEmpty() ? quoted(name) : quoted(schema) + QLatin1Char('.') + quoted(name), name});
    }
    return tables;
}

bool tableHoldsData(DbConnection &db, const QString &qualifiedName, const QString &name,
                    const QString &initialAdminId)
{
    // Bookkeeping that every new database has.
    if (name.compare(QLatin1String("SignGlbl"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("db_login"), Qt::CaseInsensitive) == 0)
        return false;
    // In the users table the initial administrator is expected, so only a row with another userID
    // counts.
    const bool users = name.compare(QLatin1String("users"), Qt::CaseInsensitive) == 0;
    SqlQuery query(db, QStringLiteral("select 1 from ") + qualifiedName +
                           (users ? QStringLiteral(" where userID <> :admin") : QString()) +
                           QStringLiteral(" limit 1"));
    if (users)
        query.bind(QStringLiteral("admin"), initialAdminId);
    query.exec();
    // LIMIT 1 stops each probe at the first row.
    return query.next();
}

bool exists(const ConnectionSettings &settings)
{
    if (settings.engine == DbEngine::SQLite)
        return QFileInfo::exists(settings.sqliteFile);
    // Opening the server catalog may throw DbError, for example on a refused login.
    const auto server = DbConnection::open(settings, DbCatalog::Server);
    return ExistingDatabase::existsOnServer(*server, settings.databaseName);
}

} // namespace

namespace ExistingDatabase {

bool existsOnServer(DbConnection &server, const QString &databaseName)
{
    SqlQuery query(server, QStringLiteral("select 1 from pg_database where datname = :name"));
    query.bind(QStringLiteral("name"), databaseName);
    query.exec();
    return query.next();
}

bool holdsData(const ConnectionSettings &settings, const QString &initialAdminId)
{
    // A missing file or database ends the check before any connection to it is opened.
    if (!exists(settings))
        return false;
    const auto db = DbConnection::open(settings, DbCatalog::Application);
    const auto tables = tablesOf(*db);
    // any_of stops at the first table that holds data, so the remaining tables are not probed.
    return std::any_of(tables.cbegin(), tables.cend(), [&](const auto &table) {
        return tableHoldsData(*db, table.first, table.second, initialAdminId);
    });
}

} // namespace ExistingDatabase
