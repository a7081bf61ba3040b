/*
 * Stores named settings through QSettings in native format and user scope, after splitting a key
 * path into organisation, application and group. Values are written as tagged text: numbers and
 * booleans become the dword prefix followed by eight hex digits. Text is stored as it is, unless
 * it begins with either prefix, in which case it is escaped with the sz prefix. ReadValue undoes
 * this for the kind that is asked for. Every write is synced at once and throws DbError on
 * failure. Typed accessors read fixed names with fallbacks. The sa password lives in its own file
 * beside the settings file.
 */
#include "TAppReg.h"

#include "StoredConnection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <optional>

namespace {

const QLatin1String kDwordPrefix("dword:");
const QLatin1String kStringPrefix("sz:");

// "Software\Velmora\VoraQuarrow\Sub" -> organisation "Velmora", application "VoraQuarrow", group "Sub"
struct KeyParts
{
    QString organisation;
    QString application;
    QString group;
};

// A path without the Software part splits the same way. A single part "X" gives X as both
// organisation and application, and an empty path gives Velmora for both. Parts after the second
// one join into a slash-separated group.
KeyParts splitKey(const QString &path)
{
    // SkipEmptyParts keeps doubled or trailing backslashes from adding empty names.
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    KeyParts key;
    key.organisation = parts.value(0, QStringLiteral("Velmora"));
    key.application = parts.value(1, key.organisation);
    key.group = parts.mid(2).join(QLatin1Char('/'));
    return key;
}

// Example: "dword:ffffffff" parses to 4294967295, and the cast turns that into -1. Hex text that
// is invalid, or too large for 32 bits, gives nullopt, and so does a value that is not a QString.
std::optional<qint32> parseDword(const QVariant &stored)
{
    const QString text = stored.toString();
    if (stored.typeId() != QMetaType::QString || !text.startsWith(kDwordPrefix))
        return std::nullopt;
    bool ok = false;
    const quint32 bits = text.mid(kDwordPrefix.size()).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return static_cast<qint32>(bits);
}

} // namespace

const QString &TAppReg::AppRegPath()
{
    static const QString path = QStringLiteral("Software\\Velmora\\VoraQuarrow");
    return path;
}

TAppReg::TAppReg() = default;
TAppReg::~TAppReg() = default;
TAppReg::TAppReg(TAppReg &&other) noexcept = default;
TAppReg &TAppReg::operator=(TAppReg &&other) noexcept = default;

bool TAppReg::OpenKey(const QString &path)
{
    m_keyPath = path;
    const KeyParts key = splitKey(path);
    m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, key.organisation,
                                             key.application);
    if (!key.group.isEmpty())
        m_settings->beginGroup(key.group);
    return m_settings->status() == QSettings::NoError;
}

QVariant TAppReg::ReadValue(const QString &name, TRegValueKind kind) const
{
    // A missing name, or no opened key, gives empty text for rvString, true for rvBoolean and null
    // for rvInteger.
    if (!m_settings || !m_settings->contains(name)) {
        switch (kind) {
        case rvString:
            return QString();
        case rvBoolean:
            return true;
        case rvInteger:
            return QVariant();
        }
    }
    const QVariant stored = m_settings->value(name);
    const std::optional<qint32> dword = parseDword(stored);
    switch (kind) {
    case rvInteger:
        return dword ? QVariant(*dword) : QVariant();
    case rvBoolean:
        // A stored boolean is true for any nonzero dword. A value that is present but not in dword
        // form reads false, whereas a missing one reads true.
        return dword ? *dword != 0 : false;
    case rvString: {
        // A dword value asked for as text, or a value that is not text, reads as null, which
        // toString turns into empty text.
        if (dword || stored.typeId() != QMetaType::QString)
            return QVariant();
        const QString text = stored.toString();
        // Only one sz prefix is removed, which undoes the escape in WriteValue: "sz:dword:1" reads
        // back as "dword:1".
        return text.startsWith(kStringPrefix) ? text.mid(kStringPrefix.size()) : text;
    }
    }
    return QVariant();
}

void TAppReg::WriteValue(const QString &name, TRegValueKind kind, const QVariant &value)
{
    // A write before any OpenKey opens the application's own key first.
    if (!m_settings)
        OpenKey(AppRegPath());
    QString stored;
    if (kind == rvString) {
        stored = value.toString();
        // a text that looks like a number or like an escaped text is escaped, so it reads back as text
        if (stored.startsWith(kDwordPrefix) || stored.startsWith(kStringPrefix))
            stored.prepend(kStringPrefix);
    } else {
        // Example: rvBoolean true gives 1, stored as "dword:00000001". rvInteger -1 becomes
        // 4294967295 as quint32 and is stored as "dword:ffffffff", which parseDword reads back as
        // -1.
        const qint32 number = kind == rvBoolean ? (value.toBool() ? 1 : 0) : value.toInt();
        stored = kDwordPrefix +
                 QString::number(static_cast<quint32>(number), 16).rightJustified(8, QLatin1Char('0'));
    }
    m_settings->setValue(name, stored);
    // Each write is flushed immediately, so a failure shows up at the write that caused it.
    syncOrThrow();
}

void TAppReg::RemoveKey(const QString &name)
{
    if (!m_settings)
        OpenKey(AppRegPath());
    // QSettings removes the named setting together with any settings grouped beneath it.
    m_settings->remove(name);
    syncOrThrow();
}

void TAppReg::syncOrThrow()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw DbError(
            QCoreApplication::translate("TAppReg", "无法写入设置文件“%1”。").arg(m_settings->fileName()));
}

// A missing value and a stored empty text both give the fallback.
QString TAppReg::stringOr(const QString &name, const QString &fallback) const
{
    const QString value = ReadValue(name, rvString).toString();
    return value.isEmpty() ? fallback : value;
}

QString TAppReg::DBServer() const
{
    return ReadValue(QStringLiteral("VoraQuarrowDBServer"), rvString).toString();
}

void TAppReg::setDBServer(const QString &server)
{
    WriteValue(QStringLiteral("VoraQuarrowDBServer"), rvString, server);
}

QString TAppReg::DBUser() const
{
    return stringOr(QStringLiteral("VoraQuarrowDBUser"), QStringLiteral("sa"));
}

QString TAppReg::DBName() const
{
    return stringOr(QStringLiteral("VoraQuarrowDBName"), QStringLiteral("quarrow"));
}

QString TAppReg::InitialAdminPwd() const
{
    // Only a missing setting, or no opened key, gives the default. A stored empty text comes back
    // empty, unlike the values read through stringOr.
    if (!m_settings || !m_settings->contains(QStringLiteral("VoraQuarrowInitialAdminPwd")))
        return QStringLiteral("admin");
    return ReadValue(QStringLiteral("VoraQuarrowInitialAdminPwd"), rvString).toString();
}

QString TAppReg::BackupFolder() const
{
    return stringOr(QStringLiteral("VoraQuarrowBackupFolder"),
                    QDir(StoredConnection::embeddedDataFolder()).filePath(QStringLiteral("backups")));
}

int TAppReg::BackupsKept() const
{
    const int kept = ReadValue(QStringLiteral("VoraQuarrowBackupsKept"), rvInteger).toInt();
    // A missing value, a non-number, zero or a negative number all give 30.
    return kept > 0 ? kept : 30;
}

QString TAppReg::settingsFile() const
{
    // This stays empty until OpenKey, or a first write, has created m_settings.
    return m_settings ? m_settings->fileName() : QString();
}

QString TAppReg::secretFile() const
{
    const QFileInfo settings(settingsFile());
    // Example: the settings file "a/b/VoraQuarrow.ini" gives "a/b/VoraQuarrow.sapwd".
    // completeBaseName drops only the last suffix.
    return settings.dir().filePath(settings.completeBaseName() + QStringLiteral(".sapwd"));
}

QString TAppReg::SaPwd() const
{
    QFile file(secretFile());
    // A missing or unreadable file gives empty text. Otherwise the whole content is read as UTF-8,
    // with no trimming.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void TAppReg::setSaPwd(const QString &password)
{
    // Written through a temporary file, which is created readable by the owner only, then renamed.
    const QString target = secretFile();
    // The folder is created first, so that the temporary file can be made inside it.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QTemporaryFile temp(target + QStringLiteral(".XXXXXX"));
    if (!temp.open() || temp.write(password.toUtf8()) < 0 || !temp.flush())
        throw DbError(QCoreApplication::translate("TAppReg", "无法写入文件“%1”。").arg(target));
    // The old file is removed first, because QFile::rename refuses to overwrite an existing file.
    QFile::remove(target);
    if (!temp.rename(target))
        throw DbError(QCoreApplication::translate("TAppReg", "无法写入文件“%1”。").arg(target));
    // After the rename the file is the target itself, so auto-remove is turned off to keep the
    // destructor from deleting it.
    temp.setAutoRemove(false);
}
