#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

enum TRegValueKind { rvInteger = 0, rvString = 1, rvBoolean = 2 };

// The settings key of the current user. Values keep their kind: integers and booleans are stored as
// "dword:xxxxxxxx", strings as plain text, so that a string where a number is expected reads as a
// failed read. The database password lives apart from the other settings in an owner-only file.
class TAppReg
{
public:
    static const QString &AppRegPath(); // "Software\Velmora\VoraQuarrow"

    TAppReg();
    ~TAppReg();
    TAppReg(TAppReg &&other) noexcept;
    TAppReg &operator=(TAppReg &&other) noexcept;

    bool OpenKey(const QString &path);
    QString KeyPath() const { return m_keyPath; }

    QVariant ReadValue(const QString &name, TRegValueKind kind) const;
    void WriteValue(const QString &name, TRegValueKind kind, const QVariant &value);
    // Removes the value or the subkey of that name, with everything under it.
    void RemoveKey(const QString &name);

    QString DBServer() const;
    void setDBServer(const QString &server);
    QString SaPwd() const;
    void setSaPwd(const QString &password);

    // Login name and database name on the server; "sa" and "quarrow" when absent.
    QString DBUser() const;
    QString DBName() const;
    // The password the initial administrator gets when the database is created; "admin" when absent.
    QString InitialAdminPwd() const;
    // Where the automatic backups go ("backups" in the user's data folder when absent) and how many of
    // them are kept (30 when absent or not a positive number).
    QString BackupFolder() const;
    int BackupsKept() const;

    // Where the settings and the database password are kept.
    QString settingsFile() const;
    QString secretFile() const;

private:
    void syncOrThrow();
    QString stringOr(const QString &name, const QString &fallback) const;

    QString m_keyPath;
    std::unique_ptr<QSettings> m_settings;
};
