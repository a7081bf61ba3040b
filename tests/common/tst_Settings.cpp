/*
 * Tests the settings store: a TAppReg opened on the application path reads and writes typed values
 * kept in an INI-format settings file, with the database password in a separate secret file. init
 * empties both files before every test, so each case starts from the built-in defaults. Values are
 * usually written through one TAppReg and read back through a fresh one, so they must have reached
 * the files rather than only the writer's memory. The file also covers how a stored server name
 * becomes connection settings, the environment variables that carry the login, and the IIF helper.
 */
#include "TestSupport.h"

#include "db/ConnectionSettings.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "util/IIF.h"

#include <QFile>
#include <QSettings>

class tst_Settings : public QObject
{
    Q_OBJECT

private:
    // Returns a TAppReg already opened on the application path; tests call it again wherever a
    // read must come from the files and not from the writing object.
    static TAppReg openedKey()
    {
        TAppReg reg;
        reg.OpenKey(TAppReg::AppRegPath());
        return reg;
    }

private Q_SLOTS:
    // Qt Test runs init before each test function; the key is opened first because the file paths
    // it reports are what get cleared.
    void init()
    {
        TAppReg reg;
        reg.OpenKey(TAppReg::AppRegPath());
        // A temporary QSettings on the same file removes every key and writes the change back when
        // it is destroyed at the end of the statement.
        QSettings(reg.settingsFile(), QSettings::IniFormat).clear();
        QFile::remove(reg.secretFile());
    }

    // Absent values fall back per kind: a string reads as empty, a boolean as true, and an integer
    // as an invalid QVariant rather than 0.
    void absentValuesReadTheirDefaults()
    {
        TAppReg reg = openedKey();
        QCOMPARE(reg.KeyPath(), QStringLiteral("Software\\Velmora\\VoraQuarrow"));
        QCOMPARE(reg.ReadValue("missing", rvString), QVariant(QString()));
        QCOMPARE(reg.ReadValue("missing", rvBoolean), QVariant(true));
        QVERIFY(!reg.ReadValue("missing", rvInteger).isValid());
        QCOMPARE(reg.DBServer(), QString());
        QCOMPARE(reg.SaPwd(), QString());
        QCOMPARE(reg.DBUser(), QStringLiteral("sa"));
        QCOMPARE(reg.DBName(), QStringLiteral("quarrow"));
        QCOMPARE(reg.InitialAdminPwd(), QStringLiteral("admin"));
    }

    // Each row writes with one kind and reads with another; an invalid expected value means the
    // read must give nothing. Booleans and integers convert both ways (7 read as boolean gives
    // true, true read as integer gives 1), but strings never turn into numbers: "1" read as
    // boolean is false and "12" read as integer is invalid.
    void valuesKeepTheirKind_data()
    {
        QTest::addColumn<int>("writtenKind");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<int>("readKind");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("integer") << int(rvInteger) << QVariant(-42) << int(rvInteger) << QVariant(-42);
        QTest::newRow("boolean true") << int(rvBoolean) << QVariant(true) << int(rvBoolean) << QVariant(true);
        QTest::newRow("boolean false") << int(rvBoolean) << QVariant(false) << int(rvBoolean) << QVariant(false);
        QTest::newRow("integer read as boolean") << int(rvInteger) << QVariant(7) << int(rvBoolean) << QVariant(true);
        QTest::newRow("boolean read as integer") << int(rvBoolean) << QVariant(true) << int(rvInteger) << QVariant(1);
        QTest::newRow("string") << int(rvString) << QVariant("服务器") << int(rvString) << QVariant("服务器");
        QTest::newRow("string where boolean expected") << int(rvString) << QVariant("1") << int(rvBoolean)
                                                       << QVariant(false);
        QTest::newRow("string where integer expected") << int(rvString) << QVariant("12") << int(rvInteger)
                                                       << QVariant();
        QTest::newRow("number where string expected") << int(rvInteger) << QVariant(3) << int(rvString)
                                                      << QVariant();
        // Strings shaped like a typed entry must come back unchanged when read as strings.
        QTest::newRow("string that looks like a number") << int(rvString) << QVariant("dword:00000001")
                                                         << int(rvString) << QVariant("dword:00000001");
        QTest::newRow("string that looks escaped") << int(rvString) << QVariant("sz:x") << int(rvString)
                                                   << QVariant("sz:x");
    }

    void valuesKeepTheirKind()
    {
        QFETCH(int, writtenKind);
        QFETCH(QVariant, written);
        QFETCH(int, readKind);
        QFETCH(QVariant, expected);
        openedKey().WriteValue("value", TRegValueKind(writtenKind), written);
        // a fresh object, as another window of the program would read it
        const QVariant read = openedKey().ReadValue("value", TRegValueKind(readKind));
        // Validity is compared first, and text only when a value is expected, so true and "true"
        // count as equal.
        QCOMPARE(read.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(read.toString(), expected.toString());
    }

    // "." and "" select the embedded database; otherwise a host, an optional ":port", or a
    // bracketed IPv6 address. A host without a port gets 5432, and a port that is not a number
    // gives -1.
    void emptyServerIsTheEmbeddedDatabase_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("embedded");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("dot") << "." << true << "" << 0;
        QTest::newRow("empty") << "" << true << "" << 0;
        QTest::newRow("host") << "db.example" << false << "db.example" << 5432;
        QTest::newRow("host and port") << "10.1.2.3:5433" << false << "10.1.2.3" << 5433;
        QTest::newRow("IPv6 and port") << "[::1]:6000" << false << "::1" << 6000;
        QTest::newRow("bad port") << "host:x" << false << "host" << -1;
    }

    void emptyServerIsTheEmbeddedDatabase()
    {
        QFETCH(QString, server);
        QFETCH(bool, embedded);
        QFETCH(QString, host);
        QFETCH(int, port);
        TAppReg reg = openedKey();
        reg.setDBServer(server);
        // With data folder "/data" and the default database name, the embedded case must point at
        // "/data/quarrow.sqlite".
        const ConnectionSettings s =
            ConnectionSettings::forServer(reg.DBServer(), "pw", reg.DBUser(), reg.DBName(), "/data");
        QCOMPARE(s.engine == DbEngine::SQLite, embedded);
        if (embedded) {
            QCOMPARE(s.sqliteFile, QStringLiteral("/data/quarrow.sqlite"));
            return;
        }
        QCOMPARE(s.host, host);
        QCOMPARE(s.port, port);
        QCOMPARE(s.databaseName, QStringLiteral("quarrow"));
        QCOMPARE(s.userName, QStringLiteral("sa"));
    }

    // The password written by one object is read back by a fresh one, yet its text must never
    // appear in the settings file's bytes.
    void databasePasswordIsKeptOutOfTheSettingsFile()
    {
        TAppReg reg = openedKey();
        reg.setDBServer("db.example");
        reg.setSaPwd("s3cret!");
        QCOMPARE(openedKey().SaPwd(), QStringLiteral("s3cret!"));

        QFile settings(reg.settingsFile());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(!settings.readAll().contains("s3cret"));
        // Qt reports the owner and the current user separately; this asks for read and write by
        // them only, with no group or other bits.
        QCOMPARE(QFile::permissions(reg.secretFile()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    // Both values start empty in the test process; the user name keeps its trailing spaces, and
    // the key path is set in the process environment under VoraAppReg, where qgetenv sees it.
    void environmentCarriesTheLogin()
    {
        TEnviron env;
        QCOMPARE(env.GetUser(), QString());
        QCOMPARE(env.GetAppReg(), QString());
        env.SetUser("admin  ");
        env.SetAppReg(TAppReg::AppRegPath());
        QCOMPARE(TEnviron().GetUser(), QStringLiteral("admin  "));
        QCOMPARE(qgetenv("VoraAppReg"), QByteArray("Software\\Velmora\\VoraQuarrow"));
    }

    // IIF returns a QVariant holding whichever argument the condition picks, even when the two
    // have different types; an invalid QVariant passes through as invalid.
    void iifPicksOneValue()
    {
        QCOMPARE(IIF(false, QString(""), QString(".")), QVariant(QString(".")));
        QCOMPARE(IIF(true, QString(""), QString(".")), QVariant(QString("")));
        QCOMPARE(IIF(true, 1, "x"), QVariant(1));
        QVERIFY(!IIF(false, 1, QVariant()).isValid());
    }
};

// Q_OBJECT is declared in a .cpp, so the moc output included on the next line supplies its
// meta-object code.
QUARROW_TEST_MAIN(tst_Settings)
#include "tst_Settings.moc"
