#pragma once

#include "settings/TAppReg.h"

#include <QDialog>

struct ConnectionSettings;
class LabeledEdit;
class QProgressBar;
class QPushButton;

// Shown when the database cannot be opened: saves new connection settings, or builds the database
// from the creation scripts and then saves them. Either way the program ends afterwards. It asks before
// data would be lost and before the settings would move the program to another database.
class TForm_CreateDB : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_CreateDB(QWidget *parent = nullptr);

    // Where the creation scripts are looked for; the folder of the scripts beside the program by default.
    void setScriptFolder(const QString &folder) { m_scriptFolder = folder; }

private:
    void BitBtn_SetIniClick();
    void initDatabaseClick();
    void helpClick();

    // Asks before the settings would lead to another engine or server than the stored ones.
    bool confirmServerChange();
    bool confirmDataLoss(const QString &databaseName);
    void backUp(const ConnectionSettings &existing) const;
    void storeSettings();
    QString describeServer(const QString &server) const;

    LabeledEdit *LabeledEdit_DBServer;
    LabeledEdit *LabeledEdit_saPwd;
    QPushButton *BitBtn_SetIni;
    QPushButton *initDatabaseButton;
    QPushButton *helpButton;
    QProgressBar *progressBar;
    TAppReg m_appReg;
    QString m_scriptFolder;
};
