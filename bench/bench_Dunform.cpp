// Printing a payment request over 200 delivery notes (1,000 goods lines, 200 fees, two currencies)
// through the print library's entry, from its own connection to the written PDF: against a plain
// QSqlDatabase open with the same pragmas, the same three queries and a plain QPainter drawing the same
// texts and lines at the same places on a PDF. On the embedded engine always, on PostgreSQL when the test
// server is there (QUARROW_TEST_PGSERVER, _PGUSER, _PGPASSWORD, as `make bench` provides).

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

extern "C" void PrtDllEntry(QWidget *appWindow, const QStringList *noteNumbers, const QString *authorId);

namespace {

constexpr double kLimit = 2;
constexpr int kNotes = 200;
constexpr int kLinesPerNote = 5;
const QString kDatabaseName = QStringLiteral("bench_dunform");

QString noteNumber(int note)
{
    return QStringLiteral("BENCH-%1").arg(note, 4, 10, QLatin1Char('0'));
}

QStringList noteNumbers()
{
    QStringList numbers;
    for (int note = 1; note <= kNotes; ++note)
        numbers.append(noteNumber(note));
    return numbers;
}

// The letterhead, the customer and the notes, half of them in each currency and pricing basis, in one
// transaction with each statement prepared once.
void insertData(const ConnectionSettings &settings)
{
    const std::unique_ptr<DbConnection> db = DbConnection::open(settings, DbCatalog::Application);
    DbConnection::Transaction transaction(*db);
    SqlQuery(*db, QStringLiteral("delete from FactoryInfo")).exec();
    SqlQuery(*db, QStringLiteral("insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                                 "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')"))
        .exec();
    SqlQuery(*db,
             QStringLiteral("insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')"))
        .exec();
    SqlQuery head(*db,
                  QStringLiteral("insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, "
                                 "用户ID, 客户编号, 日期) values (:n, :basis, '个', '公斤', :currency, "
                                 "'admin', 'C1', '2024-03-05 10:00:00')"));
    SqlQuery line(
        *db, QStringLiteral("insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, "
                            "单价) values (:n, :order, :name, 'M8x40', :count, :weight, 12.5)"));
    SqlQuery fee(
        *db, QStringLiteral("insert into SendNoteFee (送货单号, 费用说明, 金额) values (:n, '运费', :a)"));
    for (int note = 1; note <= kNotes; ++note) {
        const QString number = noteNumber(note);
        head.bind(QStringLiteral("n"), number);
        head.bind(QStringLiteral("basis"), note % 2 ? QStringLiteral("数量") : QStringLiteral("重量"));
        head.bind(QStringLiteral("currency"), note % 2 ? QStringLiteral("人民币") : QStringLiteral("美元"));
        head.exec();
        for (int item = 1; item <= kLinesPerNote; ++item) {
            line.bind(QStringLiteral("n"), number);
            line.bind(QStringLiteral("order"), QStringLiteral("PO-%1-%2").arg(note).arg(item));
            line.bind(QStringLiteral("name"), QStringLiteral("镀锌螺栓%1").arg(item));
            line.bind(QStringLiteral("count"), item * 10);
            line.bind(QStringLiteral("weight"), item * 2.5);
            line.exec();
        }
        fee.bind(QStringLiteral("n"), number);
        fee.bind(QStringLiteral("a"), note * 1.5);
        fee.exec();
    }
    transaction.commit();
}

// The engine's own work for the same print: open with the connection's pragmas, the three queries over
// the chosen notes, and the same drawing on a PDF.
bool printPlainly(const ConnectionSettings &settings, const QStringList &numbers,
                  const PlainDocument &document, QIODevice &output)
{
    QStringList places;
    QVariantList values;
    for (const QString &number : numbers) {
        places.append(QStringLiteral("?"));
        values.append(number);
    }
    const QString chosen = QStringLiteral(" where 送货单号 in (") + places.join(u',') + u')';
    return withPlainConnection(settings, [&](QSqlDatabase &db) {
        return readAll(db, "select * from View_SendNoteHeads" + chosen + " order by 货币, 送货单号",
                       values) &&
               readAll(db, "select * from View_SendNoteItems" + chosen + " order by id", values) &&
               readAll(db, "select * from SendNoteFee" + chosen + " order by id", values) &&
               drawPlainly(document, output);
    });
}

// Prints through the library's entry, the preview replaced by writing the PDF; returns the page model
// printed, empty when nothing was.
PageModel printThroughLibrary(const QStringList &numbers, QIODevice &output)
{
    PageModel printed;
    ReportPreview::setHook([&](const Report &report, const QString &, QWidget *) {
        printed = report.generate();
        QPdfWriter writer(&output);
        if (!ReportPainter::paint(printed, writer))
            printed.pages.clear();
    });
    const QString author = QStringLiteral("admin");
    PrtDllEntry(nullptr, &numbers, &author);
    ReportPreview::setHook({});
    return printed;
}

void BM_PrintRequest(benchmark::State &state, DbEngine engine, const std::string &engineName)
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
    const QStringList numbers = noteNumbers();
    QBuffer firstOutput;
    firstOutput.open(QIODevice::WriteOnly);
    const PageModel model = printThroughLibrary(numbers, firstOutput);
    if (model.pages.isEmpty()) {
        state.SkipWithError("the request was not printed");
        return;
    }
    const PlainDocument document = plainDocumentOf(model);

    comparePrints(
        state, "dunform_200_notes_" + engineName, kLimit, model.pages.size(),
        [&](QIODevice &output) { return printThroughLibrary(numbers, output).pages.size(); },
        [&](QIODevice &output) { return printPlainly(connection, numbers, document, output); });
}

BENCHMARK_CAPTURE(BM_PrintRequest, SQLite, DbEngine::SQLite, "SQLite")
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintRequest, PostgreSQL, DbEngine::PostgreSQL, "PostgreSQL")
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

QUARROW_BENCHMARK_MAIN()
