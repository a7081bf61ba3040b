#pragma once

#include "TerminalProgress.h"
#include "datamodule/TDataM_Root.h"
#include "exchange/BackupStore.h"

#include <QStringList>

// One export or import of all data, on the connection the settings name (as the program and the print
// libraries connect), with its progress on the terminal.
class ExchangeRun
{
public:
    // Connects; throws CliError when that fails, whose reason is on standard error already.
    ExchangeRun();

    void exportTo(const QString &file);
    // A new backup in the store; returns its path.
    QString backUp(const BackupStore &store);
    // Warns on standard error first when the file has no users: nobody could log in afterwards. Backs the
    // data up into the settings' backup folder first and says where; work names the command when that
    // fails.
    void importFrom(const QString &file, const QString &work);

    qint64 rows() const { return m_progress.rows(); }
    void finish(const QString &text) { m_progress.finish(text); }

    // An import replaces all data: it runs only when the arguments hold --yes, which is taken out of
    // them. Throws CliError otherwise.
    static void takeConfirmation(QStringList &arguments);
    // The backup folder and the number kept that the settings name, as the program uses them.
    static BackupStore configuredBackups();

private:
    TDataM_Root m_dataModule;
    TerminalProgress m_progress;
};
