#pragma once

#include "exchange/BackupStore.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The automatic backups, newest first, with the time each was taken and its size. Restoring one asks
// first; the dialog is then accepted and chosenFile() names the backup.
class RestoreBackupDialog : public QDialog
{
    Q_OBJECT
public:
    RestoreBackupDialog(const QString &folder, const QList<BackupFile> &backups, QWidget *parent = nullptr);

    QString chosenFile() const;

private:
    void restoreClick();
    int chosenRow() const;

    QList<BackupFile> m_backups;
    QLabel *Label_Folder;
    QTableWidget *TableWidget_Backups;
    QPushButton *Button_Restore;
};
