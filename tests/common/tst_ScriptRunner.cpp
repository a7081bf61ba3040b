/*
 * Tests ScriptRunner::run, which splits a script's lines into batches at GO lines, hands each
 * batch to a callback and reports progress line by line. Also tests ScriptRunner::readLines, which
 * loads a script file into lines. The callbacks only record or refuse batches, so no database is
 * involved.
 */
#include "TestSupport.h"

#include "db/DbError.h"
#include "db/ScriptRunner.h"

class tst_ScriptRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A separator is a line that reads GO in any letter case once blanks and tabs are trimmed. 'GO
    // 2' and 'GO;' stay in the batch text, lines after the last GO are dropped, and two GO lines
    // in a row run an empty batch.
    void batchesEndAtGoLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("batches");

        QTest::newRow("two batches") << QStringList{"a", "b", "GO", "c", "GO"} << QStringList{"a\nb", "c"};
        QTest::newRow("last batch without GO is not run") << QStringList{"a", "GO", "b"} << QStringList{"a"};
        QTest::newRow("go in any case with blanks") << QStringList{"a", "  go ", "b", "\tGo", "c", "gO"}
                                                    << QStringList{"a", "b", "c"};
        QTest::newRow("GO 2 and GO; separate nothing")
            << QStringList{"a", "GO 2", "b", "GO;", "GO"} << QStringList{"a\nGO 2\nb\nGO;"};
        QTest::newRow("empty batches run too") << QStringList{"GO", "GO"} << QStringList{"", ""};
        QTest::newRow("no GO at all") << QStringList{"a", "b"} << QStringList{};
    }

    void batchesEndAtGoLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, batches);
        QStringList run;
        QList<int> progress;
        ScriptRunner::run(lines, [&](const QString &batch) { run.append(batch); },
                          [&](int done) { progress.append(done); });
        QCOMPARE(run, batches);
        // Progress is reported once per line, and the last report equals the line count.
        QCOMPARE(progress.size(), lines.size());
        if (!lines.isEmpty())
            QCOMPARE(progress.last(), int(lines.size()));
    }

    void aFailingBatchStopsTheRun()
    {
        QStringList run;
        int lastProgress = 0;
        const auto execute = [&](const QString &batch) {
            if (batch == QLatin1String("bad"))
                throw DbError("rejected");
            run.append(batch);
        };
        // Trace: 'a' reports 1, its GO runs 'a' and reports 2, 'bad' reports 3, and the next GO
        // throws before reporting 4. So 'c' never runs and the last progress is 3.
        QVERIFY_THROWS_EXCEPTION(DbError, ScriptRunner::run({"a", "GO", "bad", "GO", "c", "GO"}, execute,
                                                            [&](int done) { lastProgress = done; }));
        QCOMPARE(run, QStringList{"a"});
        QCOMPARE(lastProgress, 3);
    }

    void readsUtf8Lines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.sql");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file starts with three extra bytes and ends its first line with CRLF. Neither the
        // extra bytes nor the CR appear in the lines read.
        file.write("\xEF\xBB\xBFselect '送货单'\r\nGO\n");
        file.close();
        QCOMPARE(ScriptRunner::readLines(path), (QStringList{"select '送货单'", "GO"}));
    }

    void missingFileIsAnError()
    {
        try {
            // The thrown DbError must name the file that could not be read.
            ScriptRunner::readLines("/nonexistent/CreateTable.sql");
            QFAIL("no error");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains("CreateTable.sql"));
        }
    }
};

QUARROW_TEST_MAIN(tst_ScriptRunner)
#include "tst_ScriptRunner.moc"
