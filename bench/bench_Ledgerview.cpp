// Printing the trade statistics of one month on 300,000 notes (BenchSendNoteData.h; about 10,000 notes of
// 2,000 customers in the month) through the print library's entry, from its own connection to the
// written PDF: against a plain connection running the month's statement (mirrored below) and a plain
// QPainter drawing the same texts and lines at the same places on a PDF. Ours and the baseline take
// turns in every iteration; the figures are medians. On the embedded engine always, on PostgreSQL when
// the test server is there (QUARROW_TEST_PGSERVER, as `make bench` provides).

#include "Report.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "db/SqlQuery.h"
#include "notes/MonthRange.h"

#include "BenchComparison.h"
#include "BenchMain.h"
#include "PlainPrint.h"

#include <QBuffer>
#include <QPdfWriter>

extern "C" void PrtDllEntry(QWidget *appWindow, qint32 year, qint32 month);

namespace {

constexpr double kLimit = 2;
const QString kDatabaseName = QStringLiteral("bench_ledgerview");
constexpr int kYear = 2025;
constexpr int kMonth = 3;

// The month's takings per customer and currency with the customer's name, the month by a date range.
const QString kMonthStatement = QStringLiteral(
    "select s.客户ID, c.CustName, s.货币, s.已收货款, s.未收货款 from ("
    "select n.客户编号 as 客户ID, n.货币, "
    "cast(round(sum(case when n.货款已收 = 1 then n.金额 else 0 end), 2) as double precision) as 已收货款, "
    "cast(round(sum(case when n.货款已收 = 0 then n.金额 else 0 end), 2) as double precision) as 未收货款 "
    "from (select h.客户编号, h.货币, h.货款已收, "
    "coalesce((select sum(round(cast(case h.计价单位 "
    "when '数量' then coalesce(i.单价, 0) * coalesce(i.数量, 0) "
    "when '重量' then coalesce(i.单价, 0) * coalesce(i.重量, 0) end as numeric), 2)) "
    "from SendNoteItems i where i.送货单号 = h.送货单号), 0) "
    "+ coalesce((select sum(round(cast(f.金额 as numeric), 2)) "
    "from SendNoteFee f where f.送货单号 = h.送货单号), 0) as 金额 "
    "from SendNoteHeads h where h.日期 >= ? and h.日期 < ?) n group by n.客户编号, n.货币) s "
    "left join cust c on c.CustID = s.客户ID order by s.客户ID, s.货币");

// Prints through the library's entry, the preview replaced by writing the PDF; returns the page model
// printed, empty when nothing was.
PageModel printThroughLibrary(QIODevice &output)
{
    PageModel printed;
    ReportPreview::setHook([&](const Report &report, const QString &, QWidget *) {
        printed = report.generate();
        QPdfWriter writer(&output);
        if (!ReportPainter::paint(printed, writer))
            printed.pages.clear();
    });
    PrtDllEntry(nullptr, kYear, kMonth);
    ReportPreview::setHook({});
    return printed;
}

void BM_PrintMonth(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    SqlQuery(*measured->db, QStringLiteral("delete from FactoryInfo")).exec();
    SqlQuery(*measured->db, QStringLiteral("insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                                           "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')"))
        .exec();
    BoxWatch boxes;
    QBuffer firstOutput;
    firstOutput.open(QIODevice::WriteOnly);
    const PageModel model = printThroughLibrary(firstOutput);
    if (model.pages.isEmpty() || !boxes.unexpected().isEmpty()) {
        state.SkipWithError("the month was not printed");
        return;
    }
    const PlainDocument document = plainDocumentOf(model);
    const std::optional<MonthRange> dates = MonthRange::of(QString::number(kYear), QString::number(kMonth));
    const QVariantList limits{dates->from, dates->to};

    comparePrints(
        state, "ledgerview_month_" + measured->name, kLimit, model.pages.size(),
        [&](QIODevice &output) -> qsizetype {
            const qsizetype pages = printThroughLibrary(output).pages.size();
            return boxes.unexpected().isEmpty() ? pages : -1;
        },
        [&](QIODevice &output) {
            return withPlainConnection(measured->settings, [&](QSqlDatabase &db) {
                return readAll(db, kMonthStatement, limits) && drawPlainly(document, output);
            });
        });
}

const bool registered = [] {
    for (const auto &[name, engine] :
         {std::pair{"sqlite", DbEngine::SQLite}, std::pair{"postgres", DbEngine::PostgreSQL}})
        benchmark::RegisterBenchmark((std::string("PrintMonth/") + name).c_str(), BM_PrintMonth, engine)
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

QUARROW_BENCHMARK_MAIN()
