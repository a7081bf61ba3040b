#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class DataExchange;
class TAppReg;

// One backup in the folder: its file, the time it was taken (from its name) and its size in bytes.
struct BackupFile
{
    QString path;
    QDateTime taken;
    qint64 size = 0;
};

// A folder of automatic backups: exchange files of the whole database named by the time they were taken
// ("quarrow-20261213-091500.qex", "…-091500-2.qex" for a second one in the same second). The folder is
// made readable by its owner only, and so is every backup, since they hold the password hashes. Other
// files in the folder are never touched.
class BackupStore
{
public:
    // Without a number kept, no backup is ever removed.
    BackupStore(QString folder, std::optional<int> kept);
    // The folder and the number kept that the settings name.
    static BackupStore fromSettings(const TAppReg &settings);

    const QString &folder() const { return m_folder; }

    // Writes the database through exchange (whose acting user is checked as for an export) into a new
    // backup, then removes the oldest beyond the number kept. Returns the new file's path. Throws DbError
    // naming the folder; no new file is left then.
    QString write(const DataExchange &exchange) const;
    // The same before work that replaces data: a failure says that the work did not run.
    QString writeBefore(const QString &work, const DataExchange &exchange) const;

    // Newest first.
    QList<BackupFile> list() const;
    bool hasBackupOf(const QDate &day) const;

private:
    // Creates the empty file that the export then replaces, under the first free name of that second, so
    // that two backups at once never share a name.
    QString reserveFile(const QDateTime &taken) const;
    void makeFolder() const;
    void prune() const;

    QString m_folder;
    std::optional<int> m_kept;
};
