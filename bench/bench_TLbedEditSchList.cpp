// One keystroke in the customer lookup edit: the list statement over the real view and fitting the list's
// columns, with 10,000 customers that all belong to the user typing.

#include "components/TDBGridAuto.h"
#include "components/TForm_SchList.h"
#include "components/TLbedEditSchList.h"
#include "db/DatabaseCreator.h"
#include "db/DbConnection.h"
#include "db/SqlQuery.h"

#include "BenchMain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Every customer is inserted for user 'li', the filter value used below, so typing "C" lists all
// of them.
constexpr int kCustomers = 10000;

struct Data
{
    QTemporaryDir dir;
    std::unique_ptr<DbConnection> db;

    // The full schema is built from the SQLite scripts, so the view VIEW_Cust_ListQuery that the
    // edit queries exists.
    Data()
    {
        ConnectionSettings settings;
        settings.engine = DbEngine::SQLite;
        settings.sqliteFile = dir.filePath(QStringLiteral("bench.sqlite"));
        settings.password = QStringLiteral("bench");
        DatabaseCreator creator(settings, QStringLiteral("admin"));
        creator.setScriptFolder(QStringLiteral(QUARROW_SQL_SCRIPTS "/sqlite"));
        creator.run();
        db = DbConnection::open(settings, DbCatalog::Application);
        DbConnection::Transaction transaction(*db);
        SqlQuery insert(
            *db, QStringLiteral("insert into cust (CustID, CustName, userID) values (:id, :name, 'li')"));
        for (int i = 0; i < kCustomers; ++i) {
            // IDs run from "C00000" to "C09999". Exactly the 100 IDs from C00100 to C00199 begin
            // with "C001".
            insert.bind(QStringLiteral("id"), QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')));
            insert.bind(QStringLiteral("name"), QStringLiteral("客户%1贸易有限公司").arg(i * 7919 % 10007));
            insert.exec();
        }
        transaction.commit();
    }
};

void BM_Keystroke(benchmark::State &state, const QString &typed, int expectedRows)
{
    // Built once, on the first case run, and shared by all three cases.
    static Data data;
    TLbedEditSchList edit(QStringLiteral("LbedEditSchList_Cust"), QStringLiteral("客户编号："), nullptr);
    edit.ADOCn = data.db.get();
    edit.SchSQL = QStringLiteral("select 客户ID,客户姓名 from VIEW_Cust_ListQuery");
    edit.SchField = QStringLiteral("客户ID");
    edit.SchFilterField = QStringLiteral("用户ID");
    edit.SchFilterValue = QStringLiteral("li");
    // The text is set once; every iteration repeats the same search.
    edit.setText(typed);
    for (auto _ : state)
        edit.SearchList();
    // The row count of the last search, checked against the case's expectation.
    const int rows = edit.listWindow()->DBGridAuto_List->rowCount();
    if (rows != expectedRows)
        state.SkipWithError("the list does not hold the expected rows");
    state.counters["rows"] = rows;
}

BENCHMARK_CAPTURE(BM_Keystroke, first_letter_all_rows, QStringLiteral("C"), kCustomers)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, narrowed_to_100, QStringLiteral("C001"), 100)->Unit(benchmark::kMillisecond);
// No ID begins with "X".
BENCHMARK_CAPTURE(BM_Keystroke, no_match, QStringLiteral("X"), 0)->Unit(benchmark::kMillisecond);

} // namespace

QUARROW_BENCHMARK_MAIN()
