/*
 * Prepares each test process and its database. prepareProcess runs before QApplication.
 * configureSettings writes the engine settings and picks a database named after the test program.
 * createDatabase builds and opens that database, and connect opens further connections to it.
 * clearDatabase resets the rows between tests, and exec, scalar, tableRows and logsIn give tests
 * short ways to run SQL, compare contents and check logins.
 */
#include "TestSupport.h"

#include "db/DatabaseCreator.h"
#include "db/DbConnection.h"
#include "db/PasswordHash.h"
#include "db/SqlQuery.h"
#include "objects/TObj_User.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace TestSupport {

void prepareProcess()
{
    // The static directory lives until the process ends, so every settings and data file the
    // program writes stays inside it.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quarrow-test-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
    // A platform the caller has already set is kept, so tests can still run against a real
    // display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

DbEngine engine()
{
    // Any value other than "postgres", including an unset variable, selects SQLite.
    return qEnvironmentVariable("QUARROW_TEST_ENGINE") == QLatin1String("postgres") ? DbEngine::PostgreSQL
                                                                                    : DbEngine::SQLite;
}

QString engineName()
{
    return engine() == DbEngine::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}

QString configureSettings()
{
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    // Clearing the settings file first stops values from an earlier run from leaking into this
    // one.
    QSettings(settings.settingsFile(), QSettings::IniFormat).clear();
    // one database per test program, so that test programs can run side by side
    const QString name =
        QStringLiteral("qt_") + QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    settings.WriteValue(QStringLiteral("VoraQuarrowDBName"), rvString, name);
    if (engine() == DbEngine::SQLite) {
        settings.setDBServer(QStringLiteral("."));
        settings.setSaPwd(QStringLiteral("embedded-test-password"));
        return {};
    }
    const QString server = qEnvironmentVariable("QUARROW_TEST_PGSERVER");
    // An empty text means success, so a missing server is reported as a reason that the calling
    // macro turns into a skip or a failure.
    if (server.isEmpty())
        return QStringLiteral("no PostgreSQL test server: run the tests through `make test`");
    settings.setDBServer(server);
    settings.setSaPwd(qEnvironmentVariable("QUARROW_TEST_PGPASSWORD"));
    settings.WriteValue(QStringLiteral("VoraQuarrowDBUser"), rvString,
                        qEnvironmentVariable("QUARROW_TEST_PGUSER"));
    return {};
}

// Relies on configureSettings having written the settings. DatabaseCreator builds the database
// from the stored connection and the initial admin password before the connection is opened.
std::unique_ptr<DbConnection> createDatabase()
{
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    const ConnectionSettings connection = StoredConnection::fromSettings(settings);
    qInfo() << "engine:" << engineName();
    DatabaseCreator(connection, settings.InitialAdminPwd()).run();
    return DbConnection::open(connection, DbCatalog::Application);
}

std::unique_ptr<DbConnection> connect()
{
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    return DbConnection::open(StoredConnection::fromSettings(settings), DbCatalog::Application);
}

void startAsAdmin()
{
    TEnviron environ;
    environ.SetUser(QStringLiteral("admin"));
    environ.SetAppReg(TAppReg::AppRegPath());
    QApplication::setQuitOnLastWindowClosed(false);
}

void clearDatabase(DbConnection &db)
{
    // Child tables come before SendNoteHeads, so fee and item rows are removed before the heads
    // they name.
    for (const char *table :
         {"SendNoteFee", "SendNoteItems", "SendNoteHeads", "SignGlbl", "FactoryInfo", "cust", "users"})
        exec(db, QStringLiteral("delete from ") + QLatin1String(table));
    // The note counter restarts at 0, so numbering in each test starts from the same value.
    exec(db, QStringLiteral("insert into SignGlbl (SignName, SignValue) values ('SendNoteNum', 0)"));
    // directly, as the table script does: adding through usp_AddUser needs an administrator
    exec(db,
         QStringLiteral("insert into users (userID, userPwd, admin, userName) "
                        "values ('admin', :pwd, 1, '系统管理员')"),
         {{QStringLiteral("pwd"), PasswordHash::hash(QStringLiteral("admin"))}});
}

void exec(DbConnection &db, const QString &sql, const QVariantMap &params)
{
    SqlQuery query(db, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.bind(it.key(), it.value());
    query.exec();
}

QVariant scalar(DbConnection &db, const QString &sql, const QVariantMap &params)
{
    SqlQuery query(db, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.bind(it.key(), it.value());
    query.exec();
    // Returns the first column of the first row, or an invalid QVariant when the query yields no
    // rows.
    return query.next() ? query.value(0) : QVariant();
}

namespace {

QString cellText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

} // namespace

QStringList tableRows(DbConnection &db)
{
    QStringList rows;
    for (const QString &table :
         {QStringLiteral("users"), QStringLiteral("cust"), QStringLiteral("FactoryInfo"),
          QStringLiteral("SignGlbl"), QStringLiteral("SendNoteHeads"), QStringLiteral("SendNoteItems"),
          QStringLiteral("SendNoteFee")}) {
        SqlQuery query(db, QStringLiteral("select * from ") + table);
        query.exec();
        const bool assignedId =
            table == QLatin1String("SendNoteItems") || table == QLatin1String("SendNoteFee");
        // Column 0 of these two tables is the id that the database assigns, and it is skipped
        // because it can differ between engines and runs.
        const int firstColumn = assignedId ? 1 : 0;
        while (query.next()) {
            QStringList cells{table};
            for (int column = firstColumn; column < query.query().record().count(); ++column)
                cells << cellText(query.value(column));
            rows << cells.join(QLatin1Char('|'));
        }
    }
    // Sorting makes the comparison independent of the order in which each engine returns rows.
    rows.sort();
    return rows;
}

bool logsIn(DbConnection &db, const QString &id, const QString &password)
{
    // Goes through the same CheckLogin the program uses, so the password is verified against the
    // stored hash.
    TObj_User user(db);
    user.ObjID = id;
    user.Password = password;
    return user.CheckLogin();
}

} // namespace TestSupport
