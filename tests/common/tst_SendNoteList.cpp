/*
 * Tests SendNoteListModel, which searches note headers by user, customer, month and closed state
 * and shows them as checkable rows. Also tests SendNoteClosing::apply, which writes a list of
 * number and closed marks into 货款已收. A search fills the model, the user ticks rows, and the marks
 * built from the model's numbers and check states are written only by apply; ticking alone writes
 * nothing. The notes in kNotes cover month edges and user IDs that differ only in case, trailing
 * blanks or a shared prefix. Ownership is decided by the database's comparison of IDs.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "notes/SendNoteClosing.h"
#include "notes/SendNoteListModel.h"
#include "objects/TObj_SendNoteHead.h"

#include <QSignalSpy>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

// One seeded header. closed is written to 货款已收 as 0 or 1.
struct Note
{
    const char *number;
    const char *user;
    const char *cust;
    const char *date;
    int closed;
};

// Month edges, another month, IDs as the database compares them, a user whose ID starts like another's.
const Note kNotes[] = {
    {"A1", "li", "C1", "2026-03-01 00:00:00", 0},   {"A2", "LI ", "C1", "2026-03-31 23:59:59", 1},
    {"A3", "li", "C1", "2026-04-01 00:00:00", 0},   {"A4", "li", "C3", "2026-02-28 23:59:59", 1},
    {"A5", "li", "C3", "9999-12-31 23:59:59", 0},   {"B1", "lin", "C1", "2026-03-15 12:00:00", 0},
    {"W1", "wang", "C2", "2026-03-10 08:30:00", 1},
};

// Collects the note numbers of all rows in row order, so comparisons check the order as well as
// the content.
QStringList numbers(const SendNoteListModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.number(row);
    return list;
}

} // namespace

// Registers the optionals so they can be QTest data columns. An empty optional means that
// criterion is not applied.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)

class tst_SendNoteList : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    // Reads a note's 货款已收 straight from the table, without going through the model.
    int closedFlag(const QString &number)
    {
        return scalar(*m_db, "select 货款已收 from SendNoteHeads where 送货单号 = :n", {{"n", number}})
            .toInt();
    }

    QList<int> closedFlags(const QStringList &numbers)
    {
        QList<int> flags;
        for (const QString &number : numbers)
            flags << closedFlag(number);
        return flags;
    }

    // A filter limited to one user's notes, with every other criterion left unset.
    SendNoteFilter ownNotes(const QString &user = QStringLiteral("li"))
    {
        SendNoteFilter filter;
        filter.userId = user;
        return filter;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        // boss is the only row in users and has admin set. The other user IDs exist only as the
        // 用户ID text of the notes.
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('boss', '', 1, '老板')");
        // All three customers belong to li, so every note has a customer name to join.
        for (const auto &[id, name] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"C1", "甲公司"}, {"C2", "乙公司"}, {"C3", "丙公司"}})
            exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, :name, 'li')",
                 {{"id", id}, {"name", name}});
        // the stored text form is read as a timestamp by PostgreSQL
        for (const Note &note : kNotes)
            exec(*m_db,
                 "insert into SendNoteHeads (送货单号, 用户ID, 客户编号, 日期, 货款已收) "
                 "values (:n, :user, :cust, :date, :closed)",
                 {{"n", note.number},
                  {"user", note.user},
                  {"cust", note.cust},
                  {"date", note.date},
                  {"closed", note.closed}});
    }

    // user and allUsers fill the filter. cust, yearMonth and closed are optional, and unset means
    // any. li's notes are A1 to A5 but not B1 of 'lin', because IDs are compared whole rather than
    // as prefixes. 'Li  ' still matches both 'li' and 'LI '.
    void searchCombinesTheFilters_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("allUsers");
        QTest::addColumn<std::optional<QString>>("cust");
        QTest::addColumn<QStringList>("yearMonth");
        QTest::addColumn<std::optional<bool>>("closed");
        QTest::addColumn<QStringList>("expected");
        const std::optional<QString> anyCust;
        const std::optional<bool> anyState;
        const QStringList anyMonth;
        const QStringList march = {"2026", "3"};

        QTest::newRow("own notes") << "li" << false << anyCust << anyMonth << anyState
                                   << QStringList{"A1", "A2", "A3", "A4", "A5"};
        QTest::newRow("own, ID as the database compares it")
            << "Li  " << false << anyCust << anyMonth << anyState
            << QStringList{"A1", "A2", "A3", "A4", "A5"};
        // 'l%' is compared literally, so no user matches it.
        QTest::newRow("ID is no like pattern")
            << "l%" << false << anyCust << anyMonth << anyState << QStringList{};
        QTest::newRow("all users") << "boss" << true << anyCust << anyMonth << anyState
                                   << QStringList{"A1", "A2", "A3", "A4", "A5", "B1", "W1"};
        QTest::newRow("customer") << "li" << false << std::optional<QString>("C1") << anyMonth << anyState
                                  << QStringList{"A1", "A2", "A3"};
        QTest::newRow("customer in other letter case") << "li" << false << std::optional<QString>("c3")
                                                       << anyMonth << anyState << QStringList{"A4", "A5"};
        // An empty customer ID is a real criterion and matches nothing, unlike an unset one.
        QTest::newRow("empty customer")
            << "li" << false << std::optional<QString>("") << anyMonth << anyState << QStringList{};
        // March 2026 keeps A1, dated at its first second, and A2, dated at its last. It drops A3
        // (1 April) and A4 (28 February).
        QTest::newRow("month, first and last second")
            << "li" << false << anyCust << march << anyState << QStringList{"A1", "A2"};
        // Blanks around the year and a leading zero in the month still read as 2026 and 3.
        QTest::newRow("month typed with blanks and a zero")
            << "li" << false << anyCust << QStringList{" 2026 ", "03"} << anyState
            << QStringList{"A1", "A2"};
        // December 9999 finds A5, so a search in the last month of the calendar works.
        QTest::newRow("last month of the calendar")
            << "li" << false << anyCust << QStringList{"9999", "12"} << anyState << QStringList{"A5"};
        // Month 13, month 0 and year 0 are whole numbers, so they give an empty result instead of
        // an error.
        QTest::newRow("month 13") << "li" << false << anyCust << QStringList{"2026", "13"} << anyState
                                  << QStringList{};
        QTest::newRow("month 0") << "li" << false << anyCust << QStringList{"2026", "0"} << anyState
                                 << QStringList{};
        QTest::newRow("year 0") << "li" << false << anyCust << QStringList{"0", "3"} << anyState
                                << QStringList{};
        // A year beyond the range of 64-bit integers also gives an empty list, not an error.
        QTest::newRow("year beyond any date")
            << "li" << false << anyCust << QStringList{"99999999999999999999", "3"} << anyState
            << QStringList{};
        QTest::newRow("closed") << "li" << false << anyCust << anyMonth << std::optional<bool>(true)
                                << QStringList{"A2", "A4"};
        QTest::newRow("open") << "li" << false << anyCust << anyMonth << std::optional<bool>(false)
                              << QStringList{"A1", "A3", "A5"};
        // The criteria combine, so only A2 and W1 are closed in March across all users.
        QTest::newRow("all users, month, closed")
            << "boss" << true << anyCust << march << std::optional<bool>(true) << QStringList{"A2", "W1"};
        QTest::newRow("customer, month, open") << "li" << false << std::optional<QString>("C1") << march
                                               << std::optional<bool>(false) << QStringList{"A1"};
    }

    void searchCombinesTheFilters()
    {
        QFETCH(QString, user);
        QFETCH(bool, allUsers);
        QFETCH(std::optional<QString>, cust);
        QFETCH(QStringList, yearMonth);
        QFETCH(std::optional<bool>, closed);
        QFETCH(QStringList, expected);
        SendNoteFilter filter = ownNotes(user);
        filter.allUsers = allUsers;
        filter.custId = cust;
        if (!yearMonth.isEmpty())
            filter.yearMonth = std::pair{yearMonth.at(0), yearMonth.at(1)};
        filter.closed = closed;

        SendNoteListModel model;
        model.search(*m_db, ownNotes()); // rows of an earlier search are replaced
        model.search(*m_db, filter);
        QCOMPARE(numbers(model), expected);
    }

    // Any text that is not a whole number in either field makes search throw. This includes a
    // fraction, an empty month and trailing SQL.
    void yearOrMonthThatIsNoWholeNumberFails_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("letters after the year") << "2026a"
                                                << "3";
        QTest::newRow("fraction") << "2026"
                                  << "3.0";
        QTest::newRow("empty month") << "2026"
                                     << "";
        QTest::newRow("statement in the month") << "2026"
                                                << "3 or 1=1";
    }

    void yearOrMonthThatIsNoWholeNumberFails()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        SendNoteListModel model;
        model.search(*m_db, ownNotes());
        // The spy is attached after the first search, so it counts only resets from the failing
        // one.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        SendNoteFilter filter = ownNotes();
        filter.yearMonth = std::pair{year, month};
        try {
            model.search(*m_db, filter);
            QFAIL("no error");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("“年”和“月”必须是整数。"));
        }
        // The failed search keeps the previous rows and emits no reset. The year and month are
        // therefore checked before the model changes.
        QCOMPARE(numbers(model), (QStringList{"A1", "A2", "A3", "A4", "A5"}));
        QCOMPARE(resets.count(), 0);
    }

    // Column 0 carries the number and a check box for the closed state. Column 1 carries the
    // customer name and has neither a check box nor editing.
    void rowsShowNumberCustomerAndClosedState()
    {
        SendNoteListModel model;
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("送货单号"));
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("客户名称"));
        SendNoteFilter filter = ownNotes();
        filter.custId = "C1";
        model.search(*m_db, filter);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("A1"));
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("甲公司"));
        // A1 is open and A2 closed, so their check states are Unchecked and Checked.
        QCOMPARE(model.data(model.index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        QCOMPARE(model.data(model.index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QVERIFY(!model.data(model.index(1, 1), Qt::CheckStateRole).isValid());
        QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));

        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // Ticking changes only the model's state and emits one dataChanged. Other columns and
        // roles are refused.
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(model.isChecked(0));
        QCOMPARE(changes.count(), 1);
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x"), Qt::EditRole));
        QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
        QCOMPARE(model.number(0), QStringLiteral("A1"));
        QCOMPARE(closedFlag("A1"), 0); // nothing written before the closing

        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    // Every listed note is written: ticked ones closed, cleared ones reopened, changed or not.
    void closingAppliesEveryMark()
    {
        SendNoteListModel model;
        model.search(*m_db, ownNotes());
        const QStringList listed = numbers(model);
        // These are the seeded states of A1 to A5, in which A2 and A4 are closed.
        QCOMPARE(closedFlags(listed), (QList<int>{0, 1, 0, 1, 0}));
        model.setChecked(0, true);
        model.setChecked(1, false);
        QList<SendNoteClosing::Mark> marks;
        for (int row = 0; row < model.rowCount(); ++row)
            marks.append({model.number(row), model.isChecked(row)});
        marks.append({QStringLiteral("GONE"), true}); // deleted since the search
        // 'li ' matches li by the database's comparison. A1 closes, A2 reopens, the unchanged rows
        // are written as they were and GONE is skipped without error, giving 1, 0, 0, 1, 0.
        SendNoteClosing::apply(*m_db, "li ", marks);
        QCOMPARE(closedFlags(listed), (QList<int>{1, 0, 0, 1, 0}));

        // Marks need not come from a model. B1 of lin and W1 of wang are left as they were.
        SendNoteClosing::apply(*m_db, "li", {{"A1", false}, {"A2", false}, {"A4", false}});
        QCOMPARE(closedFlags(listed), (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(closedFlags({"B1", "W1"}), (QList<int>{0, 1}));
    }

    void administratorClosesEveryUsersNotes()
    {
        // 'BOSS' matches the admin user boss despite the case, and may close or reopen the notes
        // of li, wang and lin in one call.
        SendNoteClosing::apply(*m_db, "BOSS", {{"A1", true}, {"W1", false}, {"B1", true}});
        QCOMPARE(closedFlags({"A1", "W1", "B1"}), (QList<int>{1, 0, 1}));
    }

    // Either an acting user without rights to one listed note or no acting user at all makes apply
    // throw.
    void anotherUsersNoteRefusesTheWholeClosing_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::newRow("other user") << "li";
        QTest::newRow("no acting user") << "";
    }

    void anotherUsersNoteRefusesTheWholeClosing()
    {
        QFETCH(QString, actingUser);
        const QStringList all = {"A1", "A2", "B1", "W1"};
        const QList<int> before = closedFlags(all);
        QVERIFY_THROWS_EXCEPTION(
            DbError, SendNoteClosing::apply(*m_db, actingUser,
                                            {{"A1", true}, {"A2", false}, {"W1", false}, {"B1", true}}));
        // A1 and A2 belong to li, yet their flags are unchanged too, because the refusal covers
        // the whole list.
        QCOMPARE(closedFlags(all), before);
    }

    // The bulk closing and the editor's button refuse with one rule and one message.
    void refusalNamesTheNote()
    {
        const QString expected = QStringLiteral("送货单“W1”不属于您，您只能对自己的送货单结单或取消结单。");
        QString message;
        try {
            SendNoteClosing::apply(*m_db, "li", {{"W1", false}});
        } catch (const DbError &e) {
            message = e.message();
        }
        QCOMPARE(message, expected);
        // The header object's SetJieDan, with the same user and note, must throw the same text.
        TObj_SendNoteHead head(*m_db);
        head.ActingUser = "li";
        head.ObjID = "W1";
        message.clear();
        try {
            head.SetJieDan(false);
        } catch (const DbError &e) {
            message = e.message();
        }
        QCOMPARE(message, expected);
        // Neither refusal reopened W1.
        QCOMPARE(closedFlag("W1"), 1);
    }
};

QUARROW_TEST_MAIN(tst_SendNoteList)
#include "tst_SendNoteList.moc"
