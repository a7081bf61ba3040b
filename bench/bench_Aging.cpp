// The receivables-by-age screen on 300,000 notes (BenchSendNoteData.h): "分析(&A)" for the 高级管理员
// user as of a day late in the data, so that most open notes of all users count, the grid and the totals
// filled, timed against what the engine itself needs for the grouped statement behind it on a plain
// connection: the open notes up to the end of the day, their amounts (goods rounded to cents per line,
// and fees) summed per customer, currency and age bucket, the buckets told apart by bound dates. The
// figures are medians of runs in which ours and the baseline take turns. On the embedded engine always,
// on PostgreSQL when the test server is there (QUARROW_TEST_PGSERVER, as `make bench` provides).

#include "screens/TForm_Aging.h"
#include "settings/TEnviron.h"

#include "BenchComparison.h"
#include "BenchMain.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kDatabaseName = QStringLiteral("bench_aging");
const QDate kAsOf(2026, 9, 30); // about 140,000 open notes before its end

QString stamp(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
}

const auto kNoteAmount =
    QStringLiteral("coalesce((select sum(round(cast(case h.计价单位 "
                   "when '数量' then coalesce(i.单价, 0) * coalesce(i.数量, 0) "
                   "when '重量' then coalesce(i.单价, 0) * coalesce(i.重量, 0) end as numeric), 2)) "
                   "from SendNoteItems i where i.送货单号 = h.送货单号), 0) "
                   "+ coalesce((select sum(round(cast(f.金额 as numeric), 2)) "
                   "from SendNoteFee f where f.送货单号 = h.送货单号), 0)");

QString bucketSum(int bucket)
{
    return QStringLiteral("cast(round(sum(case when n.账龄 = %1 then n.金额 else 0 end), 2) "
                          "as double precision)")
        .arg(bucket);
}

// Per customer and currency, with the customer's name.
QString rowsStatement()
{
    return QStringLiteral("select s.*, c.CustName from (select ") + bucketSum(0) + QStringLiteral(", ") +
           bucketSum(1) + QStringLiteral(", ") + bucketSum(2) + QStringLiteral(", ") + bucketSum(3) +
           QStringLiteral(", n.客户编号, n.货币 from (select h.客户编号, h.货币, "
                          "case when h.日期 >= :start30 then 0 when h.日期 >= :start60 then 1 "
                          "when h.日期 >= :start90 then 2 else 3 end as 账龄, ") +
           kNoteAmount +
           QStringLiteral(" as 金额 from SendNoteHeads h where h.货款已收 = 0 and h.日期 < :dateTo) n "
                          "group by n.客户编号, n.货币) s left join cust c on c.CustID = s.客户编号 "
                          "order by s.客户编号, s.货币");
}

void BM_Aging(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    BoxWatch boxes;
    TEnviron().SetUser(QStringLiteral("admin"));
    TForm_Aging screen(*measured->db, [](const QString &, const QDate &) {});
    screen.show();
    screen.findChild<QDateEdit *>(QStringLiteral("DateEdit_AsOf"))->setDate(kAsOf);
    auto *computeButton = screen.findChild<QPushButton *>(QStringLiteral("BitBtn_Compute"));
    const QAbstractItemModel *grid = screen.findChild<QTableView *>(QStringLiteral("DBGrid_Aging"))->model();
    const QAbstractItemModel *totals =
        screen.findChild<QTableView *>(QStringLiteral("DBGrid_Totals"))->model();
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        QSqlQuery rowsQuery(plain);
        if (!prepare(rowsQuery, rowsStatement()))
            return false;
        rowsQuery.bindValue(QStringLiteral(":start30"), stamp(kAsOf.addDays(-30)));
        rowsQuery.bindValue(QStringLiteral(":start60"), stamp(kAsOf.addDays(-60)));
        rowsQuery.bindValue(QStringLiteral(":start90"), stamp(kAsOf.addDays(-90)));
        rowsQuery.bindValue(QStringLiteral(":dateTo"), stamp(kAsOf.addDays(1)));
        qsizetype rows = 0;
        compare(state, "aging_" + measured->name, 1.5,
                {{},
                 [&] { computeButton->click(); },
                 [&] {
                     rows = fetchAll(rowsQuery);
                     return rows > 0;
                 },
                 [&]() -> QString {
                     const QString shown = boxes.unexpected();
                     if (!shown.isEmpty())
                         return shown;
                     if (totals->rowCount() == 0)
                         return QStringLiteral("the screen shows no totals");
                     return rowsDiffer(grid->rowCount(), rows);
                 }});
        state.counters["rows"] = double(rows);
        return true;
    });
}

const bool registered = [] {
    for (const auto &[name, engine] :
         {std::pair{"sqlite", DbEngine::SQLite}, std::pair{"postgres", DbEngine::PostgreSQL}})
        benchmark::RegisterBenchmark((std::string("Aging/") + name).c_str(), BM_Aging, engine)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

QUARROW_BENCHMARK_MAIN()
