#include "PasswordHash.h"

#include "DbError.h"

#include <QAtomicInt>
#include <sodium.h>

namespace {

QAtomicInt computationCount;

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DbError(QStringLiteral("libsodium could not be initialised"));
}

} // namespace

namespace PasswordHash {

QString hash(const QString &password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    computationCount.fetchAndAddRelaxed(1);
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw DbError(QStringLiteral("out of memory while hashing a password"));
    return QString::fromLatin1(out);
}

bool verify(const QString &storedHash, const QString &password)
{
    ensureSodium();
    const QByteArray stored = storedHash.toLatin1();
    if (stored.isEmpty() || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    computationCount.fetchAndAddRelaxed(1);
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

void spendVerificationTime(const QString &password)
{
    // A hash with the cost of the stored ones, made once per process. Making it costs one Argon2id run,
    // as a verification does, so the first call is not slower than the later ones.
    bool justMade = false;
    static const QString dummy = [&justMade] {
        justMade = true;
        return hash(QStringLiteral("no account has this password"));
    }();
    if (!justMade)
        verify(dummy, password);
}

int computations()
{
    return computationCount.loadRelaxed();
}

} // namespace PasswordHash
