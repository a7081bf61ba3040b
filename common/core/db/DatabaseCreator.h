#pragma once

#include "ConnectionSettings.h"
#include "DatabaseSwap.h"

#include <functional>
#include <memory>

class DbConnection;

// Builds the database from the two creation scripts of its engine: "CreateDataBase.sql" in the
// server's own database, then "CreateTable.sql" in the new database, and sets the initial
// administrator's password to the configured one. The database is built under a temporary name and
// replaces the existing one only when it is complete.
class DatabaseCreator
{
public:
    using Progress = std::function<void(int position, int maximum)>;
    // Asked before a database that holds data is replaced; false keeps it.
    using ConfirmReplace = std::function<bool(const QString &databaseName)>;
    // Runs once the replacement of a database that holds data is confirmed, before anything is changed
    // (to keep a copy of it); an error it throws stops the run.
    using BeforeReplace = std::function<void(const ConnectionSettings &existing)>;

    // The width of the password parameter, in characters.
    static constexpr int kMaxPasswordLength = 50;

    DatabaseCreator(ConnectionSettings settings, QString initialAdminPassword);

    void setScriptFolder(const QString &folder) { m_scriptFolder = folder; }
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    // Without a confirmation, a database that holds data is replaced without asking.
    void setConfirmReplace(ConfirmReplace confirm) { m_confirmReplace = std::move(confirm); }
    void setBeforeReplace(BeforeReplace before) { m_beforeReplace = std::move(before); }

    // Returns false when the replacement was declined; nothing has been changed then. Throws DbError;
    // the existing database then stays as it was.
    bool run();

    static const QString &initialAdminId();
    // Throws DbError for a password the password parameter cannot hold or one with control characters.
    static void checkInitialAdminPassword(const QString &password);

private:
    // Runs one script and hands back the connection it ran on.
    std::unique_ptr<DbConnection> runScript(const QString &fileName, DbCatalog catalog);
    void setInitialAdminPassword(DbConnection &db) const;

    ConnectionSettings m_settings;
    QString m_initialAdminPassword;
    QString m_scriptFolder;
    DatabaseSwap m_swap;
    Progress m_progress;
    ConfirmReplace m_confirmReplace;
    BeforeReplace m_beforeReplace;
};
