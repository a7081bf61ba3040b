#pragma once

#include "ConnectionSettings.h"

class DbConnection;

// What the database named by the settings holds before it is replaced.
namespace ExistingDatabase {

// Whether the database exists and holds rows that a new database would not hold: anything but the note
// counter, the embedded engine's password record and the initial administrator. The database is opened
// with the settings' password, so an embedded database whose password is not known cannot be replaced.
bool holdsData(const ConnectionSettings &settings, const QString &initialAdminId);

// Server engine: whether the server has a database of that name (given unquoted).
bool existsOnServer(DbConnection &server, const QString &databaseName);

} // namespace ExistingDatabase
