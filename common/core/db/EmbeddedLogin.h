#pragma once

#include "ConnectionSettings.h"

#include <QString>

class DbConnection;

// The password of an embedded database file. The file itself is not encrypted, so its password only
// guards the initialisation path: a salted BLAKE2b hash ("$b2$<salt hex>$<hash hex>") keeps every
// opening cheap. Files from earlier versions hold an Argon2id hash; it is verified once and then
// rewritten in the cheap form.
namespace EmbeddedLogin {

// Checks the connection's password against the hash kept in the file's db_login table. Opening the
// server catalog of a new file records the hash instead. Throws DbError when the password is refused.
void check(DbConnection &db, const ConnectionSettings &settings, DbCatalog catalog);

// A new hash of the password, with a fresh random salt.
QString hash(const QString &password);
// Whether the password matches a stored hash of either form; false for anything unreadable.
bool verify(const QString &storedHash, const QString &password);

} // namespace EmbeddedLogin
