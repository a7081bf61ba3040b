// Printing a delivery note through the print library's entry, from its own connection to the written
// PDF: against a plain QSqlDatabase open with the same pragmas, the same three queries and a plain
// QPainter drawing the same texts and lines at the same places on a PDF. A short note (one page) and a
// long one (several half-A4 pages). On the embedded engine always, on PostgreSQL when the test server is
// there (QUARROW_TEST_PGSERVER, _PGUSER, _PGPASSWORD, as `make bench` provides).

#include "Report.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "settings/TAppReg.h"

#include "BenchDatabase.h"
#include "BenchMain.h"
#include "Median.h"
#include "PlainPrint.h"

#include <QBuffer>
#include <QPdfWriter>
#include <chrono>
#include <functional>

extern "C" void PrtDllEntry(QWidget *appWindow, const char *noteNumber);

namespace {

constexpr double kLimit = 2;
const QString kDatabaseName = QStringLiteral("bench_haulslip");

// The notes printed: number, goods lines, fees.
struct Note
{
    const char *number;
    int lines;
    int fees;
};
constexpr Note kShortNote{"BENCH-5", 5, 3};
constexpr Note kLongNote{"BENCH-60", 60, 0};

void run(DbConnection &db, const QString &sql, const QVariantMap &params = {})
{
    SqlQuery query(db, sql);
    for (auto param = params.begin(); param != params.end(); ++param)
        query.bind(param.key(), param.value());
    query.exec();
}

void insertNote(DbConnection &db, const Note &note)
{
    const QString number = QString::fromUtf8(note.number);
    run(db,
        QStringLiteral("insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, "
                       "客户编号, 说明, 送货人) "
                       "values (:n, '数量', '个', '公斤', '人民币', 'admin', 'C1', '当日送达', '王五')"),
        {{QStringLiteral("n"), number}});
    for (int line = 1; line <= note.lines; ++line) {
        run(db,
            QStringLiteral(
                "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, "
                "件数, 备注) values (:n, :order, :name, 'M8x40', :count, 2.5, 12.5, 3, '加急')"),
            {{QStringLiteral("n"), number},
             {QStringLiteral("order"), QStringLiteral("PO-%1").arg(line)},
             {QStringLiteral("name"), QStringLiteral("镀锌螺栓%1").arg(line)},
             {QStringLiteral("count"), line * 10}});
    }
    for (int fee = 1; fee <= note.fees; ++fee) {
        run(db, QStringLiteral("insert into SendNoteFee (送货单号, 费用说明, 金额) values (:n, :t, :a)"),
            {{QStringLiteral("n"), number},
             {QStringLiteral("t"), QStringLiteral("费用%1").arg(fee)},
             {QStringLiteral("a"), fee * 10}});
    }
}

// The letterhead, the customer and both notes, in one transaction.
void insertData(const ConnectionSettings &settings)
{
    const std::unique_ptr<DbConnection> db = DbConnection::open(settings, DbCatalog::Application);
    DbConnection::Transaction transaction(*db);
    run(*db, QStringLiteral("delete from FactoryInfo"));
    run(*db, QStringLiteral("insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                            "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')"));
    run(*db, QStringLiteral("insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')"));
    insertNote(*db, kShortNote);
    insertNote(*db, kLongNote);
    transaction.commit();
}

// The engine's own work for the same print: open with the connection's pragmas, the note's three
// queries, and the same drawing on a PDF.
bool printPlainly(const ConnectionSettings &settings, const QString &noteNumber,
                  const PlainDocument &document, QIODevice &output)
{
    return withPlainConnection(settings, [&](QSqlDatabase &db) {
        return readAll(db, QStringLiteral("select * from view_SendNoteHeads where 送货单号 = ?"),
                       {noteNumber}) &&
               readAll(db, QStringLiteral("select * from VIEW_SendNoteItems where 送货单号 = ? order by id"),
                       {noteNumber}) &&
               readAll(db, QStringLiteral("select * from SendNoteFee where 送货单号 = ? order by id"),
                       {noteNumber}) &&
               drawPlainly(document, output);
    });
}

// Prints through the library's entry, the preview replaced by writing the PDF; returns the page model
// printed, empty when nothing was.
PageModel printThroughLibrary(const Note &note, QIODevice &output)
{
    PageModel printed;
    ReportPreview::setHook([&](const Report &report, const QString &, QWidget *) {
        printed = report.generate();
        QPdfWriter writer(&output);
        if (!ReportPainter::paint(printed, writer))
            printed.pages.clear();
    });
    PrtDllEntry(nullptr, note.number);
    ReportPreview::setHook({});
    return printed;
}

void BM_PrintNote(benchmark::State &state, DbEngine engine, const std::string &engineName, const Note &note)
{
    const QString why = prepareDatabase(engine, kDatabaseName);
    if (!why.isEmpty()) {
        state.SkipWithError(why.toStdString().c_str());
        return;
    }
    TAppReg settings;
    settings.OpenKey(TAppReg::AppRegPath());
    const ConnectionSettings connection = StoredConnection::fromSettings(settings);
    try {
        insertData(connection);
    } catch (const DbError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    QBuffer firstOutput;
    firstOutput.open(QIODevice::WriteOnly);
    const PageModel model = printThroughLibrary(note, firstOutput);
    if (model.pages.isEmpty()) {
        state.SkipWithError("the note was not printed");
        return;
    }
    const PlainDocument document = plainDocumentOf(model);
    const QString number = QString::fromUtf8(note.number);

    comparePrints(
        state, "print note " + std::to_string(note.lines) + " lines (" + engineName + ")", kLimit,
        model.pages.size(),
        [&](QIODevice &output) { return printThroughLibrary(note, output).pages.size(); },
        [&](QIODevice &output) { return printPlainly(connection, number, document, output); });
}

BENCHMARK_CAPTURE(BM_PrintNote, SQLite_5_lines, DbEngine::SQLite, "SQLite", kShortNote)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintNote, SQLite_60_lines, DbEngine::SQLite, "SQLite", kLongNote)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintNote, PostgreSQL_5_lines, DbEngine::PostgreSQL, "PostgreSQL", kShortNote)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintNote, PostgreSQL_60_lines, DbEngine::PostgreSQL, "PostgreSQL", kLongNote)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

QUARROW_BENCHMARK_MAIN()
