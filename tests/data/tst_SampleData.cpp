/*
 * Checks the sample and template exchange files, opened read-only as SQLite databases, against the
 * table definitions parsed from the engine's CreateTable.sql script and against rules the sample
 * rows must keep. initTestCase must run first: it adds the two named connections that sample() and
 * exchangeTemplate() fetch and fills m_schema, which the column and width tests read. Data-driven
 * tests take one row per kTables entry from addTableRows, or one SQL query per row that must count
 * either zero violations or at least one example. A failing statement prints a warning and yields
 * an empty result, which makes the comparison fail.
 */
#include "TestSupport.h"

#include "db/ConnectionSettings.h"
#include "exchange/DataExchange.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// The exchange files made at build time: the template and the sample data are checked against the
// program's own schema and against what the program expects of its data.
class tst_SampleData : public QObject
{
    Q_OBJECT

    struct Column
    {
        QString name;
        // Read from the column line's CHECK (length(...) <= n) clause and later compared with SQL
        // length(); -1 means the line had none, so no length test is built for that column.
        int width = -1; // characters; -1: not limited
    };

    // The seven exchange tables and the database tables they fill.
    inline static const QList<std::pair<QString, QString>> kTables = {
        {"dbo_users", "users"},
        {"dbo_cust", "cust"},
        {"dbo_factoryInfo", "FactoryInfo"},
        {"dbo_SignGlbl", "SignGlbl"},
        {"dbo_SendNoteHeads", "SendNoteHeads"},
        {"dbo_SendNoteItems", "SendNoteItems"},
        {"dbo_SendNoteFee", "SendNoteFee"},
    };

    // Filled once by initTestCase from readSchema; each list keeps the script's column order,
    // which the position-based tests rely on.
    QHash<QString, QList<Column>> m_schema; // by database table name, lower case

    // Both connections exist only after initTestCase has added them under these names.
    static QSqlDatabase sample() { return QSqlDatabase::database("sample"); }
    static QSqlDatabase exchangeTemplate() { return QSqlDatabase::database("template"); }

    // The read-only option keeps the tests from altering the built files; the open result is not
    // checked here, so callers verify isOpen().
    static QSqlDatabase openReadOnly(const QString &connection, const QString &path)
    {
        auto db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(path);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        db.open();
        return db;
    }

    // All rows of a statement; a failing statement fails the test through the warning it prints and the
    // empty result.
    static QList<QVariantList> rows(const QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery query(db);
        if (!query.exec(sql)) {
            qWarning().noquote() << sql << "failed:" << query.lastError().text();
            return {};
        }
        QList<QVariantList> result;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row.append(query.value(i));
            result.append(row);
        }
        return result;
    }

    static QVariant scalar(const QSqlDatabase &db, const QString &sql)
    {
        const auto result = rows(db, sql);
        // No row, whether from a failed statement or an empty result, gives an invalid QVariant,
        // which never equals QVariant(0), so the count checks still fail.
        return result.isEmpty() ? QVariant() : result.first().value(0);
    }

    // Name and declared type of each column, in order.
    static QStringList columns(const QSqlDatabase &db, const QString &table)
    {
        QStringList result;
        for (const auto &row : rows(db, "PRAGMA table_info(\"" + table + "\")"))
            result.append(row.value(1).toString() + ' ' + row.value(2).toString());
        return result;
    }

    // The database's tables as the embedded engine's creation script defines them: one column per line,
    // widths as "CHECK (length(column) <= n)".
    static QHash<QString, QList<Column>> readSchema(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        // The script must put "CREATE TABLE name (" alone on a line and end each table with a line
        // starting with ')'; another layout yields no columns for that table.
        static const QRegularExpression tableStart(R"(^CREATE TABLE (\S+) \($)");
        static const QRegularExpression width(R"(CHECK \(length\(\S+\) <= (\d+)\))");
        QHash<QString, QList<Column>> schema;
        QString table;
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
            if (const auto start = tableStart.match(line); start.hasMatch()) {
                // Lower-cased so lookups by databaseTable.toLower() match whatever case the script
                // uses.
                table = start.captured(1).toLower();
                continue;
            }
            // Lines outside a table body are skipped, so comments and other statements between
            // tables add nothing.
            if (table.isEmpty())
                continue;
            if (line.startsWith(')')) {
                table.clear();
                continue;
            }
            const auto limit = width.match(line);
            // The first word of the trimmed line is the column name: "userID TEXT CHECK
            // (length(userID) <= 20)," gives name userID and width 20.
            schema[table].append(
                {line.trimmed().section(' ', 0, 0), limit.hasMatch() ? limit.captured(1).toInt() : -1});
        }
        return schema;
    }

    static void addTableRows()
    {
        QTest::addColumn<QString>("exchangeTable");
        QTest::addColumn<QString>("databaseTable");
        // Row names are the exchange table names; the database table name travels alongside for
        // the m_schema lookup.
        for (const auto &[exchangeTable, databaseTable] : kTables)
            QTest::newRow(qPrintable(exchangeTable)) << exchangeTable << databaseTable;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Existence is checked first so a missing file fails with its path rather than only as a
        // closed connection.
        for (const QString &path : {DataExchange::samplePath(), DataExchange::templatePath()})
            QVERIFY2(QFile::exists(path), qPrintable(path + " was not built"));
        QVERIFY(openReadOnly("sample", DataExchange::samplePath()).isOpen());
        QVERIFY(openReadOnly("template", DataExchange::templatePath()).isOpen());
        m_schema = readSchema(ConnectionSettings().scriptFolder() + "/CreateTable.sql");
        // Only the count is compared; a table name the script spells differently shows up later as
        // an empty column list in the per-table tests.
        QCOMPARE(m_schema.size(), kTables.size());
    }

    void filesHoldTheSevenTablesOnly()
    {
        QStringList expected;
        for (const auto &table : kTables)
            expected.append(table.first.toLower());
        expected.sort();
        // sqlite_master also lists indexes, views and triggers, so any such object in either file
        // breaks the comparison too.
        const QString sql = "SELECT lower(name) FROM sqlite_master ORDER BY 1";
        for (const auto &db : {sample(), exchangeTemplate()}) {
            QStringList names;
            for (const auto &row : rows(db, sql))
                names.append(row.value(0).toString());
            QCOMPARE(names, expected);
        }
    }

    void tablesHaveTheDatabaseColumns_data() { addTableRows(); }

    // Values are copied by position: the template must list the database's columns in its order, and
    // the sample must keep the template's columns and types.
    void tablesHaveTheDatabaseColumns()
    {
        QFETCH(QString, exchangeTable);
        QFETCH(QString, databaseTable);
        QStringList databaseColumns;
        for (const Column &column : m_schema.value(databaseTable.toLower()))
            databaseColumns.append(column.name);
        QStringList templateColumns = columns(exchangeTemplate(), exchangeTable);
        // Sample and template must match in name and declared type; the script is then compared by
        // name only, since readSchema keeps no types.
        QCOMPARE(columns(sample(), exchangeTable), templateColumns);
        for (QString &column : templateColumns)
            column = column.section(' ', 0, 0);
        QCOMPARE(templateColumns, databaseColumns);
    }

    void templateIsEmptyAndSampleIsNot_data() { addTableRows(); }

    void templateIsEmptyAndSampleIsNot()
    {
        QFETCH(QString, exchangeTable);
        const QString count = "SELECT count(*) FROM " + exchangeTable;
        QCOMPARE(scalar(exchangeTemplate(), count), QVariant(0));
        // Both files hold the same tables, but only the sample carries rows, at least one per
        // table.
        QVERIFY(scalar(sample(), count).toInt() > 0);
    }

    void sampleValuesFitTheDatabaseColumns_data() { addTableRows(); }

    // The import refuses a text wider than its column and a value of another kind.
    void sampleValuesFitTheDatabaseColumns()
    {
        QFETCH(QString, exchangeTable);
        QFETCH(QString, databaseTable);
        const QStringList declared = columns(sample(), exchangeTable);
        const QList<Column> schema = m_schema.value(databaseTable.toLower());
        QCOMPARE(declared.size(), schema.size());
        for (int i = 0; i < schema.size(); ++i) {
            const QString name = '"' + schema[i].name + '"';
            // section(' ', 1) takes everything after the name, so an empty declared type falls to
            // the text case below.
            const QString type = declared[i].section(' ', 1);
            // REAL columns accept integer values as well; for an INTEGER column admin with no
            // width the filter becomes typeof("admin") NOT IN ('null', 'integer').
            const QString allowed = type == "INTEGER" ? "'integer'"
                                    : type == "REAL"  ? "'integer', 'real'"
                                                      : "'text'";
            QString refused = "typeof(" + name + ") NOT IN ('null', " + allowed + ")";
            if (schema[i].width >= 0)
                refused += " OR length(" + name + ") > " + QString::number(schema[i].width);
            const auto wrong =
                rows(sample(), "SELECT rowid, " + name + " FROM " + exchangeTable + " WHERE " + refused);
            // The message is built even when the check passes; value(0) on an empty list yields an
            // empty QVariantList, so it then shows blanks.
            QVERIFY2(wrong.isEmpty(), qPrintable(name + " of row " + wrong.value(0).value(0).toString() +
                                                 ": " + wrong.value(0).value(1).toString()));
        }
    }

    void sampleIsConsistent_data()
    {
        // Each query counts rows breaking one rule; sampleIsConsistent expects zero for every one.
        QTest::addColumn<QString>("violations");

        QTest::newRow("line of no note")
            << "SELECT count(*) FROM dbo_SendNoteItems i WHERE NOT EXISTS "
               "(SELECT 1 FROM dbo_SendNoteHeads h WHERE h.送货单号 = i.送货单号)";
        QTest::newRow("fee of no note")
            << "SELECT count(*) FROM dbo_SendNoteFee f WHERE NOT EXISTS "
               "(SELECT 1 FROM dbo_SendNoteHeads h WHERE h.送货单号 = f.送货单号)";
        // Each note head must have between one and five item lines.
        QTest::newRow("note without lines or with more than five")
            << "SELECT count(*) FROM dbo_SendNoteHeads h WHERE (SELECT count(*) FROM dbo_SendNoteItems i "
               "WHERE i.送货单号 = h.送货单号) NOT BETWEEN 1 AND 5";
        QTest::newRow("note of no customer") << "SELECT count(*) FROM dbo_SendNoteHeads h WHERE NOT EXISTS "
                                                "(SELECT 1 FROM dbo_cust c WHERE c.CustID = h.客户编号)";
        // IS NOT treats two NULLs as equal, so an owner and a writer that are both NULL count as
        // matching.
        QTest::newRow("note not written by the customer's owner")
            << "SELECT count(*) FROM dbo_SendNoteHeads h JOIN dbo_cust c ON c.CustID = h.客户编号 "
               "WHERE c.userID IS NOT h.用户ID";
        QTest::newRow("writer not a user") << "SELECT count(*) FROM dbo_SendNoteHeads h WHERE NOT EXISTS "
                                              "(SELECT 1 FROM dbo_users u WHERE u.userID = h.用户ID)";
        QTest::newRow("owner not a user") << "SELECT count(*) FROM dbo_cust c WHERE NOT EXISTS "
                                             "(SELECT 1 FROM dbo_users u WHERE u.userID = c.userID)";
        // Keys as the database compares them: case and trailing blanks do not count.
        QTest::newRow("user ID twice")
            << "SELECT count(*) - count(DISTINCT lower(rtrim(userID))) FROM dbo_users";
        QTest::newRow("customer ID twice")
            << "SELECT count(*) - count(DISTINCT lower(rtrim(CustID))) FROM dbo_cust";
        QTest::newRow("note number twice")
            << "SELECT count(*) - count(DISTINCT lower(送货单号)) FROM dbo_SendNoteHeads";
        // A date part YYYY-MM-DD must give a note number YYYYMMDD- followed by exactly six digits.
        QTest::newRow("note number not date and counter")
            << "SELECT count(*) FROM dbo_SendNoteHeads WHERE 送货单号 NOT GLOB "
               "replace(substr(日期, 1, 10), '-', '') || '-[0-9][0-9][0-9][0-9][0-9][0-9]'";
        // substr from position 10 skips the eight date digits and the dash, so only the six-digit
        // counter is cast; the SendNoteNum value must be at least every counter in use.
        QTest::newRow("note counter behind a number")
            << "SELECT count(*) FROM dbo_SendNoteHeads h WHERE NOT EXISTS (SELECT 1 FROM dbo_SignGlbl "
               "WHERE SignName = 'SendNoteNum' AND SignValue >= CAST(substr(h.送货单号, 10) AS INTEGER))";
        QTest::newRow("flag neither 0 nor 1")
            << "SELECT (SELECT count(*) FROM dbo_users WHERE admin NOT IN (0, 1)) + "
               "(SELECT count(*) FROM dbo_SendNoteHeads WHERE 货款已收 NOT IN (0, 1))";
        QTest::newRow("unknown pricing basis")
            << "SELECT count(*) FROM dbo_SendNoteHeads WHERE 计价单位 NOT IN ('数量', '重量')";
        QTest::newRow("unit price with more than four decimals")
            << "SELECT count(*) FROM dbo_SendNoteItems WHERE abs(单价 * 10000 - round(单价 * 10000)) > 1e-6";
    }

    void sampleIsConsistent()
    {
        QFETCH(QString, violations);
        QCOMPARE(scalar(sample(), violations), QVariant(0));
    }

    void sampleShowsEveryKindOfData_data()
    {
        // Each query must find at least one row, so the sample shows every case listed.
        QTest::addColumn<QString>("found");

        QTest::newRow("an administrator") << "SELECT count(*) FROM dbo_users WHERE admin = 1";
        QTest::newRow("a user who is none") << "SELECT count(*) FROM dbo_users WHERE admin = 0";
        // count(DISTINCT) minus one is above zero only when at least two currencies appear; the
        // pricing-basis row works the same way.
        QTest::newRow("second currency") << "SELECT count(DISTINCT 货币) - 1 FROM dbo_SendNoteHeads";
        QTest::newRow("second pricing basis")
            << "SELECT count(DISTINCT 计价单位) - 1 FROM dbo_SendNoteHeads";
        QTest::newRow("a closed note") << "SELECT count(*) FROM dbo_SendNoteHeads WHERE 货款已收 = 1";
        QTest::newRow("an open note") << "SELECT count(*) FROM dbo_SendNoteHeads WHERE 货款已收 = 0";
        QTest::newRow("a note with fees")
            << "SELECT count(*) FROM dbo_SendNoteHeads h "
               "WHERE EXISTS (SELECT 1 FROM dbo_SendNoteFee f WHERE f.送货单号 = h.送货单号)";
        QTest::newRow("a note without fees")
            << "SELECT count(*) FROM dbo_SendNoteHeads h "
               "WHERE NOT EXISTS (SELECT 1 FROM dbo_SendNoteFee f WHERE f.送货单号 = h.送货单号)";
    }

    void sampleShowsEveryKindOfData()
    {
        QFETCH(QString, found);
        QVERIFY(scalar(sample(), found).toInt() > 0);
    }

    // The program reads and writes note dates in this one form.
    void noteDatesParseInTheStoredForm()
    {
        // Round trip: parsing then formatting must give back the text, so a missing seconds part
        // or a one-digit month fails, as the parse gives an invalid date and an empty string.
        const QString form = "yyyy-MM-dd HH:mm:ss";
        for (const auto &row : rows(sample(), "SELECT 日期 FROM dbo_SendNoteHeads")) {
            const QString text = row.value(0).toString();
            QCOMPARE(QDateTime::fromString(text, form).toString(form), text);
        }
    }

    // The program tells the user this password after loading the sample; the import hashes it.
    void everyPasswordIsTheSampleOne()
    {
        // This first check leaves a single distinct value, so the unordered read below sees it
        // whichever row comes first.
        QCOMPARE(scalar(sample(), "SELECT count(DISTINCT userPwd) FROM dbo_users"), QVariant(1));
        QCOMPARE(scalar(sample(), "SELECT userPwd FROM dbo_users"),
                 QVariant(DataExchange::samplePassword()));
    }
};

QUARROW_TEST_MAIN(tst_SampleData)
#include "tst_SampleData.moc"
