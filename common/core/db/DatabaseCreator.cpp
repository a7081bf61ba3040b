#include "DatabaseCreator.h"

#include "DbConnection.h"
#include "ScriptRunner.h"
#include "StoredProc.h"

#include <QDir>

DatabaseCreator::DatabaseCreator(ConnectionSettings settings, QString initialAdminPassword)
    : m_settings(std::move(settings)), m_initialAdminPassword(std::move(initialAdminPassword)),
      m_scriptFolder(m_settings.scriptFolder())
{
}

const QString &DatabaseCreator::initialAdminId()
{
    static const QString id = QStringLiteral("admin");
    return id;
}

std::unique_ptr<DbConnection> DatabaseCreator::runScript(const QString &fileName, DbCatalog catalog)
{
    const QStringList lines = ScriptRunner::readLines(QDir(m_scriptFolder).filePath(fileName));
    const int maximum = int(lines.size());
    if (m_progress)
        m_progress(0, maximum);
    auto db = DbConnection::open(m_settings, catalog);
    // The database's name is the one setting a script needs; it goes in as a quoted identifier.
    const QString databaseName = db->quotedIdentifier(m_settings.databaseName);
    ScriptRunner::run(
        lines,
        [&](const QString &batch) {
            db->executeBatch(QString(batch).replace(QLatin1String("$(DBNAME)"), databaseName));
        },
        [&](int done) {
            if (m_progress)
                m_progress(done, maximum);
        });
    return db;
}

void DatabaseCreator::run()
{
    runScript(QStringLiteral("CreateDataBase.sql"), DbCatalog::Server);
    const auto db = runScript(QStringLiteral("CreateTable.sql"), DbCatalog::Application);

    // The table script holds the initial administrator with the default password; a configured
    // password other than that default replaces it.
    StoredProc check(*db, QStringLiteral("usp_CheckUser;1"));
    check.setParam(QStringLiteral("@UserID"), initialAdminId());
    check.setParam(QStringLiteral("@Password"), m_initialAdminPassword);
    check.execute();
    if (!check.paramValue(QStringLiteral("@CheckResult")).toBool()) {
        StoredProc change(*db, QStringLiteral("usp_ChangePwd;1"));
        change.setParam(QStringLiteral("@UserID"), initialAdminId());
        change.setParam(QStringLiteral("@Password"), m_initialAdminPassword);
        change.execute();
    }
}
