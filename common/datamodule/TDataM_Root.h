#pragma once

#include "db/ConnectionSettings.h"
#include "db/DbConnection.h"
#include "settings/TAppReg.h"

#include <memory>

class TForm_CreateDB;

// Holds the shared connection, opened from the settings. When it cannot be opened the initialisation
// window is shown instead and the program is asked to end.
class TDataM_Root
{
public:
    TDataM_Root();
    ~TDataM_Root();

    bool isConnected() const { return m_connection != nullptr; }
    DbConnection &ADOCn_Root();

    // The connection the settings describe; the embedded database lives in the user's data folder.
    static ConnectionSettings connectionSettings(const TAppReg &settings);
    static ConnectionSettings connectionSettings(const TAppReg &settings, const QString &server,
                                                 const QString &password);
    static QString embeddedDataFolder();

private:
    void createEmbeddedDatabaseIfMissing(const ConnectionSettings &settings);
    void showCreateDB();

    TAppReg m_appReg;
    std::unique_ptr<DbConnection> m_connection;
    std::unique_ptr<TForm_CreateDB> m_formCreateDB;
};

// The program's data module, set by start-up.
extern TDataM_Root *DataM_Root;
