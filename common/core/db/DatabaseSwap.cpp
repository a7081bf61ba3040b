#include "DatabaseSwap.h"

#include "DbConnection.h"
#include "DbError.h"
#include "ExistingDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <filesystem>
#include <system_error>

namespace {

const QString kWal = QStringLiteral("-wal");
const QString kShm = QStringLiteral("-shm");
const QString kJournal = QStringLiteral("-journal");

std::filesystem::path pathOf(const QString &file)
{
    return std::filesystem::path(file.toStdU16String());
}

DbError fileError(const QString &what, const QString &file, const std::error_code &error)
{
    return DbError(QCoreApplication::translate("DatabaseSwap", "无法%1数据库文件“%2”：%3")
                       .arg(what, file, QString::fromLocal8Bit(error.message())));
}

void removeFile(const QString &file)
{
    std::error_code error;
    std::filesystem::remove(pathOf(file), error);
    if (error)
        throw fileError(QCoreApplication::translate("DatabaseSwap", "删除"), file, error);
}

// Runs one statement in the server's own database. SQLSTATE 55006: the database is in use.
void runOnServer(DbConnection &server, const QString &sql, const QString &databaseName)
{
    QSqlQuery query(server.database());
    if (query.exec(sql))
        return;
    if (query.lastError().nativeErrorCode() == QLatin1String("55006"))
        throw DbError(QCoreApplication::translate("DatabaseSwap",
                                                  "数据库“%1”正被其他用户使用，请先关闭其他电脑上的本系统。")
                          .arg(databaseName));
    throw DbError(DbConnection::messageOf(query.lastError()));
}

} // namespace

DatabaseSwap::DatabaseSwap(const ConnectionSettings &target) : m_target(target), m_temporary(target)
{
    if (target.engine == DbEngine::SQLite)
        m_temporary.sqliteFile = target.sqliteFile + QStringLiteral(".init");
    else
        m_temporary.databaseName = target.databaseName + QStringLiteral("_init");
}

void DatabaseSwap::discardLeftover() const
{
    if (m_temporary.engine != DbEngine::SQLite)
        return;
    for (const QString &suffix : {QString(), kWal, kShm, kJournal})
        removeFile(m_temporary.sqliteFile + suffix);
}

void DatabaseSwap::moveIntoPlace(std::unique_ptr<DbConnection> temporary) const
{
    if (m_target.engine == DbEngine::SQLite)
        moveFileIntoPlace(std::move(temporary));
    else
        renameOnServer(std::move(temporary));
}

void DatabaseSwap::moveFileIntoPlace(std::unique_ptr<DbConnection> temporary) const
{
    // Everything goes into the file itself; closing the last connection then removes the journal.
    temporary->executeBatch(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    temporary.reset();
    const QString file = m_temporary.sqliteFile;
    if (QFileInfo(file + kWal).size() > 0)
        throw DbError(QCoreApplication::translate("DatabaseSwap", "数据库文件“%1”没有写完整。").arg(file));
    removeFile(file + kWal);
    removeFile(file + kShm);

    // The old file's journals would be read as belonging to the new file: they go first.
    const QString target = m_target.sqliteFile;
    for (const QString &suffix : {kWal, kShm, kJournal})
        removeFile(target + suffix);
    std::error_code error;
    std::filesystem::rename(pathOf(file), pathOf(target), error); // atomic: old or new, never neither
    if (error)
        throw fileError(QCoreApplication::translate("DatabaseSwap", "替换"), target, error);
}

void DatabaseSwap::renameOnServer(std::unique_ptr<DbConnection> temporary) const
{
    temporary.reset(); // a database in use cannot be renamed
    const auto server = DbConnection::open(m_target, DbCatalog::Server);
    const QString name = m_target.databaseName;
    const QString oldName = name + QStringLiteral("_old");
    const QString target = server->quotedIdentifier(name);
    const QString old = server->quotedIdentifier(oldName);
    const QString built = server->quotedIdentifier(m_temporary.databaseName);

    // What an earlier run could not remove after its swap.
    runOnServer(*server, QStringLiteral("DROP DATABASE IF EXISTS ") + old, oldName);
    if (!ExistingDatabase::existsOnServer(*server, name)) {
        runOnServer(*server, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(built, target), name);
        return;
    }
    {
        // The server refuses the first rename while anyone else is connected: no one is cut off.
        DbConnection::Transaction swap(*server);
        runOnServer(*server, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(target, old), name);
        runOnServer(*server, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(built, target), name);
        swap.commit();
    }
    runOnServer(*server, QStringLiteral("DROP DATABASE ") + old, oldName);
}
