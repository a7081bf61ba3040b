#include "ConnectionSettings.h"

#include <QCoreApplication>
#include <QDir>

bool ConnectionSettings::isEmbedded(const QString &server)
{
    const QString trimmed = server.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String(".");
}

ConnectionSettings ConnectionSettings::forServer(const QString &server, const QString &password,
                                                 const QString &userName, const QString &databaseName,
                                                 const QString &dataFolder)
{
    ConnectionSettings s;
    s.password = password;
    s.userName = userName;
    s.databaseName = databaseName;
    if (isEmbedded(server)) {
        s.engine = DbEngine::SQLite;
        s.sqliteFile = QDir(dataFolder).filePath(databaseName + QStringLiteral(".sqlite"));
        return s;
    }
    s.engine = DbEngine::PostgreSQL;
    const QString trimmed = server.trimmed();
    // host:port, where the host may be a bracketed IPv6 address
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    const qsizetype bracket = trimmed.lastIndexOf(QLatin1Char(']'));
    if (colon > 0 && colon > bracket) {
        bool ok = false;
        const int port = trimmed.mid(colon + 1).toInt(&ok);
        s.host = trimmed.left(colon);
        s.port = ok ? port : -1;
    } else {
        s.host = trimmed;
    }
    if (s.host.startsWith(QLatin1Char('[')) && s.host.endsWith(QLatin1Char(']')))
        s.host = s.host.mid(1, s.host.size() - 2);
    return s;
}

QString ConnectionSettings::scriptFolder() const
{
    return QCoreApplication::applicationDirPath()
           + (engine == DbEngine::SQLite ? QStringLiteral("/sql/sqlite") : QStringLiteral("/sql/postgres"));
}
