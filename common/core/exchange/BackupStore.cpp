/*
 * Keeps a folder of timestamped exchange-file backups. write makes the folder if needed, reserves
 * an owner-only file under the first free name for the current second, lets the exporter fill it
 * and then prunes the oldest beyond the kept count. list reads back only names that match the
 * naming pattern, takes the time and sequence from the name and sorts newest first; prune and
 * hasBackupOf both build on it. A failed export removes the reserved file and rethrows with the
 * folder named.
 */
#include "BackupStore.h"

#include "DataExchange.h"
#include "db/DbError.h"
#include "settings/TAppReg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(BackupStore)
};

const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
// Caps the names tried within one second: once a thousand are taken, reserveFile gives up with an
// error instead of looping.
constexpr int kMaxSameSecond = 1000;
constexpr auto kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;

DbError notWritten(const QString &folder, const QString &why)
{
    return DbError(
        Text::tr("无法在备份文件夹“%1”中写入备份：%2").arg(QDir::toNativeSeparators(folder), why));
}

QString fileName(const QDateTime &taken, int sequence)
{
    // Sequence 1 adds nothing to the name and sequence 3 adds "-3" before the dot, so later
    // backups of a second differ only in that suffix.
    return QStringLiteral("quarrow-") + taken.toString(kTimeFormat) +
           (sequence > 1 ? QLatin1Char('-') + QString::number(sequence) : QString()) + QLatin1Char('.') +
           DataExchange::fileSuffix();
}

const QRegularExpression &namePattern()
{
    // Capture 1 is the time stamp and the optional capture 2 the sequence; the whole name must
    // match, so other files in the folder are skipped.
    static const QRegularExpression pattern(QStringLiteral("^quarrow-(\\d{8}-\\d{6})(?:-(\\d+))?\\.") +
                                            DataExchange::fileSuffix() + QLatin1Char('$'));
    return pattern;
}

// A listed backup with the place in its second that its name gives, for the order.
struct NamedBackup
{
    BackupFile file;
    int sequence;
};

} // namespace

BackupStore::BackupStore(QString folder, std::optional<int> kept)
    : m_folder(QDir::cleanPath(std::move(folder))), m_kept(kept)
{
}

BackupStore BackupStore::fromSettings(const TAppReg &settings)
{
    return BackupStore(settings.BackupFolder(), settings.BackupsKept());
}

QString BackupStore::write(const DataExchange &exchange) const
{
    makeFolder();
    // The time is read once, so the reserved name and the time list() later reads from it agree.
    const QString path = reserveFile(QDateTime::currentDateTime());
    try {
        exchange.exportTo(path);
        // the finished file is the exporter's draft, which it made for its owner only already
        if (!QFile::setPermissions(path, kOwnerFile))
            throw DbError(Text::tr("无法设定文件“%1”的权限。").arg(path));
    } catch (const DbError &e) {
        // The reserved file is removed so that a failed backup leaves no partial or empty file;
        // prune is not reached then.
        QFile::remove(path);
        throw notWritten(m_folder, e.message());
    }
    prune();
    return path;
}

QString BackupStore::writeBefore(const QString &work, const DataExchange &exchange) const
{
    try {
        return write(exchange);
    } catch (const DbError &e) {
        throw DbError(Text::tr("自动备份失败，%1没有进行，数据没有改动。\n%2").arg(work, e.message()));
    }
}

void BackupStore::makeFolder() const
{
    if (QFileInfo(m_folder).isDir())
        return;
    // the last folder is made for the owner only at once: it never exists open to others
    if (!QDir().mkpath(QFileInfo(m_folder).absolutePath()) ||
        !QDir().mkdir(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw notWritten(m_folder, Text::tr("无法创建该文件夹。"));
}

QString BackupStore::reserveFile(const QDateTime &taken) const
{
    for (int sequence = 1; sequence <= kMaxSameSecond; ++sequence) {
        const QString path = QDir(m_folder).filePath(fileName(taken, sequence));
        QFile file(path);
        // NewOnly makes the open fail when the name exists, so two writers in the same second
        // never receive the same path.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile))
            return path;
        // A failure with no file under that name is not a clash but an error such as missing
        // rights, so trying further names would not help.
        if (!file.exists())
            throw notWritten(m_folder, file.errorString());
    }
    throw notWritten(m_folder, Text::tr("同一秒内的备份太多。"));
}

QList<BackupFile> BackupStore::list() const
{
    QList<NamedBackup> found;
    for (const QFileInfo &info : QDir(m_folder).entryInfoList(QDir::Files)) {
        const QRegularExpressionMatch match = namePattern().match(info.fileName());
        if (!match.hasMatch())
            continue;
        const QDateTime taken = QDateTime::fromString(match.captured(1), kTimeFormat);
        // A name whose digits form no real time, such as month 13, is ignored like a foreign file.
        if (!taken.isValid())
            continue;
        const int sequence = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
        found.append({{info.filePath(), taken, info.size()}, sequence});
    }
    // Descending by time, then by sequence, so a "-2" backup comes before the unsuffixed one of
    // the same second.
    std::sort(found.begin(), found.end(), [](const NamedBackup &a, const NamedBackup &b) {
        return std::tie(a.file.taken, a.sequence) > std::tie(b.file.taken, b.sequence);
    });
    QList<BackupFile> backups;
    backups.reserve(found.size());
    for (const NamedBackup &backup : found)
        backups.append(backup.file);
    return backups;
}

bool BackupStore::hasBackupOf(const QDate &day) const
{
    const QList<BackupFile> backups = list();
    return std::any_of(backups.cbegin(), backups.cend(),
                       [&day](const BackupFile &backup) { return backup.taken.date() == day; });
}

void BackupStore::prune() const
{
    if (!m_kept)
        return;
    // The list is newest first, so with three kept and five listed the loop removes positions 3
    // and 4, the two oldest.
    const QList<BackupFile> backups = list();
    // A backup that cannot be removed costs only room: the new one is whole, so nothing is stopped.
    for (qsizetype i = *m_kept; i < backups.size(); ++i)
        QFile::remove(backups.at(i).path);
}
