/*
 * Turns the server, credentials, database name and data folder settings into connection settings.
 * An empty or "." server selects an SQLite file in the data folder; any other text is parsed as
 * host[:port] for PostgreSQL. The database name is checked first, so an invalid name throws
 * DbError whichever engine the server setting selects. sameServer uses the same parsing, so two
 * settings compare by engine, by host ignoring case, and by port.
 */
#include "ConnectionSettings.h"

#include "DbError.h"
#include "util/InstallPaths.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

struct ServerAddress
{
    QString host;
    // Kept when the text has no port part, so "db" and "DB:5432" come out equal.
    int port = 5432;
};

// host[:port], where the host may be a bracketed IPv6 address; a port that is no number gives -1.
ServerAddress parseServer(const QString &server)
{
    const QString trimmed = server.trimmed();
    ServerAddress address;
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    const qsizetype bracket = trimmed.lastIndexOf(QLatin1Char(']'));
    // The colon must lie after the last ']' so that the colons inside "[::1]" are not taken as a
    // port separator: "[::1]:6000" gives host "::1" and port 6000.
    if (colon > 0 && colon > bracket) {
        bool ok = false;
        const int port = trimmed.mid(colon + 1).toInt(&ok);
        address.host = trimmed.left(colon);
        // For "db:abc" the port becomes -1; DbConnection::open rejects that address.
        address.port = ok ? port : -1;
    } else {
        address.host = trimmed;
    }
    // Brackets are removed only after the port is split off, so a bracketed and a bare address
    // compare equal.
    if (address.host.startsWith(QLatin1Char('[')) && address.host.endsWith(QLatin1Char(']')))
        address.host = address.host.mid(1, address.host.size() - 2);
    return address;
}

} // namespace

bool ConnectionSettings::isEmbedded(const QString &server)
{
    const QString trimmed = server.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String(".");
}

bool ConnectionSettings::sameServer(const QString &first, const QString &second)
{
    if (isEmbedded(first) || isEmbedded(second))
        return isEmbedded(first) == isEmbedded(second);
    const ServerAddress a = parseServer(first);
    const ServerAddress b = parseServer(second);
    return a.port == b.port && a.host.compare(b.host, Qt::CaseInsensitive) == 0;
}

bool ConnectionSettings::isValidDatabaseName(const QString &name)
{
    // Only ASCII passes the checks below, so the UTF-16 length here equals the character count.
    if (name.isEmpty() || name.size() > kMaxDatabaseNameLength)
        return false;
    const auto isLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
    };
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // front() is safe because an empty name has already returned false.
    if (!isLetter(name.front()))
        return false;
    return std::all_of(name.cbegin(), name.cend(), [&](QChar c) { return isLetter(c) || isDigit(c); });
}

ConnectionSettings ConnectionSettings::forServer(const QString &server, const QString &password,
                                                 const QString &userName, const QString &databaseName,
                                                 const QString &dataFolder)
{
    if (!isValidDatabaseName(databaseName))
        throw DbError(
            QCoreApplication::translate("ConnectionSettings",
                                        "设置 VoraQuarrowDBName 中的数据库名称“%1”无效："
                                        "只能由英文字母、数字和下划线组成，不能以数字开头，最多%2个字符。")
                .arg(databaseName)
                .arg(kMaxDatabaseNameLength));
    ConnectionSettings s;
    s.password = password;
    s.userName = userName;
    s.databaseName = databaseName;
    if (isEmbedded(server)) {
        s.engine = DbEngine::SQLite;
        // With data folder "data" and name "quarrow", this gives "data/quarrow.sqlite".
        s.sqliteFile = QDir(dataFolder).filePath(databaseName + QStringLiteral(".sqlite"));
        return s;
    }
    s.engine = DbEngine::PostgreSQL;
    const ServerAddress address = parseServer(server);
    s.host = address.host;
    // The port may be -1 here; it is checked only when a connection is opened.
    s.port = address.port;
    return s;
}

QString ConnectionSettings::scriptFolder() const
{
    return InstallPaths::dataFile(engine == DbEngine::SQLite ? QStringLiteral("sql/sqlite")
                                                             : QStringLiteral("sql/postgres"));
}
