// Opening the self-sizing grid on 10,000 rows of three columns, as the customer list and the lookup
// list do: the statement, fetching every row, and fitting the columns to the widest text.

#include "components/TDBGridAuto.h"
#include "db/ConnectionSettings.h"
#include "db/DbConnection.h"
#include "db/SqlQuery.h"

#include "BenchMain.h"

#include <QFontMetrics>
#include <QSqlQueryModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Each data file gets exactly this many customers, and BM_GridOpen fails the run when the grid
// holds any other count.
constexpr int kRows = 10000;

// The benchmark argument selects the kind through Names(state.range(0)): 0 is Chinese, 1 is Latin.
enum class Names { Chinese, Latin };

// Company names as an office types them: place, brand, trade and form in varying lengths.
QString companyName(Names kind, int i)
{
    static const QStringList places = {"杭州", "宁波",     "温州",     "上海", "苏州",
                                       "深圳", "乌鲁木齐", "呼和浩特", "佛山", "义乌"};
    static const QStringList brands = {"华信",     "宏达", "金鼎", "恒通", "永盛", "新世纪",
                                       "东方明珠", "瑞丰", "百川", "鑫源", "天和"};
    static const QStringList trades = {"电子科技", "贸易", "机械制造", "建材",    "服装",
                                       "食品",     "物流", "五金",     "印刷包装"};
    static const QStringList forms = {"有限公司", "股份有限公司", "商行", "经营部", "厂"};
    static const QStringList latinPlaces = {"Hangzhou", "Ningbo", "Shanghai", "Suzhou",
                                            "Shenzhen", "Foshan", "Yiwu"};
    static const QStringList latinTrades = {"Electronics",        "Trading",  "Machinery",
                                            "Building Materials", "Garments", "Food",
                                            "Logistics",          "Hardware", "Printing & Packaging"};
    static const QStringList latinForms = {"Co., Ltd.", "Group", "Works", "Store", "Factory"};
    // Each part cycles with its own stride, so neighbouring rows differ in length and content. For
    // i = 13 the parts are places[3] "上海", brands[1] "宏达", trades[4] "服装" and forms[1] "股份有限公司".
    // Because 13 % 13 == 0, "第13分部" is appended.
    if (kind == Names::Chinese)
        return places[i % places.size()] + brands[(i / 7) % brands.size()] +
               trades[(i / 3) % trades.size()] + forms[(i / 11) % forms.size()] +
               (i % 13 == 0 ? QStringLiteral("第%1分部").arg(i % 97) : QString());
    // For i = 2 the middle number is 15838 % 10007 = 5831, giving "Shanghai Venture 5831
    // Electronics Co., Ltd.".
    return latinPlaces[i % latinPlaces.size()] + QStringLiteral(" Venture %1 ").arg(i * 7919 % 10007) +
           latinTrades[(i / 3) % latinTrades.size()] + QLatin1Char(' ') +
           latinForms[(i / 11) % latinForms.size()];
}

// One SQLite file per kind of names, with the customers' three list columns.
struct Data
{
    // Declared before db, so the connection is destroyed before the temporary folder and its file
    // are removed.
    QTemporaryDir dir;
    std::unique_ptr<DbConnection> db;

    explicit Data(Names kind)
    {
        ConnectionSettings settings;
        settings.engine = DbEngine::SQLite;
        settings.sqliteFile = dir.filePath(QStringLiteral("bench.sqlite"));
        settings.password = QStringLiteral("bench");
        db = DbConnection::open(settings, DbCatalog::Server);
        db->executeBatch(
            QStringLiteral("create table cust (CustID text primary key, CustName text, userID text)"));
        // All inserts run inside one transaction and are committed together at the end.
        DbConnection::Transaction transaction(*db);
        SqlQuery insert(
            *db, QStringLiteral("insert into cust (CustID, CustName, userID) values (:id, :name, :user)"));
        for (int i = 0; i < kRows; ++i) {
            // IDs run from "C000001" to "C010000". The user cycles through "user01" to "user20",
            // for example i = 25 gives "user06".
            insert.bind(QStringLiteral("id"), QStringLiteral("C%1").arg(i + 1, 6, 10, QLatin1Char('0')));
            insert.bind(QStringLiteral("name"), companyName(kind, i));
            insert.bind(QStringLiteral("user"),
                        QStringLiteral("user%1").arg(i % 20 + 1, 2, 10, QLatin1Char('0')));
            insert.exec();
        }
        transaction.commit();
    }
};

// Both static locals are built on the first call, whichever kind is asked for. That happens before
// any timing loop, and later calls reuse the same files.
Data &data(Names kind)
{
    static Data chinese(Names::Chinese);
    static Data latin(Names::Latin);
    return kind == Names::Chinese ? chinese : latin;
}

// Bound to "%", the like matches every row, since each row has a userID.
const QString kList = QStringLiteral("select CustID, CustName, userID from cust where userID like :user");

// The grid's whole opening: statement, every row fetched, columns fitted, first row current.
void BM_GridOpen(benchmark::State &state)
{
    DbConnection &db = *data(Names(state.range(0))).db;
    // One grid is reopened on every iteration, so the row check after the loop sees the last open.
    TDBGridAuto grid;
    for (auto _ : state)
        grid.open(db, kList, {{QStringLiteral("user"), QStringLiteral("%")}});
    if (grid.rowCount() != kRows)
        state.SkipWithError("not every row was read");
}

// The same statement and fetch without fitting: the difference to BM_GridOpen is the measuring.
void BM_QueryAndFetchOnly(benchmark::State &state)
{
    DbConnection &db = *data(Names(state.range(0))).db;
    QSqlQueryModel model;
    for (auto _ : state) {
        SqlQuery statement(db, kList);
        statement.bind(QStringLiteral("user"), QStringLiteral("%"));
        // Made scrollable before exec, because the setting only takes effect then.
        statement.query().setForwardOnly(false);
        statement.exec();
        // QSqlQueryModel fetches rows in batches, so fetchMore is repeated until every row has
        // been read, as the grid's open does.
        model.setQuery(statement.release());
        while (model.canFetchMore())
            model.fetchMore();
    }
}

// For comparison: shaping every cell's text, the straightforward way.
void BM_MeasureEveryCell(benchmark::State &state)
{
    DbConnection &db = *data(Names(state.range(0))).db;
    TDBGridAuto grid;
    grid.open(db, kList, {{QStringLiteral("user"), QStringLiteral("%")}});
    const QSqlQueryModel &model = *grid.queryModel();
    const QFontMetrics metrics = grid.fontMetrics();
    for (auto _ : state) {
        for (int column = 0; column < model.columnCount(); ++column) {
            // Starting from the header's width keeps a column at least as wide as its title. Each
            // iteration shapes 3 columns × 10,000 cells.
            int widest = metrics.horizontalAdvance(model.headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < model.rowCount(); ++row)
                widest =
                    std::max(widest, metrics.horizontalAdvance(model.index(row, column).data().toString()));
            // Keeps the compiler from dropping the unused width computation.
            benchmark::DoNotOptimize(widest);
        }
    }
}

// Each benchmark runs once with Chinese names (latin:0) and once with Latin names (latin:1).
BENCHMARK(BM_GridOpen)->ArgName("latin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryAndFetchOnly)->ArgName("latin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureEveryCell)->ArgName("latin")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

QUARROW_BENCHMARK_MAIN()
