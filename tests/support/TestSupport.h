#pragma once

#include "db/ConnectionSettings.h"
#include "settings/InterfaceLanguage.h"
#include "ui/Application.h"
#include "ui/WindowFailureHandler.h"

#include <QString>
#include <QtTest>
#include <memory>

class DbConnection;

// Shared set-up of the test programs: every test program works in its own temporary settings and data
// folders, and database tests run against the engine named by QUARROW_TEST_ENGINE ("sqlite" or
// "postgres"; the PostgreSQL server comes from the test command's throw-away server).
namespace TestSupport {

void prepareProcess(); // before QApplication: temporary XDG folders, offscreen platform

DbEngine engine();
QString engineName();

// Writes the settings of the engine under test into the settings key, so that the program's own
// data module finds the test database. Returns an empty text, or why the engine cannot be used.
QString configureSettings();

// Creates the test database from the creation scripts and connects to it.
std::unique_ptr<DbConnection> createDatabase();
// Another connection to the database that createDatabase() made, as a second computer would open.
std::unique_ptr<DbConnection> connect();

// The process as the program starts it for "admin": the main window and its screens find their user and
// settings, and closing the last window does not end the test program.
void startAsAdmin();

// Removes all rows and puts back the initial administrator ("admin" / "admin") and the note counter.
void clearDatabase(DbConnection &db);

// Runs a statement with named parameters given as name/value pairs.
void exec(DbConnection &db, const QString &sql, const QVariantMap &params = {});
QVariant scalar(DbConnection &db, const QString &sql, const QVariantMap &params = {});

// Whether the account accepts the password, as the login checks it.
bool logsIn(DbConnection &db, const QString &id, const QString &password);

// Every row of the seven tables as "table|value|…", sorted, so that two databases of either engine can be
// compared: dates and numbers are written alike on both, and the ids that the database assigns to goods
// lines and fees are left out.
QStringList tableRows(DbConnection &db);

} // namespace TestSupport

// In initTestCase of a database test: skips outside the test command, fails in CI without a server.
#define QUARROW_REQUIRE_TEST_DATABASE()                                                                     \
    do {                                                                                                    \
        const QString why = TestSupport::configureSettings();                                               \
        if (!why.isEmpty()) {                                                                               \
            if (qEnvironmentVariableIsSet("CI"))                                                            \
                QFAIL(qPrintable(why));                                                                     \
            QSKIP(qPrintable(why));                                                                         \
        }                                                                                                   \
    } while (false)

#define QUARROW_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char *argv[])                                                                        \
    {                                                                                                       \
        TestSupport::prepareProcess();                                                                      \
        QApplication app(argc, argv);                                                                       \
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));                                   \
        QCoreApplication::setApplicationName(QStringLiteral("VoraQuarrow"));                                \
        WindowFailureHandler::installForProcess();                                                          \
        InterfaceLanguage::install();                                                                       \
        TestClass test;                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                             \
    }
