/*
 * Checks that PrintLibrary binds a shared library from a folder by its base name and hands back
 * the entry as a typed function pointer. It also checks that a library which cannot be loaded, or
 * which lacks the entry, is refused with a DbError naming the file. The libraries come from the
 * test binary's own folder.
 */
#include "TestSupport.h"

#include "db/DbError.h"
#include "util/PrintLibrary.h"

#include <dlfcn.h>

using Entry = int (*)(int);

class tst_PrintLibrary : public QObject
{
    Q_OBJECT

    static QString folder() { return QCoreApplication::applicationDirPath(); }

private Q_SLOTS:
    void librariesWithTheSameEntryNameEachAnswerThemselves()
    {
        const PrintLibrary first(folder(), "quarrow_fakeprint_a");
        const PrintLibrary second(folder(), "quarrow_fakeprint_b");
        // Both libraries export an entry with the same name, so 41 and 42 show that each
        // PrintLibrary resolves the symbol in its own library.
        QCOMPARE(first.entry<Entry>()(4), 41);
        QCOMPARE(second.entry<Entry>()(4), 42);
    }

    void onlyTheEntryIsExported()
    {
        const QByteArray file = QFile::encodeName(folder() + "/libquarrow_fakeprint_a.so");
        // RTLD_LOCAL keeps these symbols out of the global scope, so the lookups below see only
        // this file's exports.
        void *handle = dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
        QVERIFY(handle);
        QVERIFY(dlsym(handle, "PrtDllEntry"));
        QVERIFY(!dlsym(handle, "fakePrintHelper"));
        dlclose(handle);
    }

    void whatIsMissingIsNamed_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such library") << "quarrow_nosuchprint"
                                         << "无法加载打印模块“%1/libquarrow_nosuchprint.so”：";
        QTest::newRow("no entry") << "quarrow_noentry"
                                  << "打印模块“%1/libquarrow_noentry.so”中没有入口“PrtDllEntry”。";
    }

    void whatIsMissingIsNamed()
    {
        QFETCH(QString, library);
        QFETCH(QString, message);
        try {
            PrintLibrary bound(folder(), library);
            QFAIL("bound a library that should have been refused");
        } catch (const DbError &e) {
            // The %1 in the expected text is replaced by the folder, so the prefix holds the full
            // path; only the prefix is compared because more text may follow it.
            QVERIFY2(e.message().startsWith(message.arg(folder())), qPrintable(e.message()));
        }
    }
};

QUARROW_TEST_MAIN(tst_PrintLibrary)
#include "tst_PrintLibrary.moc"
