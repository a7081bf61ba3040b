#pragma once

#include "ConnectionSettings.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

class QSqlError;

// One open database connection of either engine. Owns its QSqlDatabase registration.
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

    // Runs one batch of a script, which may hold several statements.
    void executeBatch(const QString &sql);
    QString quotedIdentifier(const QString &name) const;

    // Commits on commit(), rolls back when destroyed without it.
    class Transaction
    {
    public:
        explicit Transaction(DbConnection &db);
        ~Transaction();
        void commit();

    private:
        DbConnection &m_db;
        bool m_open = true;
    };

    static QString messageOf(const QSqlError &error);

private:
    DbConnection(DbEngine engine, QString connectionName);
    void setUpSqlite(const ConnectionSettings &settings, DbCatalog catalog);

    DbEngine m_engine;
    QString m_connectionName;
};
