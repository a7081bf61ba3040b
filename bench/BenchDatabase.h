#pragma once

// What the database benchmarks share: a stopwatch and a database of their own on either engine.

#include "db/DatabaseCreator.h"
#include "db/DbError.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"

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
