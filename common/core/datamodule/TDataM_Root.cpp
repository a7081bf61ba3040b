#include "TDataM_Root.h"

#include "db/DatabaseCreator.h"
#include "db/DbError.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"
#include "util/FailureHandler.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// On the very first start the embedded database does not exist yet; it is created with the
// stored password, so that the program can be used without any set-up.
void createEmbeddedDatabaseIfMissing(const ConnectionSettings &settings, const TAppReg &appReg)
{
    if (settings.engine != DbEngine::SQLite || QFileInfo::exists(settings.sqliteFile))
        return;
    DatabaseCreator(settings, appReg.InitialAdminPwd()).run();
}

} // namespace

TDataM_Root::TDataM_Root()
{
    TAppReg appReg;
    appReg.OpenKey(TAppReg::AppRegPath());
    QString why;
    try {
        const ConnectionSettings settings = StoredConnection::fromSettings(appReg);
        createEmbeddedDatabaseIfMissing(settings, appReg);
        m_connection = DbConnection::open(settings, DbCatalog::Application);
        return;
    } catch (const DbError &e) {
        why = e.message();
    } catch (const std::exception &e) {
        why = QString::fromLocal8Bit(e.what());
    }
    m_connection.reset();
    FailureHandler::current().connectionFailed(why);
}

TDataM_Root::~TDataM_Root() = default;

DbConnection &TDataM_Root::ADOCn_Root()
{
    if (!m_connection)
        throw DbError(QCoreApplication::translate("TDataM_Root", "数据库没有连接。"));
    return *m_connection;
}
