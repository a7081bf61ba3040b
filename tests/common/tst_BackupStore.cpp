/*
 * Tests BackupStore against a test database: settings supply the folder and the number kept, write
 * stores a DataExchange of the database as a new file named by the time taken, list reads those
 * names back as time and size, newest first, and a write prunes the oldest files beyond the limit.
 * A failed write throws DbError and leaves no file. initTestCase creates the database once, and
 * init resets the settings and gives each test a fresh temporary folder, so the paths built by
 * path() never meet across tests.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "exchange/BackupStore.h"
#include "exchange/DataExchange.h"
#include "settings/TAppReg.h"

#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// Settings opened at the application's own key, so values written here are the ones
// BackupStore::fromSettings reads.
TAppReg openedSettings()
{
    TAppReg reg;
    reg.OpenKey(TAppReg::AppRegPath());
    return reg;
}

// Keeps only the permission bits (masked with 07777, dropping the file-type bits), so a folder
// compares equal to 0700; -1 when stat fails, e.g. for a path that does not exist.
int modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// A failed open records a test failure and returns from this helper only; the calling test goes
// on.
void writeFile(const QString &path, const QByteArray &bytes = {})
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// The name the store gives a backup taken at that time; quoted parts are literal, so 2020-01-01
// 08:00:00 gives quarrow-20200101-080000.qex.
QString backupName(const QDateTime &taken)
{
    return taken.toString(QStringLiteral("'quarrow-'yyyyMMdd-HHmmss'.qex'"));
}

QStringList fileNames(const QString &folder)
{
    // Regular files only, sorted by name, so an unexpected subfolder does not count.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

// The folder of automatic backups: names, order, the number kept, rights, and what a failure leaves.
class tst_BackupStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // Replaced in init for each test, which deletes the previous folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::configureSettings();
        m_dir = std::make_unique<QTemporaryDir>();
    }

    void settingsNameTheFolderAndTheNumberKept()
    {
        TAppReg settings = openedSettings();
        QCOMPARE(settings.BackupFolder(),
                 qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Velmora/VoraQuarrow/backups"));
        QCOMPARE(settings.BackupsKept(), 30);
        // A count of 0 is ignored and the default of 30 still applies.
        settings.WriteValue("VoraQuarrowBackupsKept", rvInteger, 0); // no backup at all is no choice
        QCOMPARE(settings.BackupsKept(), 30);
        settings.WriteValue("VoraQuarrowBackupFolder", rvString, path("elsewhere"));
        settings.WriteValue("VoraQuarrowBackupsKept", rvInteger, 7);
        const BackupStore store = BackupStore::fromSettings(settings);
        QCOMPARE(store.folder(), path("elsewhere"));
        QCOMPARE(settings.BackupsKept(), 7);
    }

    // The folder is made for its owner at once, with the folders above it; a second backup in the same
    // second gets a name of its own and lists before the first.
    void backupsAreTheOwnersOnlyAndNeverShareAName()
    {
        // Two levels that do not exist yet, so write must create the parents too.
        const QString folder = path("a/b/backups");
        const BackupStore store(folder, std::nullopt);
        const QString first = store.write(DataExchange(*m_db));
        QCOMPARE(QFileInfo(first).dir().path(), folder);
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(first), 0600);
        QVERIFY(DataExchange::fileHasUsers(first));

        // the first backup's second and the next ones are taken
        const QDateTime taken =
            QDateTime::fromString(QFileInfo(first).baseName().mid(8), QStringLiteral("yyyyMMdd-HHmmss"));
        QVERIFY(taken.isValid());
        // Empty files hold the three seconds after the first backup, so the next write finds its
        // second taken whether or not the clock has moved on, and must add "-2".
        for (int second = 1; second <= 3; ++second)
            writeFile(QDir(folder).filePath(backupName(taken.addSecs(second))));
        const QString second = store.write(DataExchange(*m_db));
        QVERIFY2(second.endsWith("-2.qex"), qPrintable(second));
        QCOMPARE(modeOf(second), 0600);
        // chopped(6) removes "-2.qex", giving the plain name for the same second.
        const QString sameSecond = second.chopped(6) + ".qex";
        const QList<BackupFile> listed = store.list();
        // The first backup, three empty files and the suffixed one.
        QCOMPARE(listed.size(), 5);
        QCOMPARE(listed.last().path, first);
        // The entry right after the suffixed backup must be the plain one of the same second, so
        // "-2" lists as the newer of the two.
        qsizetype at = 0;
        while (at < listed.size() && listed.at(at).path != second)
            ++at;
        QCOMPARE(listed.value(at + 1).path, sameSecond);
        QVERIFY(sameSecond == first || QFileInfo(sameSecond).size() == 0); // not written over
    }

    void listsTimeAndSizeNewestFirst()
    {
        const QString folder = path("backups");
        QVERIFY(QDir().mkpath(folder));
        writeFile(folder + "/quarrow-20261213-091500.qex", "abc");
        writeFile(folder + "/quarrow-20261213-091500-2.qex", "abcdef");
        writeFile(folder + "/quarrow-20261212-235959.qex", "a");
        // Month 13 does not parse as a date, so the name is not taken for a backup.
        writeFile(folder + "/quarrow-20261301-000000.qex");        // no such month: not ours
        writeFile(folder + "/quarrow-20261213-091500.qex.Ab12Cd"); // an export's unfinished draft
        const BackupStore store(folder, 30);

        const QList<BackupFile> listed = store.list();
        QCOMPARE(listed.size(), 3);
        // Of the two files with the same second, the one ending in "-2" comes first.
        QCOMPARE(listed.at(0).path, folder + "/quarrow-20261213-091500-2.qex");
        QCOMPARE(listed.at(0).size, 6);
        QCOMPARE(listed.at(1).taken, QDateTime(QDate(2026, 12, 13), QTime(9, 15)));
        QCOMPARE(listed.at(1).size, 3);
        QCOMPARE(listed.at(2).taken, QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)));
        QVERIFY(store.hasBackupOf(QDate(2026, 12, 12)));
        QVERIFY(store.hasBackupOf(QDate(2026, 12, 13)));
        QVERIFY(!store.hasBackupOf(QDate(2026, 12, 14)));
        // A folder that does not exist simply has no backups.
        QVERIFY(!BackupStore(path("none"), 30).hasBackupOf(QDate::currentDate()));
    }

    void keepsTheNewestBackups_data()
    {
        QTest::addColumn<int>("kept"); // 0: the setting is absent
        QTest::newRow("thirty by default") << 0;
        QTest::newRow("as set") << 4;
    }

    // A full folder loses its oldest backup to a new one; files not named as backups stay.
    void keepsTheNewestBackups()
    {
        QFETCH(int, kept);
        TAppReg settings = openedSettings();
        const QString folder = path("backups");
        settings.WriteValue("VoraQuarrowBackupFolder", rvString, folder);
        if (kept > 0)
            settings.WriteValue("VoraQuarrowBackupsKept", rvInteger, kept);
        const int limit = kept > 0 ? kept : 30;
        QVERIFY(QDir().mkpath(folder));
        const QDateTime oldest(QDate(2020, 1, 1), QTime(8, 0));
        // Fills the folder to the limit with files one day apart, so the next write must remove
        // one.
        for (int i = 0; i < limit; ++i)
            writeFile(QDir(folder).filePath(backupName(oldest.addDays(i))));
        // Each is close to a backup name but differs: another extension, a draft suffix, or a
        // capital Q.
        const QStringList others = {"notes.txt", "quarrow-20190101-000000.sqlite",
                                    "quarrow-20190101-000000.qex.Ab12Cd", "Quarrow-20190101-000000.qex"};
        for (const QString &other : others)
            writeFile(QDir(folder).filePath(other));

        const QString written = BackupStore::fromSettings(settings).write(DataExchange(*m_db));
        const QList<BackupFile> listed = BackupStore::fromSettings(settings).list();
        // With a limit of 4: days 0 to 3 plus the new file make 5, day 0 is removed, and the list
        // runs new, 3, 2, 1.
        QCOMPARE(listed.size(), limit);
        QCOMPARE(listed.first().path, written);
        QCOMPARE(listed.last().taken, oldest.addDays(1));
        QVERIFY(!QFile::exists(QDir(folder).filePath(backupName(oldest))));
        for (const QString &other : others)
            QVERIFY2(QFile::exists(QDir(folder).filePath(other)), qPrintable(other));
    }

    void aFailedBackupLeavesNoFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("readOnly");
        // In the first row the folder exists but refuses writes; in the second it cannot be made,
        // since plain-file is a regular file.
        QTest::newRow("read-only folder") << "readonly" << true;
        QTest::newRow("folder under a file") << "plain-file/backups" << false;
    }

    void aFailedBackupLeavesNoFile()
    {
        QFETCH(QString, folder);
        QFETCH(bool, readOnly);
        writeFile(path("plain-file"), "not a folder");
        if (readOnly) {
            QVERIFY(QDir().mkpath(path(folder)));
            QVERIFY(QFile::setPermissions(path(folder), QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(path(folder + "/probe"));
            // If the probe can be created, this user ignores the rights and the read-only case
            // cannot be tested.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("this user writes into read-only folders (root)");
            }
        }
        const BackupStore store(path(folder), 30);
        try {
            // The action named here (an import) is reported in the error message.
            store.writeBefore(QStringLiteral("导入"), DataExchange(*m_db));
            QFAIL("the backup was written");
        } catch (const DbError &e) {
            QVERIFY2(e.message().startsWith("自动备份失败，导入没有进行，数据没有改动。"),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("备份文件夹“%1”").arg(path(folder))),
                     qPrintable(e.message()));
        }
        // Read-only case: the folder is still empty. Other case: the temporary root still holds
        // only plain-file.
        QCOMPARE(fileNames(path(readOnly ? folder : QString())),
                 readOnly ? QStringList() : QStringList{"plain-file"});
    }

    // An export that fails halfway takes back the name it had reserved.
    void aFailedExportTakesBackItsName()
    {
        const QString folder = path("backups");
        DataExchange exchange(*m_db);
        // The store makes the folder before the export fails; afterwards the folder keeps its
        // rights and holds no file.
        exchange.setActingUser(QStringLiteral("nobody")); // not an administrator: the export refuses
        QVERIFY_THROWS_EXCEPTION(DbError, BackupStore(folder, 30).write(exchange));
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(fileNames(folder), QStringList());
    }
};

QUARROW_TEST_MAIN(tst_BackupStore)
#include "tst_BackupStore.moc"
