#pragma once

// What the database benchmarks share: a stopwatch and a database of their own on either engine.

#include "db/DatabaseCreator.h"
#include "db/DbError.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <functional>

inline double millisecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Points the settings at a database of the engine named databaseName and builds it. Returns an empty
// text, or why the engine cannot be measured.
inline QString prepareDatabase(DbEngine engine, const QString &databaseName)
{
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    settings.WriteValue(QStringLiteral("VoraQuarrowDBName"), rvString, databaseName);
    QString scripts = QStringLiteral(QUARROW_SQL_SCRIPTS "/sqlite");
    if (engine == DbEngine::SQLite) {
        settings.setDBServer(QStringLiteral("."));
        settings.setSaPwd(QStringLiteral("bench-password"));
    } else {
        const QString server = qEnvironmentVariable("QUARROW_TEST_PGSERVER");
        if (server.isEmpty())
            return QStringLiteral("no PostgreSQL server: run through `make bench`");
        settings.setDBServer(server);
        settings.setSaPwd(qEnvironmentVariable("QUARROW_TEST_PGPASSWORD"));
        settings.WriteValue(QStringLiteral("VoraQuarrowDBUser"), rvString,
                            qEnvironmentVariable("QUARROW_TEST_PGUSER"));
        scripts = QStringLiteral(QUARROW_SQL_SCRIPTS "/postgres");
    }
    try {
        DatabaseCreator creator(StoredConnection::fromSettings(settings), QStringLiteral("admin"));
        creator.setScriptFolder(scripts);
        creator.run();
    } catch (const DbError &e) {
        return e.message();
    }
    return {};
}

// The engine's own connection, as plain as it comes: opened with the settings' server and the pragmas
// the program's connection sets, handed to work, closed again. False when anything fails.
inline bool withPlainConnection(const ConnectionSettings &settings,
                                const std::function<bool(QSqlDatabase &)> &work)
{
    const QString name = QStringLiteral("baseline");
    bool ok = false;
    {
        QSqlDatabase db;
        if (settings.engine == DbEngine::SQLite) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(settings.sqliteFile);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        } else {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(settings.host);
            db.setPort(settings.port);
            db.setDatabaseName(settings.databaseName);
            db.setUserName(settings.userName);
            db.setPassword(settings.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        }
        if (db.open()) {
            QSqlQuery pragmas(db);
            ok = settings.engine != DbEngine::SQLite ||
                 (pragmas.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) &&
                  pragmas.exec(QStringLiteral("PRAGMA foreign_keys = OFF")));
            ok = ok && work(db);
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
