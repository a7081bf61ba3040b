// The delivery-note screen on 300,000 notes (BenchSendNoteData.h), each action driven through the real
// widgets and timed against what the engine itself needs for the same rows on a plain connection:
// listing one user's month and listing every note, finding a note, adding one, closing 10,000 listed
// notes at once, and the query builder's search. Ours and the baseline run in turn in every iteration,
// so that a machine growing busier slows both alike; the figures are medians. The memory of the screen
// listing every note is read in a child process that does nothing else. On the embedded engine always,
// on PostgreSQL when the test server is there (QUARROW_TEST_PGSERVER, as `make bench` provides).

#include "components/EntryGrid.h"
#include "components/TDBGridAuto.h"
#include "components/TForm_LbedQry.h"
#include "db/IdMatch.h"
#include "notes/SendNoteListModel.h"
#include "screens/TForm_SendNote.h"
#include "settings/TEnviron.h"

#include "BenchComparison.h"
#include "BenchMain.h"
#include "BenchSendNoteData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

namespace data = BenchSendNoteData;

const QString kDatabaseName = QStringLiteral("bench_sendnote");
const QString kAdministrator = QStringLiteral("admin"); // the 高级管理员 user
// The user who lists, finds and adds notes: an odd one, so that some of his notes have five lines and
// three fees.
constexpr int kWriter = 7;
constexpr int kListedYear = 2025;
constexpr int kListedMonth = 3;
constexpr int kClosingMonth = 10; // of kListedYear: about 10,000 notes of all users
const QString kQueriedPrefix = QStringLiteral("2026%");

// The delivery-note screen of one logged-in user, shown with its list panel unfolded.
class Screen
{
public:
    Screen(DbConnection &db, const QString &user)
    {
        TEnviron().SetUser(user);
        m_form = std::make_unique<TForm_SendNote>(db, [](const QString &) {});
        m_form->show();
        click("FlatSpeedButton1");
        QCoreApplication::processEvents();
    }

    template <class Widget> Widget *child(const char *name) const
    {
        auto *widget = m_form->findChild<Widget *>(QString::fromLatin1(name));
        if (!widget)
            throw std::runtime_error(std::string("the screen has no control ") + name);
        return widget;
    }

    void click(const char *name) const { child<QAbstractButton>(name)->click(); }
    void setText(const char *name, const QString &text) const { child<QLineEdit>(name)->setText(text); }
    SendNoteListModel &list() const { return *m_form->listModel(); }
    TForm_SendNote &form() const { return *m_form; }
    QString unexpectedBoxes() { return m_boxes.unexpected(); }

    // Lists the notes of one month (of all users for the 高级管理员 user).
    void listMonth(int year, int month) const
    {
        child<QCheckBox>("CheckBox_ChcDate")->setChecked(true);
        child<QComboBox>("ComboBox_Year")->setCurrentText(QString::number(year));
        child<QComboBox>("ComboBox_Month")->setCurrentText(QString::number(month));
    }

private:
    BoxWatch m_boxes;
    std::unique_ptr<TForm_SendNote> m_form;
};

// Fetches a note list as a plain program keeps it, each column in a vector of its own; -1 on failure.
qsizetype fetchList(QSqlQuery &query)
{
    if (!query.exec())
        return -1;
    std::vector<QString> numbers, customerNames;
    std::vector<bool> closed;
    while (query.next()) {
        numbers.push_back(query.value(0).toString());
        customerNames.push_back(query.value(1).toString());
        closed.push_back(query.value(2).toBool());
    }
    return qsizetype(numbers.size());
}

// The note list's statement, mirrored: number, customer name and closed flag, ordered by number, of
// one user's notes (the user matched as the program matches IDs) in a half-open range of 日期, or of
// every note.
QString listStatement(const DbConnection &db, bool oneUsersMonth)
{
    return QStringLiteral("select 送货单号, custName, 货款已收 from VIEW_SendNoteHeads") +
           (oneUsersMonth ? QStringLiteral(" where ") +
                                IdMatch::condition(db, QStringLiteral("用户ID"), QStringLiteral("userId")) +
                                QStringLiteral(" and 日期 >= :dateFrom and 日期 < :dateTo")
                          : QString()) +
           QStringLiteral(" order by 送货单号");
}

// The first day of a month and of the next, in the form in which the embedded engine stores dates and
// PostgreSQL reads a timestamp.
std::pair<QString, QString> monthRange(int year, int month)
{
    const QDate first(year, month, 1);
    const auto stamp = [](const QDate &day) -> QString {
        return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    };
    return {stamp(first), stamp(first.addMonths(1))};
}

// "&GO" for the writer with the date filter on one month, or for the 高级管理员 user without a filter
// (every note).
void BM_Go(benchmark::State &state, DbEngine engine, bool oneUsersMonth)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    Screen screen(*measured->db, oneUsersMonth ? data::userId(kWriter) : kAdministrator);
    if (oneUsersMonth)
        screen.listMonth(kListedYear, kListedMonth);
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        QSqlQuery query(plain);
        if (!prepare(query, listStatement(*measured->db, oneUsersMonth)))
            return false;
        if (oneUsersMonth) {
            const auto [from, to] = monthRange(kListedYear, kListedMonth);
            query.bindValue(QStringLiteral(":userId"), data::userId(kWriter));
            query.bindValue(QStringLiteral(":dateFrom"), from);
            query.bindValue(QStringLiteral(":dateTo"), to);
        }
        qsizetype rows = 0;
        compare(state, (oneUsersMonth ? "go_user_month_" : "go_all_") + measured->name, 3,
                {{},
                 [&] { screen.click("BitBtn2"); },
                 [&] { return (rows = fetchList(query)) > 0; },
                 [&]() -> QString {
                     const QString boxes = screen.unexpectedBoxes();
                     return boxes.isEmpty() ? rowsDiffer(screen.list().rowCount(), rows) : boxes;
                 }});
        state.counters["rows"] = double(rows);
        return true;
    });
}

// The memory of a process that only connects, opens the screen as the 高级管理员 user and lists every
// note (SendNoteListMemory.cpp): its peak resident size, as the kernel counts it.
void BM_GoAllMemory(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    double peak = 0, resident = 0;
    for (auto _ : state) {
        QProcess child;
        child.start(QStringLiteral(QUARROW_LIST_MEMORY_CHILD), {kAdministrator});
        const bool finished = child.waitForFinished(300000);
        const QStringList figures =
            QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        if (!finished || child.exitCode() != 0 || figures.size() != 3 ||
            figures[2].toInt() != data::kNotes) {
            const QByteArray why = "the listing process failed: " + child.readAllStandardError();
            state.SkipWithError(why.constData());
            return;
        }
        peak = figures[0].toDouble() / 1024;
        resident = figures[1].toDouble() / 1024;
        state.SetIterationTime(1);
    }
    state.counters["peak_MB"] = peak;
    state.counters["resident_MB"] = resident;
    BenchGoals::megabytes("go_all_memory_" + measured->name, peak, 150);
}

PGconn *postgresHandle(const DbConnection &db)
{
    return db.database().driver()->handle().value<PGconn *>();
}

// Counts the statements that a piece of work sends on a PostgreSQL connection, from libpq's trace of
// the messages the client sends ("F"): one per 'Query' message (the simple protocol, in which Qt's
// driver sends everything, its PREPARE, EXECUTE and DEALLOCATE too) and one per 'Sync' (every exchange
// of the extended protocol, as PQexecParams or PQprepare make it, ends with one). Each is one round trip.
int statementsSent(PGconn *connection, const std::function<void()> &work)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *trace = open_memstream(&text, &size);
    PQtrace(connection, trace);
    PQsetTraceFlags(connection, PQTRACE_SUPPRESS_TIMESTAMPS);
    work();
    PQuntrace(connection);
    std::fclose(trace);
    int statements = 0;
    for (const QByteArray &line : QByteArray(text, qsizetype(size)).split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 3 && fields[0] == "F" && (fields[2] == "Query" || fields[2] == "Sync"))
            ++statements;
    }
    std::free(text);
    return statements;
}

// Notes of the writer with five lines and three fees, the first at or after the given one.
int fullNoteFrom(int note)
{
    while (data::userOf(note) != kWriter || data::linesOf(note) != 5 || data::feesOf(note) != 3)
        ++note;
    return note;
}

void BM_Find(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    Screen screen(*measured->db, data::userId(kWriter));
    EntryGrid *lines = screen.child<EntryGrid>("StringGrid_Item");
    EntryGrid *fees = screen.child<EntryGrid>("StringGrid_Fee");
    // Two notes in turn, so that every Find loads another note than the one shown.
    const QString notes[2] = {data::numberOf(fullNoteFrom(data::kNotes / 2)),
                              data::numberOf(fullNoteFrom(data::kNotes / 2 + 1000))};
    int runs = 0;
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        QSqlQuery head(plain), items(plain), charges(plain);
        if (!prepare(head, QStringLiteral("select * from VIEW_SendNoteHeads where 送货单号 = ?")) ||
            !prepare(items, QStringLiteral("select 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注 "
                                           "from SendNoteItems where 送货单号 = ? order by id")) ||
            !prepare(charges, QStringLiteral(
                                  "select 费用说明, 金额 from SendNoteFee where 送货单号 = ? order by id")))
            return false;
        QString number;
        compare(state, "find_" + measured->name, 2,
                {[&] {
                     number = notes[runs++ % 2];
                     screen.setText("LbedEditQry_SendNote", number);
                 },
                 [&] { screen.click("BitBtn_Find"); },
                 [&] {
                     for (QSqlQuery *query : {&head, &items, &charges})
                         query->bindValue(0, number);
                     return fetchAll(head) == 1 && fetchAll(items) == 5 && fetchAll(charges) == 3;
                 },
                 [&]() -> QString {
                     const QString boxes = screen.unexpectedBoxes();
                     if (!boxes.isEmpty())
                         return boxes;
                     if (screen.form().loadedNote() != number || lines->cell(4, 0).isEmpty() ||
                         fees->cell(2, 0).isEmpty())
                         return QStringLiteral("the note %1 was not loaded whole (%2, %3, %4)")
                             .arg(number, screen.form().loadedNote(), lines->cell(4, 0), fees->cell(2, 0));
                     return {};
                 }});
        return true;
    });
    if (engine != DbEngine::PostgreSQL || state.error_occurred())
        return;
    // warm: the screen has found the other note just before
    screen.setText("LbedEditQry_SendNote", notes[runs % 2]);
    const int statements =
        statementsSent(postgresHandle(*measured->db), [&] { screen.click("BitBtn_Find"); });
    state.counters["statements"] = statements;
    BenchGoals::record("find_statements_postgres",
                       BenchGoals::format("%.0f statements (limit %g)", statements, 8));
}

// Fills the editor with a note of five lines and three fees for one of the writer's own customers.
void fillEditor(const Screen &screen)
{
    screen.setText("LbedEditSchList_custID2", data::customerId(kWriter));
    screen.child<QComboBox>("ComboBox_CountUnit")->setCurrentText(QStringLiteral("个"));
    screen.child<QComboBox>("ComboBox_WeightUnit")->setCurrentText(QStringLiteral("公斤"));
    screen.child<QComboBox>("ComboBox_HuoBi")->setCurrentText(QStringLiteral("人民币"));
    screen.setText("LabeledEdit_Sender", QStringLiteral("王五"));
    screen.setText("LabeledEdit_Memo", QStringLiteral("当日送达"));
    auto *lines = screen.child<EntryGrid>("StringGrid_Item");
    for (int row = 0; row < 5; ++row) {
        const QStringList cells = {QStringLiteral("PO-%1").arg(row + 1),
                                   QStringLiteral("镀锌螺栓"),
                                   QStringLiteral("M8x40"),
                                   QString::number(100 * (row + 1)),
                                   QStringLiteral("2.5"),
                                   QStringLiteral("0.35"),
                                   QString::number(row + 1),
                                   QStringLiteral("加急")};
        for (int column = 0; column < cells.size(); ++column)
            lines->setCell(row, column, cells[column]);
    }
    auto *fees = screen.child<EntryGrid>("StringGrid_Fee");
    const QStringList charges = {QStringLiteral("运费"), QStringLiteral("包装费"), QStringLiteral("装卸费")};
    for (int row = 0; row < 3; ++row) {
        fees->setCell(row, 0, charges[row]);
        fees->setCell(row, 1, QString::number(20 * (row + 1)));
    }
}

// The statements of an add as one transaction of prepared statements on a plain connection: the check
// that the customer is the user's, the counter, the check that the number is free, the header, five
// lines and three fees.
class PlainAdd
{
public:
    PlainAdd(QSqlDatabase &db, const DbConnection &program)
        : m_db(db), m_counter(db), m_numberTaken(db), m_owner(db), m_head(db), m_line(db), m_fee(db)
    {
        m_prepared =
            prepare(m_counter, QStringLiteral("update SignGlbl set SignValue = SignValue + 1 "
                                              "where SignName = 'SendNoteNum' returning SignValue")) &&
            prepare(m_numberTaken, QStringLiteral("select 1 from SendNoteHeads where 送货单号 = ?")) &&
            prepare(m_owner,
                    QStringLiteral("select 1 from cust where ") +
                        IdMatch::condition(program, QStringLiteral("custID"), QStringLiteral("custId")) +
                        QStringLiteral(" and ") +
                        IdMatch::condition(program, QStringLiteral("userID"), QStringLiteral("userId"))) &&
            prepare(m_head,
                    QStringLiteral("insert into SendNoteHeads (送货单号, 数量单位, 重量单位, 计价单位, "
                                   "货币, 用户ID, 货款已收, 说明, 客户编号, 送货人) "
                                   "values (?, '个', '公斤', '数量', '人民币', ?, 0, '当日送达', ?, "
                                   "'王五')")) &&
            prepare(m_line, QStringLiteral("insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, "
                                           "数量, 重量, 单价, 件数, 备注) "
                                           "values (?, ?, '镀锌螺栓', 'M8x40', ?, 2.5, 0.35, ?, '加急')")) &&
            prepare(m_fee,
                    QStringLiteral("insert into SendNoteFee (送货单号, 费用说明, 金额) values (?, ?, ?)"));
    }

    bool prepared() const { return m_prepared; }

    bool run()
    {
        if (!m_db.transaction())
            return false;
        const bool written = write();
        return written ? m_db.commit() : (m_db.rollback(), false);
    }

private:
    bool write()
    {
        m_owner.bindValue(QStringLiteral(":custId"), data::customerId(kWriter));
        m_owner.bindValue(QStringLiteral(":userId"), data::userId(kWriter));
        if (!m_owner.exec() || !m_owner.next())
            return false;
        m_owner.finish();
        if (!m_counter.exec() || !m_counter.next())
            return false;
        const QString number = Procedures::noteNumber(QDate::currentDate(), m_counter.value(0).toLongLong());
        m_counter.finish();
        m_numberTaken.bindValue(0, number);
        if (!m_numberTaken.exec() || m_numberTaken.next())
            return false;
        m_numberTaken.finish();
        m_head.bindValue(0, number);
        m_head.bindValue(1, data::userId(kWriter));
        m_head.bindValue(2, data::customerId(kWriter));
        if (!m_head.exec())
            return false;
        for (int row = 0; row < 5; ++row) {
            m_line.bindValue(0, number);
            m_line.bindValue(1, QStringLiteral("PO-%1").arg(row + 1));
            m_line.bindValue(2, 100 * (row + 1));
            m_line.bindValue(3, row + 1);
            if (!m_line.exec())
                return false;
        }
        const QStringList charges = {QStringLiteral("运费"), QStringLiteral("包装费"),
                                     QStringLiteral("装卸费")};
        for (int row = 0; row < 3; ++row) {
            m_fee.bindValue(0, number);
            m_fee.bindValue(1, charges[row]);
            m_fee.bindValue(2, 20.0 * (row + 1));
            if (!m_fee.exec())
                return false;
        }
        return true;
    }

    QSqlDatabase &m_db;
    QSqlQuery m_counter, m_numberTaken, m_owner, m_head, m_line, m_fee;
    bool m_prepared = false;
};

void BM_AddNew(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    Screen screen(*measured->db, data::userId(kWriter));
    fillEditor(screen);
    SqlQuery stored(*measured->db,
                    QStringLiteral("select (select count(*) from SendNoteItems where 送货单号 = "
                                   ":n), (select count(*) from SendNoteFee where 送货单号 = :n)"));
    QString lastNote;
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        PlainAdd add(plain, *measured->db);
        if (!add.prepared())
            return false;
        compare(state, "add_" + measured->name, 1.5,
                {{},
                 [&] { screen.click("BitBtn_AddNew"); },
                 [&] { return add.run(); },
                 [&]() -> QString {
                     const QString boxes = screen.unexpectedBoxes();
                     if (!boxes.isEmpty())
                         return boxes;
                     const QString added = screen.form().loadedNote();
                     stored.bind(QStringLiteral("n"), added);
                     stored.exec();
                     const bool whole =
                         stored.next() && stored.value(0).toInt() == 5 && stored.value(1).toInt() == 3;
                     stored.query().finish(); // a read left open would stop the connection's next write
                     if (added == lastNote || !whole)
                         return QStringLiteral("no new note with five lines and three fees: ") + added;
                     lastNote = added;
                     return {};
                 }});
        return true;
    });
    if (engine != DbEngine::PostgreSQL || state.error_occurred())
        return;
    state.counters["statements"] =
        statementsSent(postgresHandle(*measured->db), [&] { screen.click("BitBtn_AddNew"); });
}

// One prepared update of every listed note, in one transaction on a plain connection.
bool closePlainly(QSqlDatabase &db, QSqlQuery &update, const QStringList &numbers,
                  const std::vector<bool> &closed)
{
    if (!db.transaction())
        return false;
    for (qsizetype row = 0; row < numbers.size(); ++row) {
        update.bindValue(0, closed[row] ? 1 : 0);
        update.bindValue(1, numbers[row]);
        if (!update.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

void BM_BulkClosing(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    Screen screen(*measured->db, kAdministrator);
    screen.listMonth(kListedYear, kClosingMonth);
    screen.click("BitBtn2");
    SendNoteListModel &list = screen.list();
    QStringList numbers;
    for (int row = 0; row < list.rowCount(); ++row)
        numbers.append(list.number(row));
    // Every other row ticked; the baseline writes the opposite of what the screen then writes, so that
    // both change every listed note in every run.
    const auto marks = [&numbers](bool evenRowsClosed) {
        std::vector<bool> closed(size_t(numbers.size()));
        for (size_t row = 0; row < closed.size(); ++row)
            closed[row] = (row % 2 == 0) == evenRowsClosed;
        return closed;
    };
    const std::vector<bool> ticked = marks(true);
    const auto tickedCount = std::count(ticked.begin(), ticked.end(), true);
    SqlQuery closedCount(*measured->db,
                         QStringLiteral("select count(*) from SendNoteHeads "
                                        "where 货款已收 = 1 and 日期 >= :from and 日期 < :to"));
    const auto [from, to] = monthRange(kListedYear, kClosingMonth);
    closedCount.bind(QStringLiteral("from"), from);
    closedCount.bind(QStringLiteral("to"), to);
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        QSqlQuery update(plain);
        if (!update.prepare(QStringLiteral("update SendNoteHeads set 货款已收 = ? where 送货单号 = ?")))
            return false;
        compare(state, "bulk_closing_" + measured->name, 2,
                {[&] {
                     for (int row = 0; row < list.rowCount(); ++row)
                         list.setChecked(row, ticked[size_t(row)]);
                 },
                 [&] { screen.click("BitBtn1"); },
                 [&] { return closePlainly(plain, update, numbers, marks(false)); },
                 [&]() -> QString {
                     const QString boxes = screen.unexpectedBoxes();
                     if (!boxes.isEmpty())
                         return boxes;
                     closedCount.exec();
                     const bool written =
                         closedCount.next() && closedCount.value(0).toLongLong() == tickedCount;
                     closedCount.query().finish(); // a read left open would stop the connection's next write
                     if (!written)
                         return QStringLiteral("the screen did not close the ticked notes");
                     return rowsDiffer(list.rowCount(), numbers.size());
                 }});
        state.counters["rows"] = double(numbers.size());
        return true;
    });
}

void BM_QueryBuilder(benchmark::State &state, DbEngine engine)
{
    Engine *measured = engineFor(state, engine, kDatabaseName);
    if (!measured)
        return;
    BoxWatch boxes;
    TForm_LbedQry window;
    window.setConnection(*measured->db);
    window.TableName = QStringLiteral("VIEW_SendNoteHead_SuperQuery");
    window.KeyField = QStringLiteral("送货单号");
    window.show();
    window.ComboBox_ShuXing->showPopup(); // the attribute list is filled as it first drops down
    window.ComboBox_ShuXing->hidePopup();
    window.ComboBox_ShuXing->setCurrentIndex(window.ComboBox_ShuXing->findText(QStringLiteral("送货单号")));
    window.ComboBox_Compare->setCurrentText(QStringLiteral("类似于"));
    window.Edit_Value->setText(kQueriedPrefix);
    window.BitBtn_Add->click();
    onPlainConnection(state, *measured, [&](QSqlDatabase &plain) {
        QSqlQuery query(plain);
        if (!prepare(query,
                     QStringLiteral("select * from VIEW_SendNoteHead_SuperQuery where 送货单号 like '") +
                         kQueriedPrefix + QLatin1Char('\'')))
            return false;
        qsizetype rows = 0;
        compare(state, "query_builder_" + measured->name, 2,
                {{},
                 [&] { window.SpeedButton_Sch->click(); },
                 [&] { return (rows = fetchAll(query)) > 0; },
                 [&]() -> QString {
                     const QString shown = boxes.unexpected();
                     return shown.isEmpty() ? rowsDiffer(window.DBGrid_Sch->rowCount(), rows) : shown;
                 }});
        state.counters["rows"] = double(rows);
        return true;
    });
}

template <class... Arguments>
void add(const std::string &name, int iterations,
         void (*function)(benchmark::State &, DbEngine, Arguments...), DbEngine engine,
         Arguments... arguments)
{
    benchmark::RegisterBenchmark(name.c_str(), function, engine, arguments...)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void registerEngine(const std::string &name, DbEngine engine)
{
    add("GoUserMonth/" + name, 100, BM_Go, engine, true);
    add("GoAll/" + name, 5, BM_Go, engine, false);
    add("GoAllMemory/" + name, 1, BM_GoAllMemory, engine);
    add("Find/" + name, 100, BM_Find, engine);
    add("AddNew/" + name, 100, BM_AddNew, engine);
    add("BulkClosing/" + name, 5, BM_BulkClosing, engine);
    add("QueryBuilder/" + name, 5, BM_QueryBuilder, engine);
}

// All benchmarks of one engine run before those of the other, so that each engine's data are made once.
const bool registered = [] {
    registerEngine("sqlite", DbEngine::SQLite);
    registerEngine("postgres", DbEngine::PostgreSQL);
    return true;
}();

} // namespace

QUARROW_BENCHMARK_MAIN()
