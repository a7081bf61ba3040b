#pragma once

#include <QString>

// Argon2id password hashes (libsodium's string format, which carries salt and cost with it).
namespace PasswordHash {

QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);

} // namespace PasswordHash
