#pragma once

#include <QString>

enum class DbEngine { SQLite, PostgreSQL };

// Which database of the engine a connection opens: the server's own one, where databases are created,
// or the program's database.
enum class DbCatalog { Server, Application };

struct ConnectionSettings
{
    DbEngine engine = DbEngine::SQLite;
    QString sqliteFile; // embedded engine: the database file
    QString host;       // server engine
    int port = 5432;
    QString databaseName = QStringLiteral("quarrow");
    QString userName = QStringLiteral("sa");
    QString password;

    // The server setting: "." or empty selects the embedded file in dataFolder, anything else is a
    // PostgreSQL server given as host[:port]. Throws DbError when the database name is not a valid one.
    static ConnectionSettings forServer(const QString &server, const QString &password,
                                        const QString &userName, const QString &databaseName,
                                        const QString &dataFolder);
    static bool isEmbedded(const QString &server);
    // Whether two server settings lead to the same engine and server ("." and "", or "db" and
    // "DB:5432", are the same).
    static bool sameServer(const QString &first, const QString &second);

    // A database name becomes a file name and, with a suffix, a server's database name of at most
    // 63 bytes: ASCII letters, digits and underscores, not starting with a digit, at most 50 characters.
    static bool isValidDatabaseName(const QString &name);
    static constexpr int kMaxDatabaseNameLength = 50;

    // Folder holding the creation scripts of this engine.
    QString scriptFolder() const;
};
