#pragma once

#include <QString>

// Argon2id password hashes (libsodium's string format, which carries salt and cost with it).
namespace PasswordHash {

QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &password);

// Costs what a verification costs, for a check that has no stored hash to verify against: an unknown
// user ID must not answer faster than a wrong password.
void spendVerificationTime(const QString &password);

// How many Argon2id computations (hashes and verifications) this process has run.
int computations();

} // namespace PasswordHash
