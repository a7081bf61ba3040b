// Export and import of all data on 300,000 notes (BenchSendNoteData.h: 1.6 million rows in the seven
// tables), timed against the engine's own bulk rate for the same rows, measured in the same run:
// - export: ours writes the database to an exchange file; the raw rate inserts the rows, already in
//   memory, into a copy of the empty exchange file in one transaction of prepared, reused statements
//   (sqlite3 C API);
// - import: ours replaces the full database by the exported file; the raw rate loads the same rows into
//   the emptied tables, with the same prepared inserts on SQLite and with COPY on PostgreSQL (giving the
//   lines' and fees' ids, which ours leaves to the database).
// Ours should reach at least half the raw rate: a time of at most twice the raw one. The data are big, so
// a few runs suffice; the figures are medians. On the embedded engine always, on PostgreSQL when the
// test server is there (QUARROW_TEST_PGSERVER, as `make bench` provides).

#include "db/PasswordHash.h"
#include "exchange/DataExchange.h"

#include "BenchComparison.h"
#include "BenchMain.h"
#include "BenchSendNoteData.h"

#include <QDateTime>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

namespace data = BenchSendNoteData;

const QString kDatabaseName = QStringLiteral("bench_exchange");
constexpr int kRuns = 3;
const QStringList kTables = {QStringLiteral("users"),         QStringLiteral("cust"),
                             QStringLiteral("FactoryInfo"),   QStringLiteral("SignGlbl"),
                             QStringLiteral("SendNoteHeads"), QStringLiteral("SendNoteItems"),
                             QStringLiteral("SendNoteFee")};

struct Table
{
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// The database's rows in memory, read once per engine outside the measurement, and our export of them,
// which the import reads.
struct Rows
{
    DbEngine engine;
    QList<Table> tables;
    qint64 count = 0;
    QString exported;
};

QString folder()
{
    static QTemporaryDir files(QDir::tempPath() + QStringLiteral("/quarrow-bench-exchange-XXXXXX"));
    return files.path();
}

// Texts in UTF-8, as the engines take them, so that the raw paths spend no time converting; dates as the
// exchange file holds them on either engine.
QVariant cell(const QVariant &value)
{
    if (value.isNull())
        return value;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    case QMetaType::QString:
        return value.toString().toUtf8();
    default:
        return value;
    }
}

Table readTable(QSqlDatabase db, const QString &name)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select * from ") + name))
        throw DbError(QStringLiteral("cannot read ") + name);
    Table table{name, {}, {}};
    const QSqlRecord record = query.record();
    for (int column = 0; column < record.count(); ++column)
        table.columns << record.fieldName(column);
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int column = 0; column < record.count(); ++column)
            row << cell(query.value(column));
        table.rows << row;
    }
    return table;
}

void loadRows(Engine &measured, Rows &rows)
{
    // the passwords as the program stores them: an import takes a hash as it is
    SqlQuery passwords(*measured.db, QStringLiteral("update users set userPwd = :hash"));
    passwords.bind(QStringLiteral("hash"), PasswordHash::hash(QStringLiteral("bench")));
    passwords.exec();
    rows = Rows{measured.engine,
                {},
                0,
                folder() + QStringLiteral("/ours_") + QString::fromStdString(measured.name) +
                    QStringLiteral(".qex")};
    for (const QString &name : kTables) {
        rows.tables << readTable(measured.db->database(), name);
        rows.count += rows.tables.last().rows.size();
    }
}

// The engine's data with their rows in memory; nullptr, with the state skipped, when they cannot be had.
Rows *rowsFor(benchmark::State &state, DbEngine engine, Engine *&measured)
{
    static Rows rows{DbEngine::SQLite, {}, 0, {}};
    measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return nullptr;
    if (rows.engine != engine || rows.tables.isEmpty()) {
        try {
            loadRows(*measured, rows);
        } catch (const DbError &e) {
            state.SkipWithError(e.message().toStdString().c_str());
            return nullptr;
        }
        std::fprintf(stderr, "%s: %lld rows read into memory\n", measured->name.c_str(),
                     static_cast<long long>(rows.count));
    }
    return &rows;
}

void writeTables(data::TableWriter &writer, const Rows &rows, const QString &prefix)
{
    for (const Table &table : rows.tables) {
        writer.begin(prefix + table.name, table.columns);
        for (const QVariantList &row : table.rows)
            writer.row(row);
        writer.end();
    }
}

// The raw export: the rows into a copy of the empty exchange file, in one transaction.
bool insertIntoFile(const Rows &rows, const QString &file)
{
    sqlite3 *handle = nullptr;
    const QByteArray path = QFile::encodeName(file);
    bool ok = sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(handle, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        try {
            data::SqliteTableWriter writer(handle);
            writeTables(writer, rows, QStringLiteral("dbo_"));
        } catch (const DbError &) {
            ok = false;
        }
        ok = sqlite3_exec(handle, ok ? "commit" : "rollback", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    sqlite3_close(handle);
    return ok;
}

// The raw import: the rows into the emptied tables in one transaction, through the database's own bulk
// path.
bool loadIntoDatabase(DbConnection &db, const Rows &rows)
{
    try {
        DbConnection::Transaction transaction(db);
        if (db.engine() == DbEngine::SQLite) {
            data::SqliteTableWriter writer(db);
            writeTables(writer, rows, {});
        } else {
            data::CopyTableWriter writer(db);
            writeTables(writer, rows, {});
        }
        transaction.commit();
    } catch (const DbError &) {
        return false;
    }
    return true;
}

void emptyTables(DbConnection &db)
{
    if (db.engine() == DbEngine::PostgreSQL) {
        db.executeBatch(QStringLiteral("truncate ") + kTables.join(QStringLiteral(", ")));
        return;
    }
    DbConnection::Transaction transaction(db);
    for (auto table = kTables.crbegin(); table != kTables.crend(); ++table)
        db.executeBatch(QStringLiteral("delete from ") + *table);
    transaction.commit();
}

qint64 countRows(QSqlDatabase db, const QString &prefix)
{
    QSqlQuery query(db);
    qint64 count = 0;
    for (const QString &table : kTables) {
        if (!query.exec(QStringLiteral("select count(*) from ") + prefix + table) || !query.next())
            return -1;
        count += query.value(0).toLongLong();
    }
    return count;
}

qint64 rowsInFile(const QString &file)
{
    const QString name = QStringLiteral("exchange-file");
    qint64 count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open())
            count = countRows(db, QStringLiteral("dbo_"));
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

QString countDiffers(const char *what, qint64 found, qint64 expected)
{
    if (found == expected)
        return {};
    return QStringLiteral("%1 holds %2 rows instead of %3")
        .arg(QLatin1String(what))
        .arg(found)
        .arg(expected);
}

// The median rates of ours and the raw path, in the table's counters.
void countRates(benchmark::State &state, qint64 rows)
{
    if (state.error_occurred())
        return;
    state.counters["rows"] = double(rows);
    state.counters["ours_rows_per_s"] = rows / (state.counters["ours_ms"].value / 1000);
    state.counters["raw_rows_per_s"] = rows / (state.counters["baseline_ms"].value / 1000);
}

void BM_Export(benchmark::State &state, DbEngine engine)
{
    Engine *measured = nullptr;
    const Rows *rows = rowsFor(state, engine, measured);
    if (!rows)
        return;
    const QString raw = folder() + QStringLiteral("/raw.qex");
    compare(state, "export_" + measured->name, 2,
            {[&] {
                 QFile::remove(rows->exported);
                 QFile::remove(raw);
                 QFile::copy(DataExchange::templatePath(), raw);
             },
             [&] { DataExchange(*measured->db).exportTo(rows->exported); },
             [&] { return insertIntoFile(*rows, raw); },
             [&] {
                 const QString ours = countDiffers("our file", rowsInFile(rows->exported), rows->count);
                 return ours.isEmpty() ? countDiffers("the raw file", rowsInFile(raw), rows->count) : ours;
             }});
    countRates(state, rows->count);
}

void BM_Import(benchmark::State &state, DbEngine engine)
{
    Engine *measured = nullptr;
    const Rows *rows = rowsFor(state, engine, measured);
    if (!rows)
        return;
    DbConnection &db = *measured->db;
    if (!QFile::exists(rows->exported))
        DataExchange(db).exportTo(rows->exported);
    // the raw load leaves the tables full again, which ours then replaces
    compare(state, "import_" + measured->name, 2,
            {[&] { emptyTables(db); }, [&] { DataExchange(db).importFrom(rows->exported); },
             [&] { return loadIntoDatabase(db, *rows); },
             [&] { return countDiffers("the database", countRows(db.database(), {}), rows->count); }});
    countRates(state, rows->count);
}

using Measured = void (*)(benchmark::State &, DbEngine);

const bool registered = [] {
    for (const auto &[name, engine] :
         {std::pair{"sqlite", DbEngine::SQLite}, std::pair{"postgres", DbEngine::PostgreSQL}})
        for (const auto &[action, function] :
             {std::pair<const char *, Measured>{"Export/", BM_Export}, {"Import/", BM_Import}})
            benchmark::RegisterBenchmark((std::string(action) + name).c_str(), function, engine)
                ->Iterations(kRuns)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

QUARROW_BENCHMARK_MAIN()
