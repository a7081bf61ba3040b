/*
 * Wraps one named Qt SQL connection to either engine. open sets up the SQLite file and login or
 * the PostgreSQL address; startSession then registers SQLite's date functions and loads the index
 * and constraint definitions that DbErrorText uses to turn refusals into messages. Batches and
 * outermost transactions first test the connection and reopen it if lost, which bumps m_session.
 * Up to 100 prepared statements are kept by SQL text and tagged with the opening they belong to.
 * Nested Transaction objects share one real transaction: only the outermost begins and commits,
 * and afterCommit actions wait for that commit.
 */
#include "DbConnection.h"

#include "DbError.h"
#include "EmbeddedLogin.h"
#include "LibPq.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <sqlite3.h>

// Lets QVariant hold the libpq connection pointer the QPSQL driver hands out, so postgresHandleOf
// can extract it.
Q_DECLARE_OPAQUE_POINTER(PGconn *)
Q_DECLARE_METATYPE(PGconn *)

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    // Names run "quarrow-1", "quarrow-2", and so on; the atomic counter keeps them unique across
    // threads.
    return QStringLiteral("quarrow-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// year() and month() of a stored date text "yyyy-MM-dd ...", as the server engine offers them.
void dateFieldFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // User data 0 selects the year at offsets 0 to 3 of "yyyy-MM-dd"; any other value selects the
    // month at offsets 5 and 6.
    const int from = *static_cast<int *>(sqlite3_user_data(context)) == 0 ? 0 : 5;
    const int length = from == 0 ? 4 : 2;
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    // A text too short for the field gives NULL instead of reading past its end.
    if (!text || size < from + length) {
        sqlite3_result_null(context);
        return;
    }
    int value = 0;
    for (int i = from; i < from + length; ++i) {
        // A non-digit anywhere in the field gives NULL, not a partial number.
        if (text[i] < '0' || text[i] > '9') {
            sqlite3_result_null(context);
            return;
        }
        // For the month "07": 0*10+0 = 0, then 0*10+7 = 7.
        value = value * 10 + (text[i] - '0');
    }
    sqlite3_result_int(context, value);
}

sqlite3 *sqliteHandleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The type name is checked before the cast, because the driver handle is a typed QVariant.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt *const *>(handle.data());
}

PGconn *postgresHandleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    return handle.canConvert<PGconn *>() ? handle.value<PGconn *>() : nullptr;
}

void registerDateFunctions(sqlite3 *handle)
{
    // Static so the user-data pointers outlive every connection that registered them.
    static int yearField = 0;
    static int monthField = 1;
    sqlite3_create_function_v2(handle, "year", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &yearField,
                               dateFieldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "month", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &monthField,
                               dateFieldFunction, nullptr, nullptr, nullptr);
}

QString errorTypeName(QSqlError::ErrorType type)
{
    switch (type) {
    case QSqlError::ConnectionError:
        return QCoreApplication::translate("DbConnection", "连接错误");
    case QSqlError::StatementError:
        return QCoreApplication::translate("DbConnection", "语句错误");
    case QSqlError::TransactionError:
        return QCoreApplication::translate("DbConnection", "事务错误");
    default:
        return QCoreApplication::translate("DbConnection", "未知错误");
    }
}

} // namespace

DbConnection::DbConnection(DbEngine engine, QString connectionName)
    : m_engine(engine), m_connectionName(std::move(connectionName)), m_errorText(engine)
{
}

DbConnection::~DbConnection()
{
    // Kept statements are dropped while the connection is still open.
    m_keptStatements.clear(); // before the connection they belong to goes
    m_keptOrder.clear();
    {
        // Scoped so this QSqlDatabase copy is gone before removeDatabase, which Qt expects to hold
        // the last reference.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase DbConnection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString DbConnection::statementMessage(const QSqlError &error, const QVariantHash &boundValues) const
{
    const QString refusal = m_errorText.refusal(error, boundValues);
    return refusal.isEmpty() ? messageOf(error) : refusal;
}

QString DbConnection::messageOf(const QSqlError &error)
{
    // Database text first, then driver text; blank texts are skipped.
    for (const QString &text : {error.databaseText(), error.driverText()}) {
        if (!text.trimmed().isEmpty())
            return text.trimmed();
    }
    return QCoreApplication::translate("DbConnection", "数据库操作失败（%1）。")
        .arg(errorTypeName(error.type()));
}

std::unique_ptr<DbConnection> DbConnection::open(const ConnectionSettings &settings, DbCatalog catalog)
{
    std::unique_ptr<DbConnection> conn(new DbConnection(settings.engine, nextConnectionName()));
    if (settings.engine == DbEngine::SQLite) {
        conn->setUpSqlite(settings, catalog);
        conn->startSession();
        return conn;
    }

    // The -1 port from an unreadable port part is refused here, before any connection attempt.
    if (settings.host.isEmpty() || settings.port <= 0 || settings.port > 65535)
        throw DbError(QCoreApplication::translate("DbConnection", "数据库服务器地址“%1:%2”无效。")
                          .arg(settings.host)
                          .arg(settings.port));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn->m_connectionName);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    // The server catalog opens "postgres", where databases are created and renamed.
    db.setDatabaseName(catalog == DbCatalog::Server ? QStringLiteral("postgres") : settings.databaseName);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!db.open())
        throw DbError(messageOf(db.lastError()));
    conn->startSession();
    return conn;
}

void DbConnection::setUpSqlite(const ConnectionSettings &settings, DbCatalog catalog)
{
    const QFileInfo file(settings.sqliteFile);
    // Only the application catalog requires an existing file; the server catalog may create it, so
    // its folder is made.
    if (catalog == DbCatalog::Application && !file.exists())
        throw DbError(QCoreApplication::translate("DbConnection", "无法打开数据库“%1”：文件不存在。")
                          .arg(settings.sqliteFile));
    if (catalog == DbCatalog::Server && !QDir().mkpath(file.absolutePath()))
        throw DbError(
            QCoreApplication::translate("DbConnection", "无法创建文件夹“%1”。").arg(file.absolutePath()));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(settings.sqliteFile);
    // Waits up to 10000 ms for another connection's lock before failing as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw DbError(messageOf(db.lastError()));

    // The file keeps a hash of the password it was created with; a different password is refused
    // like a wrong server login.
    EmbeddedLogin::check(*this, settings, catalog);
}

// What every opening of the connection needs: the embedded engine's functions and settings, and the
// definitions of the constraints and indexes that the engines' refusals name without their columns.
void DbConnection::startSession()
{
    QString definitions;
    if (m_engine == DbEngine::SQLite) {
        sqlite3 *handle = sqliteHandleOf(database());
        if (!handle)
            throw DbError(QStringLiteral("SQLite driver handle is not available"));
        registerDateFunctions(handle);
        executeBatch(QStringLiteral("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = OFF;"));
        definitions =
            QStringLiteral("select name, sql from sqlite_master where type = 'index' and sql is not null");
    } else {
        definitions = QStringLiteral("select conname, pg_get_constraintdef(oid) from pg_constraint "
                                     "where contype = 'c' and conrelid <> 0");
    }
    QSqlQuery query(database());
    query.setForwardOnly(true);
    if (!query.exec(definitions))
        throw DbError(messageOf(query.lastError()));
    QHash<QString, QString> byName;
    while (query.next())
        byName.insert(query.value(0).toString().toLower(), query.value(1).toString());
    // Replaced on every opening, so a reconnect sees definitions changed since.
    m_errorText = DbErrorText(m_engine, std::move(byName));
}

// A file does not drop. A server connection that broke shows as a bad libpq connection once libpq has
// read what the server sent last: its farewell, then the end of the stream. Two reads take both and
// find nothing on a healthy connection.
bool DbConnection::connectionLost() const
{
    if (m_lost)
        return true;
    if (m_engine != DbEngine::PostgreSQL)
        return false;
    PGconn *handle = postgresHandleOf(database());
    const LibPq *pq = LibPq::loaded();
    if (!handle || !pq)
        return false;
    // Stops reading as soon as the status leaves OK; a healthy connection ends both reads still
    // OK.
    for (int read = 0; read < 2 && pq->status(handle) == CONNECTION_OK; ++read)
        pq->consumeInput(handle);
    return pq->status(handle) == CONNECTION_BAD;
}

void DbConnection::reconnectIfLost()
{
    if (!connectionLost())
        return;
    m_lost = true;
    // m_lost stays set when this throws, so later checks skip probing; an open transaction's work
    // is gone and is reported, not silently reconnected.
    if (m_openTransactions > 0)
        throw DbError(
            QCoreApplication::translate("DbConnection", "与数据库的连接已断开，事务中的修改没有保存。"));
    QSqlDatabase db = database();
    db.close();
    if (!db.open())
        throw DbError(messageOf(db.lastError()));
    // A new session number makes returnStatement refuse statements prepared before the reconnect.
    ++m_session;
    m_lost = false;
    m_keptStatements.clear(); // prepared on the lost connection
    m_keptOrder.clear();
    startSession();
}

// Which opening of the connection this is: statements prepared in another one are gone, also when the
// connection was closed and opened again behind this object's back. The embedded engine finalises the
// statements of a closed connection; a server connection runs in a backend process of its own.
quint64 DbConnection::openingIdentity() const
{
    // The handle's address for SQLite and the backend PID for PostgreSQL; 0 when neither is
    // available.
    if (m_engine == DbEngine::SQLite)
        return quint64(quintptr(sqliteHandleOf(database())));
    PGconn *handle = postgresHandleOf(database());
    const LibPq *pq = LibPq::loaded();
    return handle && pq ? quint64(pq->backendPid(handle)) : 0;
}

std::unique_ptr<QSqlQuery> DbConnection::borrowStatement(const QString &sql)
{
    const auto kept = m_keptStatements.find(sql);
    if (kept == m_keptStatements.end())
        return nullptr;
    // Taken out of the cache whether or not it is usable, so one statement is never lent twice.
    KeptStatement statement = std::move(kept->second);
    m_keptStatements.erase(kept);
    m_keptOrder.removeOne(sql);
    // A SQLite query without a statement handle has been finalised by a close.
    const bool finalised = m_engine == DbEngine::SQLite && !sqliteStatement(*statement.query);
    if (statement.opening != openingIdentity() || finalised)
        return nullptr;
    return std::move(statement.query);
}

void DbConnection::returnStatement(const QString &sql, std::unique_ptr<QSqlQuery> statement,
                                   int preparedSession)
{
    constexpr qsizetype kKeptStatements = 100;
    // A statement from an earlier session, or a second copy of cached SQL, is dropped.
    if (preparedSession != m_session || m_keptStatements.count(sql) > 0)
        return;
    statement->finish(); // holds no read lock and no result while it waits
    m_keptStatements.emplace(sql, KeptStatement{std::move(statement), openingIdentity()});
    m_keptOrder.append(sql);
    // Evicts the oldest: returning a 101st distinct statement drops the first one kept.
    if (m_keptOrder.size() > kKeptStatements)
        m_keptStatements.erase(m_keptOrder.takeFirst());
}

void DbConnection::executeBatch(const QString &sql)
{
    reconnectIfLost();
    QSqlDatabase db = database();
    if (m_engine == DbEngine::SQLite) {
        // Qt's SQLite driver runs only the first statement of a text; a batch may hold several.
        sqlite3 *handle = sqliteHandleOf(db);
        char *error = nullptr;
        // sqlite3_exec runs every statement of the text in turn and stops at the first failure.
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(handle));
            sqlite3_free(error);
            // The extended error code goes in as the native code, so statementMessage can
            // recognise the refusal.
            const QString code = QString::number(sqlite3_extended_errcode(handle));
            throw DbError(statementMessage(QSqlError(QString(), message, QSqlError::StatementError, code)));
        }
        return;
    }
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw DbError(statementMessage(query.lastError()));
}

sqlite3 *DbConnection::sqliteHandle() const
{
    return m_engine == DbEngine::SQLite ? sqliteHandleOf(database()) : nullptr;
}

PGconn *DbConnection::postgresHandle() const
{
    return m_engine == DbEngine::PostgreSQL ? postgresHandleOf(database()) : nullptr;
}

QString DbConnection::quotedIdentifier(const QString &name) const
{
    return database().driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

DbConnection::Transaction::Transaction(DbConnection &db, Lock lock)
    : m_db(db), m_outermost(db.m_openTransactions == 0)
{
    if (m_outermost) {
        m_db.reconnectIfLost();
        // BEGIN IMMEDIATE takes SQLite's write lock at the start, so a writer waits here rather
        // than failing when it first writes.
        if (lock == Write && m_db.engine() == DbEngine::SQLite) {
            QSqlQuery begin(m_db.database());
            if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
                throw DbError(messageOf(begin.lastError()));
        } else if (!m_db.database().transaction()) {
            throw DbError(messageOf(m_db.database().lastError()));
        }
        // Only the outermost transaction resets the failure flag and the pending actions.
        m_db.m_innerTransactionFailed = false;
        m_db.m_afterCommit.clear();
    }
    ++m_db.m_openTransactions;
}

// A lost connection took its transaction with it: there is nothing left to roll back.
DbConnection::Transaction::~Transaction()
{
    // A committed transaction leaves nothing to undo.
    if (!m_open)
        return;
    --m_db.m_openTransactions;
    if (!m_outermost) {
        // An inner transaction destroyed without commit poisons the outer one, whose commit then
        // throws.
        m_db.m_innerTransactionFailed = true;
        return;
    }
    // Actions queued for the commit are dropped with the rollback.
    m_db.m_afterCommit.clear();
    if (!m_db.connectionLost())
        m_db.database().rollback();
}

void DbConnection::Transaction::commit()
{
    if (!m_outermost) {
        m_open = false;
        --m_db.m_openTransactions;
        return;
    }
    // Throwing leaves m_open set, so the destructor rolls the whole transaction back.
    if (m_db.m_innerTransactionFailed)
        throw DbError(QCoreApplication::translate("DbConnection", "事务中有一步没有完成，修改没有保存。"));
    m_db.reconnectIfLost();
    if (!m_db.database().commit())
        throw DbError(messageOf(m_db.database().lastError()));
    m_open = false;
    --m_db.m_openTransactions;
    // Moved out before any action runs; the count is already zero, so an action calling
    // afterCommit runs at once.
    const std::vector<std::function<void()>> actions = std::move(m_db.m_afterCommit);
    m_db.m_afterCommit.clear();
    for (const std::function<void()> &action : actions)
        action();
}

void DbConnection::afterCommit(std::function<void()> action)
{
    // Outside any transaction, the action runs immediately.
    if (m_openTransactions == 0)
        action();
    else
        m_afterCommit.push_back(std::move(action));
}
