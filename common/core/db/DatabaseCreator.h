#pragma once

#include "ConnectionSettings.h"

#include <functional>
#include <memory>

class DbConnection;

// Builds the database from the two creation scripts of its engine: "CreateDataBase.sql" in the
// server's own database, then "CreateTable.sql" in the program's database. Afterwards the initial
// administrator's password is set to the configured one.
class DatabaseCreator
{
public:
    using Progress = std::function<void(int position, int maximum)>;

    DatabaseCreator(ConnectionSettings settings, QString initialAdminPassword);

    void setScriptFolder(const QString &folder) { m_scriptFolder = folder; }
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Throws DbError; scripts batches run before a failure stay run.
    void run();

    static const QString &initialAdminId();

private:
    // Runs one script and hands back the connection it ran on.
    std::unique_ptr<DbConnection> runScript(const QString &fileName, DbCatalog catalog);

    ConnectionSettings m_settings;
    QString m_initialAdminPassword;
    QString m_scriptFolder;
    Progress m_progress;
};
