#include "TDataM_Root.h"

#include "db/DatabaseCreator.h"
#include "db/DbError.h"
#include "initdb/TForm_CreateDB.h"
#include "ui/Application.h"

#include <QFileInfo>
#include <QStandardPaths>

TDataM_Root *DataM_Root = nullptr;

TDataM_Root::TDataM_Root()
{
    m_appReg.OpenKey(TAppReg::AppRegPath());
    try {
        const ConnectionSettings settings = connectionSettings(m_appReg);
        createEmbeddedDatabaseIfMissing(settings);
        m_connection = DbConnection::open(settings, DbCatalog::Application);
    } catch (const std::exception &) {
        // The reason is not shown: the initialisation window is the answer to any failure here.
        m_connection.reset();
        showCreateDB();
    }
}

TDataM_Root::~TDataM_Root() = default;

DbConnection &TDataM_Root::ADOCn_Root()
{
    if (!m_connection)
        throw DbError(QStringLiteral("数据库没有连接。"));
    return *m_connection;
}

QString TDataM_Root::embeddedDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

ConnectionSettings TDataM_Root::connectionSettings(const TAppReg &settings)
{
    return connectionSettings(settings, settings.DBServer(), settings.SaPwd());
}

ConnectionSettings TDataM_Root::connectionSettings(const TAppReg &settings, const QString &server,
                                                   const QString &password)
{
    return ConnectionSettings::forServer(server, password, settings.DBUser(), settings.DBName(),
                                         embeddedDataFolder());
}

// On the very first start the embedded database does not exist yet; it is created with the
// stored password, so that the program can be used without any set-up.
void TDataM_Root::createEmbeddedDatabaseIfMissing(const ConnectionSettings &settings)
{
    if (settings.engine != DbEngine::SQLite || QFileInfo::exists(settings.sqliteFile))
        return;
    DatabaseCreator creator(settings, m_appReg.InitialAdminPwd());
    creator.run();
}

void TDataM_Root::showCreateDB()
{
    m_formCreateDB = std::make_unique<TForm_CreateDB>();
    m_formCreateDB->exec();
    Application::RequestTermination();
}
