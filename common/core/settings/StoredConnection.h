#pragma once

#include "db/ConnectionSettings.h"

class TAppReg;

// The connection that the settings describe. The embedded database lives in the user's data folder.
// Both forms throw DbError when the stored database name is not a valid one.
namespace StoredConnection {

ConnectionSettings fromSettings(const TAppReg &settings);
// The same with a server and password other than the stored ones (the initialisation window's edits).
ConnectionSettings fromSettings(const TAppReg &settings, const QString &server, const QString &password);

QString embeddedDataFolder();

} // namespace StoredConnection
