/*
 * Builds the database. It checks the configured administrator password, asks before replacing a
 * database that holds data, runs both creation scripts against the temporary database of
 * DatabaseSwap, sets the password, and swaps the result into place. The connection handed back by
 * the table script stays open, so the password change runs on it before the swap closes it.
 * Progress restarts at zero for each script and counts lines.
 */
#include "DatabaseCreator.h"

#include "DbConnection.h"
#include "DbError.h"
#include "ExistingDatabase.h"
#include "ScriptRunner.h"
#include "StoredProc.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

DatabaseCreator::DatabaseCreator(ConnectionSettings settings, QString initialAdminPassword)
    : m_settings(std::move(settings)), m_initialAdminPassword(std::move(initialAdminPassword)),
      m_scriptFolder(m_settings.scriptFolder()), m_swap(m_settings)
{
}

const QString &DatabaseCreator::initialAdminId()
{
    static const QString id = QStringLiteral("admin");
    return id;
}

void DatabaseCreator::checkInitialAdminPassword(const QString &password)
{
    // Counts code points, so a character outside the BMP counts once, as the column widths do.
    const QList<uint> codePoints = password.toUcs4();
    const bool control = std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint c) {
        return QChar::category(char32_t(c)) == QChar::Other_Control;
    });
    if (codePoints.size() > kMaxPasswordLength || control)
        throw DbError(QCoreApplication::translate(
                          "DatabaseCreator",
                          "设置 VoraQuarrowInitialAdminPwd 中的初始管理员密码无效：最多%1个字符，"
                          "且不能包含控制字符。数据库没有改动。")
                          .arg(kMaxPasswordLength));
}

std::unique_ptr<DbConnection> DatabaseCreator::runScript(const QString &fileName, DbCatalog catalog)
{
    const QStringList lines = ScriptRunner::readLines(QDir(m_scriptFolder).filePath(fileName));
    const int maximum = int(lines.size());
    if (m_progress)
        m_progress(0, maximum);
    // The scripts always run against the temporary database's settings, never against the target
    // name.
    const ConnectionSettings &built = m_swap.temporary();
    auto db = DbConnection::open(built, catalog);
    // The database's name is the one setting a script needs; it goes in as a quoted identifier.
    const QString databaseName = db->quotedIdentifier(built.databaseName);
    ScriptRunner::run(
        lines,
        [&](const QString &batch) {
            // The batch is copied because replace() changes its string; every batch gets the
            // placeholder replaced.
            db->executeBatch(QString(batch).replace(QLatin1String("$(DBNAME)"), databaseName));
        },
        [&](int done) {
            if (m_progress)
                m_progress(done, maximum);
        });
    // For the server-catalog script, the caller drops this connection, which closes it.
    return db;
}

void DatabaseCreator::setInitialAdminPassword(DbConnection &db) const
{
    // The table script holds the initial administrator with the default password; a configured
    // password other than that default replaces it.
    StoredProc check(db, QStringLiteral("usp_CheckUser;1"));
    check.setParam(QStringLiteral("@UserID"), initialAdminId());
    check.setParam(QStringLiteral("@Password"), m_initialAdminPassword);
    check.execute();
    // When the configured password already passes the check, no change is needed.
    if (check.paramValue(QStringLiteral("@CheckResult")).toBool())
        return;
    StoredProc change(db, QStringLiteral("usp_ChangePwd;1"));
    change.setParam(QStringLiteral("@UserID"), initialAdminId());
    change.setParam(QStringLiteral("@Password"), m_initialAdminPassword);
    change.setParam(QStringLiteral("@ActingUserID"), initialAdminId()); // an administrator
    change.execute();
}

bool DatabaseCreator::run()
{
    checkInitialAdminPassword(m_initialAdminPassword);
    // Opening the existing database also proves the password of an embedded one.
    if (ExistingDatabase::holdsData(m_settings, initialAdminId())) {
        // Declining returns before the leftover is removed or any script runs, so nothing changes.
        if (m_confirmReplace && !m_confirmReplace(m_settings.databaseName))
            return false;
        if (m_beforeReplace)
            m_beforeReplace(m_settings);
    }

    // Removed before the scripts run, so an earlier failed build's file does not mix into this
    // one.
    m_swap.discardLeftover();
    runScript(QStringLiteral("CreateDataBase.sql"), DbCatalog::Server);
    auto db = runScript(QStringLiteral("CreateTable.sql"), DbCatalog::Application);
    setInitialAdminPassword(*db);
    // The swap closes this connection before it renames, which cannot happen while the connection
    // is in use.
    m_swap.moveIntoPlace(std::move(db));
    return true;
}
