/*
 * Builds the ConnectionSettings that the stored settings describe. The one-argument form passes
 * the stored server and password on to the three-argument form, which adds the stored user, the
 * database name and the embedded data folder.
 */
#include "StoredConnection.h"

#include "TAppReg.h"

#include <QStandardPaths>

namespace StoredConnection {

ConnectionSettings fromSettings(const TAppReg &settings)
{
    return fromSettings(settings, settings.DBServer(), settings.SaPwd());
}

ConnectionSettings fromSettings(const TAppReg &settings, const QString &server, const QString &password)
{
    return ConnectionSettings::forServer(server, password, settings.DBUser(), settings.DBName(),
                                         embeddedDataFolder());
}

QString embeddedDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace StoredConnection
