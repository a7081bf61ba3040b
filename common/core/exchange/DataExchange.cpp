/*
 * Copies the seven tables between the database and an exchange file through TableCopy, which reads
 * a TableSource and writes a TableSink; for the database end each engine gets its own kind, a
 * SQLite statement or a PostgreSQL COPY stream. Export opens the file writer, then a read
 * snapshot, and commits the file only after every table has been copied. Import opens and checks
 * the file, then in one transaction checks the acting user, empties the tables and refills them in
 * ExchangeTables order, and finally lifts the note counter above the highest imported note number.
 * Both commits are reached only when no step has thrown.
 */
#include "DataExchange.h"

#include "ExchangeFile.h"
#include "ExchangeProgress.h"
#include "ExchangeTables.h"
#include "NoteNumberWatch.h"
#include "PostgresCopy.h"
#include "SqliteTable.h"
#include "TableCopy.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "db/UserRights.h"
#include "util/InstallPaths.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(DataExchange)
};

const ExchangeTable &tableNamed(const QString &databaseTable)
{
    for (const ExchangeTable &table : ExchangeTables::all()) {
        if (table.databaseTable == databaseTable)
            return table;
    }
    // Unlike the messages meant for users, this one is not translated.
    throw DbError(QStringLiteral("unknown table ") + databaseTable);
}

qint64 databaseRowCount(DbConnection &db, const ExchangeTable &table)
{
    SqlQuery count(db, QStringLiteral("select count(*) from ") + table.databaseTable);
    count.exec();
    return count.next() ? count.value(0).toLongLong() : 0;
}

std::unique_ptr<TableSource> databaseSource(DbConnection &db, const ExchangeTable &table)
{
    // columnList(0) names every column, in the order the file's table uses too.
    const QString columns = table.columnList(0);
    if (db.engine() == DbEngine::SQLite)
        return std::make_unique<SqliteTableSource>(db.sqliteHandle(), QStringLiteral("select ") + columns +
                                                                          QStringLiteral(" from ") +
                                                                          table.databaseTable);
    // On PostgreSQL the rows are streamed by COPY TO STDOUT instead of a select.
    return std::make_unique<PostgresCopySource>(
        db.postgresHandle(), QStringLiteral("copy ") + table.databaseTable + QStringLiteral(" (") + columns +
                                 QStringLiteral(") to stdout"));
}

std::unique_ptr<TableSink> databaseSink(DbConnection &db, const ExchangeTable &table, int firstColumn)
{
    const QString columns = table.columnList(firstColumn);
    // firstColumn skips leading columns the import does not write: with 5 columns and firstColumn
    // 1 the sink gets 4.
    const int count = int(table.columns.size()) - firstColumn;
    if (db.engine() == DbEngine::SQLite)
        return std::make_unique<SqliteTableSink>(db.sqliteHandle(), table.databaseTable, columns, count);
    return std::make_unique<PostgresCopySink>(db.postgresHandle(), table.databaseTable, columns, count);
}

// Empties the seven tables, those that refer to others first.
void clearTables(DbConnection &db)
{
    QStringList names;
    for (const ExchangeTable &table : ExchangeTables::all())
        names.prepend(table.databaseTable);
    if (db.engine() == DbEngine::PostgreSQL) {
        // One TRUNCATE names all the tables, so PostgreSQL empties them together despite the
        // references among them.
        db.executeBatch(QStringLiteral("truncate table ") + names.join(QStringLiteral(", ")));
        return;
    }
    for (const QString &name : names)
        db.executeBatch(QStringLiteral("delete from ") + name);
}

// New note numbers continue above every number that came in, whatever the file's counter says.
// The counter row is left missing when it is (it is made at the first new note) and nothing came in.
void raiseNoteCounter(DbConnection &db, qint64 highest)
{
    // With no note imported the counter is left alone, so a missing row stays missing.
    if (highest == 0)
        return;
    const QString counter = QStringLiteral("SendNoteNum");
    SqlQuery raise(db, QStringLiteral("update SignGlbl set SignValue = :highest "
                                      "where SignName = :name and SignValue < :highest"));
    raise.bind(QStringLiteral("highest"), highest);
    raise.bind(QStringLiteral("name"), counter);
    raise.exec();
    // The insert covers a missing counter row; if the row exists, whether or not the update
    // changed it, nothing is inserted.
    SqlQuery create(db, QStringLiteral("insert into SignGlbl (SignName, SignValue) select :name, :highest "
                                       "where not exists (select 1 from SignGlbl where SignName = :name)"));
    create.bind(QStringLiteral("name"), counter);
    create.bind(QStringLiteral("highest"), highest);
    create.exec();
}

} // namespace

DataExchange::DataExchange(DbConnection &db, ExchangeProgress *progress) : m_db(db), m_progress(progress) {}

void DataExchange::requireAdministrator() const
{
    if (m_actingUser && !UserRights::isAdministrator(m_db, *m_actingUser))
        throw DbError(Text::tr("只有高级管理员才能导出或导入数据。"));
}

void DataExchange::exportTo(const QString &target) const
{
    // The writer is made first, so a missing template or an unwritable target fails before the
    // database is touched.
    ExchangeFileWriter file(templatePath(), target);
    // Every table as of one moment, also while other clients write.
    DbConnection::Transaction snapshot(m_db);
    // Dates and reals then leave COPY in a fixed ISO form and at full precision, whatever the
    // server defaults are.
    if (m_db.engine() == DbEngine::PostgreSQL)
        m_db.executeBatch(
            QStringLiteral("set transaction isolation level repeatable read, read only; "
                           "set local datestyle = 'ISO, YMD'; set local extra_float_digits = 3"));
    // The check runs inside the snapshot, so it sees the same users rows that are exported.
    requireAdministrator();
    for (const ExchangeTable &table : ExchangeTables::all()) {
        if (m_progress)
            m_progress->tableStarted(Text::tr("正在导出表：") + table.databaseTable +
                                         QStringLiteral("......"),
                                     databaseRowCount(m_db, table));
        const std::unique_ptr<TableSource> source = databaseSource(m_db, table);
        // The sink writes through the draft file's connection, inside the transaction the writer
        // began.
        SqliteTableSink sink(file.handle(), QLatin1Char('"') + table.fileTable + QLatin1Char('"'),
                             table.columnList(0), int(table.columns.size()));
        TableCopy(table, 0, m_progress).run(*source, sink, table.databaseTable);
    }
    // If any table throws, this is never reached; the writer's destructor then closes the draft
    // and the target is left untouched.
    file.commit();
}

void DataExchange::importFrom(const QString &source) const
{
    const ExchangeFileReader file(source);
    DbConnection::Transaction unit(m_db);
    requireAdministrator();
    // Clearing comes after the rights check and inside the same transaction, so a refused or
    // failed import keeps the old rows.
    clearTables(m_db);
    NoteNumberWatch noteNumbers;
    for (const ExchangeTable &table : ExchangeTables::all()) {
        if (m_progress)
            m_progress->tableStarted(Text::tr("正在导入表：") + table.databaseTable +
                                         QStringLiteral("......"),
                                     file.rowCount(table));
        const int first = table.firstImportedColumn();
        SqliteTableSource rows(file.handle(), ExchangeFileReader::selectAll(table));
        const std::unique_ptr<TableSink> sink = databaseSink(m_db, table, first);
        TableCopy copy(table, first, m_progress);
        // The address comparison picks out the SendNoteHeads entry; only its rows feed the note
        // number watch.
        if (&table == &tableNamed(QStringLiteral("SendNoteHeads")))
            copy.setObserver(&noteNumbers);
        copy.run(rows, *sink, table.fileTable);
    }
    // Runs before the commit, so the counter changes together with the imported rows.
    raiseNoteCounter(m_db, noteNumbers.highest());
    unit.commit();
}

bool DataExchange::fileHasUsers(const QString &source)
{
    const ExchangeFileReader file(source);
    // A file that is not usable throws from the reader's constructor before any count.
    return file.rowCount(tableNamed(QStringLiteral("users"))) > 0;
}

QString DataExchange::templatePath()
{
    return InstallPaths::dataFile(QStringLiteral("tmp.qex"));
}

QString DataExchange::samplePath()
{
    return InstallPaths::dataFile(QStringLiteral("sample.qex"));
}

QString DataExchange::samplePassword()
{
    return QStringLiteral("qorvu");
}

QString DataExchange::fileSuffix()
{
    return QStringLiteral("qex");
}

QString DataExchange::fileFilter()
{
    return Text::tr("Quarrow数据交换文件（SQLite格式） (*.qex)");
}
