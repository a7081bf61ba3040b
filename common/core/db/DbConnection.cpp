#include "DbConnection.h"

#include "DbError.h"
#include "PasswordHash.h"
#include "SqlQuery.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("quarrow-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// year() and month() of a stored date text "yyyy-MM-dd ...", as the server engine offers them.
void dateFieldFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const int from = *static_cast<int *>(sqlite3_user_data(context)) == 0 ? 0 : 5;
    const int length = from == 0 ? 4 : 2;
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    if (!text || size < from + length) {
        sqlite3_result_null(context);
        return;
    }
    int value = 0;
    for (int i = from; i < from + length; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            sqlite3_result_null(context);
            return;
        }
        value = value * 10 + (text[i] - '0');
    }
    sqlite3_result_int(context, value);
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

QString loginRefused(const QString &user)
{
    return QStringLiteral("用户“%1”登录失败：密码不正确。").arg(user);
}

} // namespace

DbConnection::DbConnection(DbEngine engine, QString connectionName)
    : m_engine(engine), m_connectionName(std::move(connectionName))
{
}

DbConnection::~DbConnection()
{
    {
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

QString DbConnection::messageOf(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

std::unique_ptr<DbConnection> DbConnection::open(const ConnectionSettings &settings, DbCatalog catalog)
{
    std::unique_ptr<DbConnection> conn(new DbConnection(settings.engine, nextConnectionName()));
    if (settings.engine == DbEngine::SQLite) {
        conn->setUpSqlite(settings, catalog);
        return conn;
    }

    if (settings.host.isEmpty() || settings.port <= 0 || settings.port > 65535)
        throw DbError(QStringLiteral("数据库服务器地址“%1:%2”无效。").arg(settings.host).arg(settings.port));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn->m_connectionName);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(catalog == DbCatalog::Server ? QStringLiteral("postgres") : settings.databaseName);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    if (!db.open())
        throw DbError(messageOf(db.lastError()));
    return conn;
}

void DbConnection::setUpSqlite(const ConnectionSettings &settings, DbCatalog catalog)
{
    const QFileInfo file(settings.sqliteFile);
    if (catalog == DbCatalog::Application && !file.exists())
        throw DbError(QStringLiteral("无法打开数据库“%1”：文件不存在。").arg(settings.sqliteFile));
    if (catalog == DbCatalog::Server && !QDir().mkpath(file.absolutePath()))
        throw DbError(QStringLiteral("无法创建文件夹“%1”。").arg(file.absolutePath()));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(settings.sqliteFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        throw DbError(messageOf(db.lastError()));

    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        throw DbError(QStringLiteral("SQLite driver handle is not available"));
    static int yearField = 0;
    static int monthField = 1;
    sqlite3_create_function_v2(handle, "year", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &yearField,
                               dateFieldFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "month", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &monthField,
                               dateFieldFunction, nullptr, nullptr, nullptr);
    executeBatch(QStringLiteral("PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = OFF;"));

    // The file keeps the hash of the password it was created with; a different password is refused
    // like a wrong server login.
    if (catalog == DbCatalog::Server)
        executeBatch(QStringLiteral("CREATE TABLE IF NOT EXISTS db_login (pwdhash TEXT NOT NULL)"));
    SqlQuery stored(*this, QStringLiteral("select pwdhash from db_login"));
    try {
        stored.exec();
    } catch (const DbError &) {
        throw DbError(loginRefused(settings.userName));
    }
    if (stored.next()) {
        if (!PasswordHash::verify(stored.value(0).toString(), settings.password))
            throw DbError(loginRefused(settings.userName));
        return;
    }
    if (catalog == DbCatalog::Application)
        throw DbError(loginRefused(settings.userName));
    SqlQuery record(*this, QStringLiteral("insert into db_login (pwdhash) values (:hash)"));
    record.bind(QStringLiteral("hash"), PasswordHash::hash(settings.password));
    record.exec();
}

void DbConnection::executeBatch(const QString &sql)
{
    QSqlDatabase db = database();
    if (m_engine == DbEngine::SQLite) {
        // Qt's SQLite driver runs only the first statement of a text; a batch may hold several.
        sqlite3 *handle = sqliteHandle(db);
        char *error = nullptr;
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(handle));
            sqlite3_free(error);
            throw DbError(message);
        }
        return;
    }
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw DbError(messageOf(query.lastError()));
}

QString DbConnection::quotedIdentifier(const QString &name) const
{
    return database().driver()->escapeIdentifier(name, QSqlDriver::TableName);
}

DbConnection::Transaction::Transaction(DbConnection &db) : m_db(db)
{
    if (!m_db.database().transaction())
        throw DbError(messageOf(m_db.database().lastError()));
}

DbConnection::Transaction::~Transaction()
{
    if (m_open)
        m_db.database().rollback();
}

void DbConnection::Transaction::commit()
{
    if (!m_db.database().commit())
        throw DbError(messageOf(m_db.database().lastError()));
    m_open = false;
}
