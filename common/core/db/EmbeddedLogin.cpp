#include "EmbeddedLogin.h"

#include "DbConnection.h"
#include "DbError.h"
#include "PasswordHash.h"
#include "SqlQuery.h"

#include <QCoreApplication>
#include <optional>
#include <sodium.h>

namespace {

constexpr char kPrefix[] = "$b2$";
constexpr qsizetype kSaltBytes = 16;
constexpr qsizetype kDigestBytes = crypto_generichash_BYTES;

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DbError(QStringLiteral("libsodium could not be initialised"));
}

// BLAKE2b of the password, keyed with the salt.
QByteArray digest(const QByteArray &salt, const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kDigestBytes, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char *>(utf8.constData()), size_t(utf8.size()),
                       reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()));
    return out;
}

// Decodes lower- or upper-case hex of exactly the given number of bytes; empty when it is anything else.
QByteArray fromHex(const QString &text, qsizetype bytes)
{
    if (text.size() != 2 * bytes)
        return {};
    const QByteArray decoded = QByteArray::fromHex(text.toLatin1());
    return decoded.size() == bytes ? decoded : QByteArray();
}

bool isArgon2(const QString &storedHash)
{
    return storedHash.startsWith(QLatin1String("$argon2"));
}

QString refused(const QString &user)
{
    return QCoreApplication::translate("EmbeddedLogin", "用户“%1”登录失败：密码不正确。").arg(user);
}

// The stored hash, or nothing in a file that has none yet. A file without the table is no database of
// this program, and is refused like a wrong password.
std::optional<QString> storedHash(DbConnection &db, const QString &user)
{
    SqlQuery stored(db, QStringLiteral("select pwdhash from db_login"));
    try {
        stored.exec();
    } catch (const DbError &) {
        throw DbError(refused(user));
    }
    if (!stored.next())
        return std::nullopt;
    return stored.value(0).toString();
}

// Replaces an Argon2id hash that has just been verified, so that later openings are cheap. Should the
// file refuse the write (read-only, busy), the old hash stays valid and the next opening tries again.
void upgrade(DbConnection &db, const QString &oldHash, const QString &password)
{
    SqlQuery rewrite(db, QStringLiteral("update db_login set pwdhash = :new where pwdhash = :old"));
    rewrite.bind(QStringLiteral("new"), EmbeddedLogin::hash(password));
    rewrite.bind(QStringLiteral("old"), oldHash);
    try {
        rewrite.exec();
    } catch (const DbError &) {
    }
}

} // namespace

namespace EmbeddedLogin {

QString hash(const QString &password)
{
    ensureSodium();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    randombytes_buf(salt.data(), size_t(salt.size()));
    return QLatin1String(kPrefix) + QLatin1String(salt.toHex()) + QLatin1Char('$') +
           QLatin1String(digest(salt, password).toHex());
}

bool verify(const QString &storedHash, const QString &password)
{
    if (isArgon2(storedHash))
        return PasswordHash::verify(storedHash, password);
    if (!storedHash.startsWith(QLatin1String(kPrefix)))
        return false;
    const QStringList parts = storedHash.mid(qsizetype(sizeof kPrefix) - 1).split(QLatin1Char('$'));
    if (parts.size() != 2)
        return false;
    const QByteArray salt = fromHex(parts.at(0), kSaltBytes);
    const QByteArray expected = fromHex(parts.at(1), kDigestBytes);
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    ensureSodium();
    return sodium_memcmp(digest(salt, password).constData(), expected.constData(), size_t(kDigestBytes)) ==
           0;
}

void check(DbConnection &db, const ConnectionSettings &settings, DbCatalog catalog)
{
    if (catalog == DbCatalog::Server)
        db.executeBatch(QStringLiteral("CREATE TABLE IF NOT EXISTS db_login (pwdhash TEXT NOT NULL)"));
    const std::optional<QString> stored = storedHash(db, settings.userName);
    if (stored) {
        if (!verify(*stored, settings.password))
            throw DbError(refused(settings.userName));
        if (isArgon2(*stored))
            upgrade(db, *stored, settings.password);
        return;
    }
    // Only a file being created may still be without a password.
    if (catalog == DbCatalog::Application)
        throw DbError(refused(settings.userName));
    SqlQuery record(db, QStringLiteral("insert into db_login (pwdhash) values (:hash)"));
    record.bind(QStringLiteral("hash"), hash(settings.password));
    record.exec();
}

} // namespace EmbeddedLogin
