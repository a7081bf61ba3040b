/*
 * Tests password protection of embedded SQLite database files. newFile creates a file by opening
 * it with the Server catalog and the given password, and the file then stores a salted hash in the
 * db_login table. rawStatement reads or rewrites that table through a plain QSQLITE connection,
 * skipping the check. openingRefusal opens the file as the program does and returns the refusal
 * text. The cases cover right and wrong passwords, the $b2$ hash form, files made by other
 * programs, malformed stored hashes, and the rewrite of an argon2 hash into the $b2$ form on a
 * successful login.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/EmbeddedLogin.h"
#include "db/PasswordHash.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// The exact refusal every failed open must produce, whatever the cause.
const QString kRefused = QStringLiteral("用户“sa”登录失败：密码不正确。");

// Runs one statement on the file past the password check; gives the first column of the first row.
QVariant rawStatement(const QString &file, const QString &sql, const QVariantList &values = {})
{
    QVariant result;
    {
        // Uses a fixed connection name, which is removed once the inner block has released its
        // handles. A failed open returns a null QVariant.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(file);
        if (!db.open())
            return {};
        QSqlQuery query(db);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        // A statement that fails or returns no row also gives a null QVariant, which is how
        // storedHash yields an empty text.
        if (query.exec() && query.next())
            result = query.value(0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return result;
}

// Opens the file as the program does; gives the refusal's message, or an empty text when it opened.
QString openingRefusal(const ConnectionSettings &settings)
{
    try {
        DbConnection::open(settings, DbCatalog::Application);
        return {};
    } catch (const DbError &e) {
        return e.message();
    }
}

} // namespace

class tst_EmbeddedLogin : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    ConnectionSettings fileSettings(const QString &password)
    {
        ConnectionSettings settings;
        settings.engine = DbEngine::SQLite;
        // Each call numbers a new file, file1.sqlite, file2.sqlite and so on, so no two cases
        // share a database.
        settings.sqliteFile = m_dir.filePath(QStringLiteral("file%1.sqlite").arg(++m_files));
        settings.password = password;
        return settings;
    }

    // A new embedded database file protected by the password.
    ConnectionSettings newFile(const QString &password)
    {
        const ConnectionSettings settings = fileSettings(password);
        // Opening with the Server catalog creates the file and stores the password hash; the test
        // depends on this to make a fresh protected file.
        DbConnection::open(settings, DbCatalog::Server);
        return settings;
    }

    static QString storedHash(const ConnectionSettings &settings)
    {
        return rawStatement(settings.sqliteFile, QStringLiteral("select pwdhash from db_login")).toString();
    }

private Q_SLOTS:
    void opening_data()
    {
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right password") << "Geheim-1"
                                        << "Geheim-1" << true;
        // Differs from the right password only in the case of the first letter, so the comparison
        // must be case-sensitive.
        QTest::newRow("wrong password") << "Geheim-1"
                                        << "geheim-1" << false;
        QTest::newRow("empty password, as a new installation has") << ""
                                                                   << "" << true;
        // A protected file must not open with an empty password, even though a new installation
        // uses one.
        QTest::newRow("empty password for a protected file") << "Geheim-1"
                                                             << "" << false;
        QTest::newRow("Chinese password") << "销售密码"
                                          << "销售密码" << true;
        // One character short of a Chinese password must still be refused.
        QTest::newRow("one character less") << "销售密码"
                                            << "销售密" << false;
    }

    void opening()
    {
        QFETCH(QString, created);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        ConnectionSettings settings = newFile(created);
        settings.password = typed;
        QCOMPARE(openingRefusal(settings), opens ? QString() : kRefused);
    }

    void storesASaltedHashNotThePassword()
    {
        // The expected form is $b2$, then 32 lower-case hex digits of salt, then $, then 64 hex
        // digits of digest.
        const QRegularExpression form(QStringLiteral("^\\$b2\\$[0-9a-f]{32}\\$[0-9a-f]{64}$"));
        const QString first = storedHash(newFile(QStringLiteral("Geheim-1")));
        const QString second = storedHash(newFile(QStringLiteral("Geheim-1")));
        QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
        QVERIFY2(form.match(second).hasMatch(), qPrintable(second));
        // The same password stored twice must give different hashes, which shows the salt changes
        // on each creation.
        QVERIFY(first != second);
    }

    void filesOfOtherProgramsAreRefused_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::newRow("no password table") << "create table other (x integer)";
        // The table exists but holds no row, so there is no password to check against.
        QTest::newRow("no password in the table") << "create table db_login (pwdhash text not null)";
    }

    void filesOfOtherProgramsAreRefused()
    {
        QFETCH(QString, setUp);
        const ConnectionSettings settings = fileSettings(QString());
        // Only the setup statement runs, so the file never gets a login row, and opening it must
        // be refused.
        rawStatement(settings.sqliteFile, setUp);
        QCOMPARE(openingRefusal(settings), kRefused);
    }

    void unreadableHashesMatchNothing_data()
    {
        // A salt of the right length, 32 hex digits, and a 64-digit digest, from which each
        // malformed row below differs in one way.
        const QString salt = QStringLiteral("00112233445566778899aabbccddeeff");
        const QString digest(64, QLatin1Char('a'));
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << QString();
        QTest::newRow("the password in clear") << "Geheim-1";
        QTest::newRow("prefix only") << "$b2$";
        QTest::newRow("salt too short") << "$b2$" + salt.left(30) + "$" + digest;
        // The salt reaches 32 characters only by adding zz, which are not hex digits.
        QTest::newRow("not hex") << "$b2$" + salt.left(30) + "zz$" + digest;
        QTest::newRow("digest too long") << "$b2$" + salt + "$" + digest + "00";
        QTest::newRow("a field too many") << "$b2$" + salt + "$" + digest + "$";
    }

    void unreadableHashesMatchNothing()
    {
        QFETCH(QString, stored);
        QVERIFY(!EmbeddedLogin::verify(stored, QStringLiteral("Geheim-1")));
        // Besides the password, an empty password must not match any malformed hash either.
        QVERIFY(!EmbeddedLogin::verify(stored, QString()));
    }

    void argon2FileOpensAndIsRewrittenInTheCheapForm()
    {
        ConnectionSettings settings = newFile(QStringLiteral("Geheim-1"));
        const QString argon2 = PasswordHash::hash(QStringLiteral("Geheim-1"));
        // Puts an argon2 hash in the file in place of the $b2$ one.
        rawStatement(settings.sqliteFile, QStringLiteral("update db_login set pwdhash = ?"), {argon2});

        settings.password = QStringLiteral("wrong");
        QCOMPARE(openingRefusal(settings), kRefused);
        // A refused login must leave the stored argon2 hash unchanged.
        QCOMPARE(storedHash(settings), argon2);

        settings.password = QStringLiteral("Geheim-1");
        QCOMPARE(openingRefusal(settings), QString());
        const QString upgraded = storedHash(settings);
        // The right password opens the file and rewrites the hash in the $b2$ form, and db_login
        // still has exactly one row.
        QVERIFY2(upgraded.startsWith(QLatin1String("$b2$")), qPrintable(upgraded));
        QCOMPARE(rawStatement(settings.sqliteFile, QStringLiteral("select count(*) from db_login")).toInt(),
                 1);

        QCOMPARE(openingRefusal(settings), QString());
        // A second open leaves the rewritten hash as it is, and the wrong password is still
        // refused.
        QCOMPARE(storedHash(settings), upgraded);
        settings.password = QStringLiteral("wrong");
        QCOMPARE(openingRefusal(settings), kRefused);
    }
};

QUARROW_TEST_MAIN(tst_EmbeddedLogin)
#include "tst_EmbeddedLogin.moc"
