// The statistics screen on 300,000 notes (BenchSendNoteData.h): "统计(&S)" for one month of all users'
// notes, the grid and the summary filled, timed against what the engine itself needs for the two
// statements of such a screen on a plain connection: the month's takings per customer and currency, and
// their sums per currency, each selecting the month by a date range on 日期. And the twelve months' takings
// per currency that the chart beside the grid reads, against one grouped statement that selects the
// twelve months by a date range and groups them by the engine's own month of 日期. The figures are
// medians of runs in which ours and the baseline take turns. On the embedded engine always, on
// PostgreSQL when the test server is there (QUARROW_TEST_PGSERVER, as `make bench` provides).

#include "notes/MonthRange.h"
#include "notes/TakingsByMonth.h"
#include "screens/TForm_Stat.h"
#include "settings/TEnviron.h"

#include "BenchComparison.h"
#include "BenchMain.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kDatabaseName = QStringLiteral("bench_stat");
constexpr int kYear = 2025;
constexpr int kMonth = 3;      // about 10,000 notes of all users
constexpr int kChartMonth = 6; // the twelve months up to it, about 120,000 notes, all in the data

// Each note between two dates with its amount (goods rounded to cents per line, and fees), after the
// columns given.
QString notesBetween(const QString &columns)
{
    return QStringLiteral("select ") + columns +
           QStringLiteral(", coalesce((select sum(round(cast(case h.计价单位 "
                          "when '数量' then coalesce(i.单价, 0) * coalesce(i.数量, 0) "
                          "when '重量' then coalesce(i.单价, 0) * coalesce(i.重量, 0) end as numeric), 2)) "
                          "from SendNoteItems i where i.送货单号 = h.送货单号), 0) "
                          "+ coalesce((select sum(round(cast(f.金额 as numeric), 2)) "
                          "from SendNoteFee f where f.送货单号 = h.送货单号), 0) as 金额 "
                          "from SendNoteHeads h where h.日期 >= :dateFrom and h.日期 < :dateTo");
}

const QString kNotesOfTheMonth = notesBetween(QStringLiteral("h.客户编号, h.货币, h.货款已收"));

const auto kReceived = QStringLiteral("case when n.货款已收 = 1 then n.金额 else 0 end");
const auto kOutstanding = QStringLiteral("case when n.货款已收 = 0 then n.金额 else 0 end");

QString cents(const QString &amount)
{
    return QStringLiteral("cast(round(sum(") + amount + QStringLiteral("), 2) as double precision)");
}

// The grid's rows: per customer and currency, with the customer's name.
QString rowsStatement()
{
    return QStringLiteral("select s.客户ID, c.CustName, s.货币, s.已收货款, s.未收货款 from ("
                          "select n.客户编号 as 客户ID, n.货币, ") +
           cents(kReceived) + QStringLiteral(" as 已收货款, ") + cents(kOutstanding) +
           QStringLiteral(" as 未收货款 from (") + kNotesOfTheMonth +
           QStringLiteral(") n group by n.客户编号, n.货币) s left join cust c on c.CustID = s.客户ID "
                          "order by s.客户ID, s.货币");
}

// The summary's sums per currency.
QString totalsStatement()
{
    return QStringLiteral("select n.货币, ") + cents(kReceived) + QStringLiteral(" as 已收货款, ") +
           cents(kOutstanding) + QStringLiteral(" as 未收货款, ") + cents(QStringLiteral("n.金额")) +
           QStringLiteral(" as 货款合计 from (") + kNotesOfTheMonth + QStringLiteral(") n group by n.货币");
}

// The sums per currency as the baseline fetched them: "货币 amount；" for each of the summary's lines.
struct Totals
{
    QStringList total, received, outstanding;
};

Totals fetchTotals(QSqlQuery &query)
{
    Totals totals;
    if (!query.exec())
        return totals;
    const auto item = [&query](int column) -> QString {
        return query.value(0).toString() + QLatin1Char(' ') +
               QString::number(query.value(column).toDouble(), 'g', 15) + QStringLiteral("；");
    };
    while (query.next()) {
        totals.received << item(1);
        totals.outstanding << item(2);
        totals.total << item(3);
    }
    return totals;
}

// Whether the summary's lines hold exactly the baseline's sums, in any order of the currencies.
QString summaryDiffers(const QString &summary, const Totals &totals)
{
    const QStringList lines = summary.split(QLatin1Char('\n'));
    const QList<QStringList> expected = {totals.total, totals.received, totals.outstanding};
    if (lines.size() != 3 || totals.total.isEmpty())
        return QStringLiteral("the summary is not three lines of sums: ") + summary;
    for (int line = 0; line < 3; ++line) {
        if (lines[line].count(QStringLiteral("；")) != expected[line].size())
            return QStringLiteral("the summary's line %1 has other currencies: %2")
                .arg(line + 1)
                .arg(lines[line]);
        for (const QString &item : expected[line])
            if (!lines[line].contains(item))
                return QStringLiteral("the summary's line %1 lacks %2: %3")
                    .arg(line + 1)
                    .arg(item, lines[line]);
    }
    return {};
}

void BM_StatMonth(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    BoxWatch boxes;
    TEnviron().SetUser(QStringLiteral("admin"));
    TForm_Stat screen(*measured->db, [](qint32, qint32) {});
    screen.show();
    screen.findChild<QComboBox *>(QStringLiteral("ComboBox_Year"))->setCurrentText(QString::number(kYear));
    screen.findChild<QComboBox *>(QStringLiteral("ComboBox_Month"))->setCurrentText(QString::number(kMonth));
    auto *statButton = screen.findChild<QPushButton *>(QStringLiteral("BitBtn2"));
    const QAbstractItemModel *grid = screen.findChild<QTableView *>(QStringLiteral("DBGrid1"))->model();
    const QPlainTextEdit *summary = screen.findChild<QPlainTextEdit *>(QStringLiteral("Memo_StatInfo"));
    const std::optional<MonthRange> dates = MonthRange::of(QString::number(kYear), QString::number(kMonth));
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        QSqlQuery rowsQuery(plain), totalsQuery(plain);
        if (!prepare(rowsQuery, rowsStatement()) || !prepare(totalsQuery, totalsStatement()))
            return false;
        for (QSqlQuery *query : {&rowsQuery, &totalsQuery}) {
            query->bindValue(QStringLiteral(":dateFrom"), dates->from);
            query->bindValue(QStringLiteral(":dateTo"), dates->to);
        }
        qsizetype rows = 0;
        Totals totals;
        compare(state, "stat_month_" + measured->name, 1.2,
                {{},
                 [&] { statButton->click(); },
                 [&] {
                     rows = fetchAll(rowsQuery);
                     totals = fetchTotals(totalsQuery);
                     return rows > 0 && !totals.total.isEmpty();
                 },
                 [&]() -> QString {
                     const QString shown = boxes.unexpected();
                     if (!shown.isEmpty())
                         return shown;
                     const QString differs = rowsDiffer(grid->rowCount(), rows);
                     return differs.isEmpty() ? summaryDiffers(summary->toPlainText(), totals) : differs;
                 }});
        state.counters["rows"] = double(rows);
        return true;
    });
}

// The twelve months per currency and month "yyyy-MM", grouped by the engine's own month of 日期.
QString monthsStatement(DbEngine engine)
{
    const QString month = engine == DbEngine::SQLite ? QStringLiteral("substr(h.日期, 1, 7)")
                                                     : QStringLiteral("to_char(h.日期, 'YYYY-MM')");
    return QStringLiteral("select n.货币, n.月份, ") + cents(kReceived) + QStringLiteral(", ") +
           cents(kOutstanding) + QStringLiteral(" from (") +
           notesBetween(QStringLiteral("h.货币, h.货款已收, ") + month + QStringLiteral(" as 月份")) +
           QStringLiteral(") n group by n.货币, n.月份");
}

// "currency yyyy-MM received/outstanding", the currency in one letter case.
QString monthText(const QString &currency, const QString &month, const QString &received,
                  const QString &outstanding)
{
    return QStringList{currency.toCaseFolded(), month, received + QLatin1Char('/') + outstanding}.join(' ');
}

QString amountText(double amount)
{
    return QString::number(amount, 'g', 15);
}

// The baseline's months that hold anything, sorted.
QStringList fetchMonths(QSqlQuery &query)
{
    QStringList months;
    if (!query.exec())
        return months;
    while (query.next()) {
        const double received = query.value(2).toDouble();
        const double outstanding = query.value(3).toDouble();
        if (received != 0 || outstanding != 0)
            months << monthText(query.value(0).toString(), query.value(1).toString(), amountText(received),
                                amountText(outstanding));
    }
    months.sort();
    return months;
}

// Ours the same way.
QStringList monthTexts(const QList<TakingsByMonth::Currency> &currencies, const QList<QDate> &months)
{
    QStringList texts;
    for (const TakingsByMonth::Currency &sums : currencies)
        for (int place = 0; place < TakingsByMonth::kMonths; ++place)
            if (sums.received[place].value() != 0 || sums.outstanding[place].value() != 0)
                texts << monthText(sums.currency, months[place].toString(QStringLiteral("yyyy-MM")),
                                   sums.received[place].plainText(), sums.outstanding[place].plainText());
    texts.sort();
    return texts;
}

void BM_ChartMonths(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    const QList<QDate> months = TakingsByMonth::months(kYear, kChartMonth);
    const std::optional<MonthRange> first =
        MonthRange::of(QString::number(months.first().year()), QString::number(months.first().month()));
    const std::optional<MonthRange> last =
        MonthRange::of(QString::number(kYear), QString::number(kChartMonth));
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        QSqlQuery query(plain);
        if (!prepare(query, monthsStatement(engine)))
            return false;
        query.bindValue(QStringLiteral(":dateFrom"), first->from);
        query.bindValue(QStringLiteral(":dateTo"), last->to);
        QStringList ours, baseline;
        compare(state, "chart_months_" + measured->name, 1.5,
                {{},
                 [&] { ours = monthTexts(TakingsByMonth::of(*measured->db, kYear, kChartMonth), months); },
                 [&] {
                     baseline = fetchMonths(query);
                     return !baseline.isEmpty();
                 },
                 [&]() -> QString {
                     if (ours == baseline)
                         return {};
                     return QStringLiteral("the twelve months differ: ") + ours.join(", ") +
                            QStringLiteral(" against ") + baseline.join(", ");
                 }});
        state.counters["months"] = double(baseline.size());
        return true;
    });
}

// Both benchmarks of an engine run one after the other, on one load of its data.
const bool registered = [] {
    for (const auto &[name, engine] :
         {std::pair{"sqlite", DbEngine::SQLite}, std::pair{"postgres", DbEngine::PostgreSQL}}) {
        benchmark::RegisterBenchmark((std::string("StatMonth/") + name).c_str(), BM_StatMonth, engine)
            ->Iterations(30)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("ChartMonths/") + name).c_str(), BM_ChartMonths, engine)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

QUARROW_BENCHMARK_MAIN()
