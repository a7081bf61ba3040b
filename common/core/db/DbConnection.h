#pragma once

#include "ConnectionSettings.h"
#include "DbErrorText.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QSqlError;
struct sqlite3;
struct pg_conn;

// One open database connection of either engine. Owns its QSqlDatabase registration.
// A connection that the server dropped is opened again before the next statement, once per statement;
// the statement that met the drop fails, and a transaction under way on the lost connection fails too.
class DbConnection
{
public:
    // Opens the connection or throws DbError with the engine's own message.
    // The embedded engine checks the database password against the hash kept in the file; opening the
    // server catalog of the embedded engine creates the file and records that hash when it is new.
    static std::unique_ptr<DbConnection> open(const ConnectionSettings &settings, DbCatalog catalog);
    ~DbConnection();

    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    DbEngine engine() const { return m_engine; }
    QSqlDatabase database() const;

    // Called before every statement. Opens a dropped connection again, or throws DbError with the
    // driver's message when that fails or when a transaction was under way on the lost connection.
    void reconnectIfLost();
    // Counts the openings; what was prepared in an earlier session is unknown to the current one.
    int session() const { return m_session; }

    // Statements kept prepared between uses, by their text. Preparing costs a round trip to the server
    // (and parsing in either engine), so a statement that runs again and again is prepared once per
    // session. A kept statement is lent to one user at a time: borrowStatement hands it out (or nothing
    // when none is kept), returnStatement takes it back, finished, when it was prepared in the current
    // session. The least recently returned statements are let go beyond a fixed number.
    std::unique_ptr<QSqlQuery> borrowStatement(const QString &sql);
    void returnStatement(const QString &sql, std::unique_ptr<QSqlQuery> statement, int preparedSession);

    // Runs one batch of a script, which may hold several statements.
    void executeBatch(const QString &sql);
    QString quotedIdentifier(const QString &name) const;

    // The engine's own handle under the driver, for bulk work that Qt's SQL layer cannot do fast (COPY,
    // statements bound directly); null on the other engine.
    sqlite3 *sqliteHandle() const;
    pg_conn *postgresHandle() const;

    // Commits on commit(), rolls back when destroyed without it. A transaction begun while another is
    // open on the connection joins it: the outermost one commits or rolls back for all, and once an
    // inner one has ended without commit() the outermost one cannot commit.
    class Transaction
    {
    public:
        // Write makes the embedded engine take its write lock when the transaction begins (BEGIN
        // IMMEDIATE), so that what the transaction reads before it writes is still current when it
        // writes: begun deferred, its first write after another connection's commit fails as busy.
        // The server engine locks rows as the statements ask. A joining transaction changes nothing.
        enum Lock { Deferred, Write };

        explicit Transaction(DbConnection &db, Lock lock = Deferred);
        ~Transaction();
        void commit();

    private:
        DbConnection &m_db;
        bool m_open = true;
        bool m_outermost;
    };

    // Runs the action once the transaction open on the connection has committed, and never when it
    // rolls back; at once when no transaction is open (the last statement has committed by itself).
    void afterCommit(std::function<void()> action);

    // The message of a failed statement: a refused value in the words of the screens, anything else
    // as the engine said it. `boundValues` are the statement's parameters by name in lower case.
    QString statementMessage(const QSqlError &error, const QVariantHash &boundValues = {}) const;
    // The engine's own text of an error; never empty.
    static QString messageOf(const QSqlError &error);

private:
    DbConnection(DbEngine engine, QString connectionName);
    void setUpSqlite(const ConnectionSettings &settings, DbCatalog catalog);
    void startSession();
    bool connectionLost() const;

    DbEngine m_engine;
    QString m_connectionName;
    DbErrorText m_errorText;
    int m_session = 0;
    bool m_lost = false;
    int m_openTransactions = 0;
    bool m_innerTransactionFailed = false;
    std::vector<std::function<void()>> m_afterCommit;
    struct KeptStatement
    {
        std::unique_ptr<QSqlQuery> query;
        quint64 opening; // openingIdentity() when it was kept
    };
    quint64 openingIdentity() const;
    std::unordered_map<QString, KeptStatement> m_keptStatements;
    QStringList m_keptOrder; // least recently returned first
};
