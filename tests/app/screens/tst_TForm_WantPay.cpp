/*
 * Drives the payment request form against a real test database. init seeds users, customers and
 * send notes. Each test opens the form as one user through openAs and works it only through its
 * named child controls. Searching fills the left list with open notes, and the arrow buttons and
 * double clicks move notes between the two lists. Generating passes the right list's numbers and
 * an author to the print callback, which openAs records in m_printed. MsgBox::Recorder captures
 * the boxes that a step shows and can queue their answers, so questions and errors are checked
 * without a person.
 */
#include "TestSupport.h"

#include "components/TLbedEditSchList.h"
#include "db/DbConnection.h"
#include "screens/TForm_WantPay.h"
#include "settings/TEnviron.h"
#include "ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

// The confirmation question that generating must ask; two tests compare the recorded box text
// against it.
const QString kQuestion = QStringLiteral("你要按选择的送货单生成请款单吗？");

// One call of the print callback the form is given: the note numbers in order and the author. The
// defaulted equality lets QCOMPARE compare whole lists of calls.
struct Printed
{
    QStringList numbers;
    QString author;
    bool operator==(const Printed &other) const = default;
};

} // namespace

namespace QTest {
// Makes a failed QCOMPARE on Printed show something like "T05,T01 by Li" instead of an opaque
// value.
template <> char *toString(const Printed &printed)
{
    return toString(printed.numbers.join(QLatin1Char(',')) + QStringLiteral(" by ") + printed.author);
}
} // namespace QTest

class tst_TForm_WantPay : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // A QPointer stays null when no form was opened and becomes null if the form is destroyed
    // elsewhere, so the delete in cleanup never touches a dangling pointer.
    QPointer<TForm_WantPay> m_form;
    // Every call of the print callback lands here. openAs clears it, so each test sees only its
    // own requests.
    QList<Printed> m_printed;

    void addCustomer(const QString &id, const QString &owner)
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, '客户', :owner)",
             {{"id", id}, {"owner", owner}});
    }

    // 日期 as each engine keeps it: the stored text form on SQLite, a timestamp on PostgreSQL.
    QVariant dateValue(const QString &stamp) const
    {
        if (m_db->engine() == DbEngine::SQLite)
            return stamp;
        return QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    void addNote(const QString &number, const QString &user, const QString &cust, const QString &date,
                 bool closed = false)
    {
        // closed becomes 货款已收 = 1. Only rows with 0 count as open, for openNoteCount and for the
        // search.
        exec(
            *m_db,
            "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 货款已收, 日期, 客户编号, 送货人) "
            "values (:n, '数量', '人民币', :user, :closed, :date, :cust, '张三')",
            {{"n", number},
             {"user", user},
             {"closed", closed ? 1 : 0},
             {"date", dateValue(date)},
             {"cust", cust}});
    }

    int openNoteCount()
    {
        return scalar(*m_db, "select count(*) from SendNoteHeads where 货款已收 = 0").toInt();
    }

    // The user is set before the form is built. The test expects the customer picker's filter
    // value to equal this user.
    void openAs(const QString &user)
    {
        TEnviron().SetUser(user);
        m_printed.clear();
        m_form = new TForm_WantPay(*m_db, [this](const QStringList &numbers, const QString &author) {
            m_printed.append({numbers, author});
        });
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    // A missing control stops the whole run with its name, rather than crashing later on a null
    // pointer.
    template <class T> T *child(const char *name)
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }

    QPushButton *button(const char *name) { return child<QPushButton>(name); }
    QListWidget *notes() { return child<QListWidget>("ListBox_SendNotes"); }
    QListWidget *chosen() { return child<QListWidget>("ListBox_WantPay"); }
    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // An empty month unchecks the date filter. Otherwise the year is fixed to 2024, the only year
    // in the fixture. BitBtn2 is the search button.
    void search(const QString &cust, const QString &month = QString())
    {
        child<QLineEdit>("LbedEditSchList_custID1")->setText(cust);
        child<QCheckBox>("CheckBox_ChcDate")->setChecked(!month.isEmpty());
        if (!month.isEmpty()) {
            child<QComboBox>("ComboBox_Year")->setCurrentText("2024");
            child<QComboBox>("ComboBox_Month")->setCurrentText(month);
        }
        click("BitBtn2");
    }

    static QStringList numbers(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

    // Replaces any earlier selection, so exactly the given texts end up selected.
    static void select(QListWidget *list, const QStringList &texts)
    {
        list->clearSelection();
        for (const QString &text : texts)
            list->findItems(text, Qt::MatchExactly).first()->setSelected(true);
    }

    static void doubleClick(QListWidget *list, const QString &text)
    {
        // as a mouse sends it: a click, then the second press as a double click
        const QPoint centre = list->visualItemRect(list->findItems(text, Qt::MatchExactly).first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    }

    // Li's open notes of L1, listed on the left; the rest of the fixture never shows up there.
    void searchLisNotes()
    {
        // The expected notes leave out T02 (closed), T06 and Q1 (other customers), and T07 to T09
        // (other users). They keep T05, whose stored user ID is "LI ".
        openAs("Li");
        search("L1");
        QCOMPARE(numbers(notes()), (QStringList{"T01", "T03", "T04", "T05"}));
    }

    // Both lists as one text each, "left | right", to compare a move at a glance.
    QString lists() { return numbers(notes()).join(' ') + " | " + numbers(chosen()).join(' '); }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('Li', '', 0, '李')");
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('Wang', '', 0, '王')");
        addCustomer("L1", "Li");
        addCustomer("L2", "Li");
        // A customer ID holding a quote and a percent sign. It checks that both are matched as
        // plain data.
        addCustomer("O'%1", "Li");
        // Four of these notes bracket March 2024: T04 is the last second of 29 February and T01
        // the first second of March. T05 is the last second of March and T03 the first second of
        // April.
        addNote("T01", "Li", "L1", "2024-03-01 00:00:00");
        addNote("T02", "Li", "L1", "2024-03-15 12:00:00", true);
        addNote("T03", "Li", "L1", "2024-04-01 00:00:00");
        addNote("T04", "Li", "L1", "2024-02-29 23:59:59");
        addNote("T05", "LI ", "L1", "2024-03-31 23:59:59"); // the ID as the program compares IDs
        addNote("T06", "Li", "L2", "2024-03-10 08:00:00");
        addNote("T07", "Wang", "L1", "2024-03-10 08:00:00");
        addNote("T08", "admin", "L1", "2024-03-10 08:00:00");
        // "Lin" starts with "Li", so this note shows that user IDs are not matched as prefixes.
        addNote("T09", "Lin", "L1", "2024-03-10 08:00:00");
        addNote("Q1", "Li", "O'%1", "2024-03-10 08:00:00");
    }

    // Runs after every test. Deleting a null QPointer does nothing when the test never opened the
    // form.
    void cleanup() { delete m_form; }

    void opensWithItsControls()
    {
        openAs("Li");
        QCOMPARE(m_form->windowTitle(), QStringLiteral("请款单"));
        QCOMPARE(child<QLabel>("Label_Title")->text(), QStringLiteral("请款单"));
        auto *customer = child<TLbedEditSchList>("LbedEditSchList_custID1");
        QCOMPARE(customer->label()->text(), QStringLiteral("客户ID："));
        QCOMPARE(customer->text(), QString());
        QCOMPARE(customer->SchFilterValue, QStringLiteral("Li"));
        QCOMPARE(customer->SchSQL, QStringLiteral("select 客户ID,客户姓名 from VIEW_Cust_ListQuery"));
        QCOMPARE(customer->SchFilterField, QStringLiteral("用户ID"));
        QCOMPARE(QSize(customer->ListWinWidth, customer->ListWinHeight), QSize(250, 300));
        QCOMPARE(button("BitBtn2")->text(), QStringLiteral("查  找(&F)"));
        QCOMPARE(button("BitBtn_Generat")->text(), QStringLiteral("生成请款单(&S)"));
        QCOMPARE(child<QCheckBox>("CheckBox_ChcDate")->text(), QStringLiteral("日期筛选"));
        QVERIFY(!child<QCheckBox>("CheckBox_ChcDate")->isChecked());

        const QDate today = QDate::currentDate();
        auto *year = child<QComboBox>("ComboBox_Year");
        auto *month = child<QComboBox>("ComboBox_Month");
        QCOMPARE(year->currentText(), QString::number(today.year()));
        QCOMPARE(month->currentText(), QString::number(today.month()));
        QVERIFY(year->isEditable() && month->isEditable());
        QCOMPARE(year->itemText(0), QStringLiteral("2000"));
        // The year list ends at the later of 2025 and the current year. For example, it ends at
        // 2025 in 2024 and at 2030 in 2030.
        QCOMPARE(year->itemText(year->count() - 1), QString::number(qMax(2025, today.year())));
        QCOMPARE(month->count(), 12);
        QCOMPARE(month->itemText(11), QStringLiteral("12"));

        QStringList headings;
        for (QLabel *label : m_form->findChildren<QLabel *>())
            headings << label->text();
        for (const char *text : {"未结送货单", "选择的送货单", "年", "月"})
            QVERIFY2(headings.contains(QString::fromUtf8(text)), text);
        for (QListWidget *list : {notes(), chosen()}) {
            QCOMPARE(list->count(), 0);
            QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        }
        // the move buttons, top to bottom, between the two lists
        int top = 0;
        // Each button must sit lower than the one before, and horizontally between the left list's
        // right edge and the right list's left edge.
        for (const auto &[name, caption] : {std::pair{"Button1", "<"}, std::pair{"Button2", "<<"},
                                            std::pair{"Button3", ">"}, std::pair{"Button4", ">>"}}) {
            QPushButton *b = button(name);
            QCOMPARE(b->text(), QLatin1String(caption));
            const QRect place(b->mapTo(m_form, QPoint(0, 0)), b->size());
            QVERIFY2(place.top() > top, name);
            QVERIFY(place.left() > notes()->mapTo(m_form, QPoint(notes()->width(), 0)).x());
            QVERIFY(place.right() < chosen()->mapTo(m_form, QPoint(0, 0)).x());
            top = place.top();
        }
    }

    // The side panels keep to their edges and grow in height; the buttons stay midway between them.
    void resizingKeepsThePanelsAtTheEdges()
    {
        openAs("Li");
        // Gives the left margin, the right margin, and how far the button centre lies from the
        // midpoint of the gap between the lists. A resize of 300 by 100 must leave all three
        // unchanged.
        const auto edges = [this] {
            const int left = notes()->mapTo(m_form, QPoint(0, 0)).x();
            const int right = m_form->width() - chosen()->mapTo(m_form, QPoint(chosen()->width(), 0)).x();
            const int gapLeft = notes()->mapTo(m_form, QPoint(notes()->width(), 0)).x();
            const int gapRight = chosen()->mapTo(m_form, QPoint(0, 0)).x();
            const QPushButton *middle = button("Button1");
            const int centre = middle->mapTo(m_form, QPoint(middle->width() / 2, 0)).x();
            return std::tuple{left, right, centre - (gapLeft + gapRight) / 2};
        };
        const auto before = edges();
        const QList<int> heights = {notes()->height(), chosen()->height()};
        m_form->resize(m_form->width() + 300, m_form->height() + 100);
        QCOMPARE(edges(), before);
        // The offset may be one pixel because halving integer widths rounds.
        QVERIFY(qAbs(std::get<2>(before)) <= 1);
        // Each list must absorb the whole 100 pixels of added height.
        QCOMPARE((QList<int>{notes()->height(), chosen()->height()}),
                 (QList<int>{heights[0] + 100, heights[1] + 100}));
    }

    void searchOffersTheCustomersOpenNotesOfTheUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("cust");
        QTest::addColumn<QString>("month"); // empty: no date filter, else the month of 2024
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("own open notes") << "Li"
                                        << "L1" << QString() << QStringList{"T01", "T03", "T04", "T05"};
        QTest::newRow("a 高级管理员 only his own") << "admin"
                                                   << "L1" << QString() << QStringList{"T08"};
        QTest::newRow("another user") << "Wang"
                                      << "L1" << QString() << QStringList{"T07"};
        QTest::newRow("another customer") << "Li"
                                          << "L2" << QString() << QStringList{"T06"};
        // Month 3 must find T01 and T05 but not T04 or T03, which lie one second outside March.
        QTest::newRow("month, first and last second") << "Li"
                                                      << "L1"
                                                      << "3" << QStringList{"T01", "T05"};
        // No date falls in month 13, so the result is an empty list with no message box, unlike
        // text that is not a number.
        QTest::newRow("a month no date has") << "Li"
                                             << "L1"
                                             << "13" << QStringList{};
        QTest::newRow("customer left empty") << "Li" << QString() << QString() << QStringList{};
        QTest::newRow("quote and percent are data") << "Li"
                                                    << "O'%1" << QString() << QStringList{"Q1"};
        QTest::newRow("percent is no pattern") << "Li"
                                               << "%" << QString() << QStringList{};
        // If the quote closed the SQL literal, this text would match every note. As data it
        // matches no customer.
        QTest::newRow("a quote ends no literal") << "Li"
                                                 << "L1' or '1'='1" << QString() << QStringList{};
    }

    void searchOffersTheCustomersOpenNotesOfTheUser()
    {
        QFETCH(QString, user);
        QFETCH(QString, cust);
        QFETCH(QString, month);
        QFETCH(QStringList, expected);
        openAs(user);
        MsgBox::Recorder boxes;
        search(cust, month);
        // No search row, including the injection rows, may show any message box.
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(numbers(notes()), expected);
        // The search must leave the data alone: still 10 notes and 3 customers.
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), 10);
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), 3);
    }

    // Each search replaces both lists; a note closed meanwhile is no longer offered.
    void aSearchEmptiesBothListsFirst()
    {
        searchLisNotes();
        select(notes(), {"T03"});
        click("Button3");
        // T01 is closed behind the form's back. The new search must drop it and also return T03
        // from the right list.
        exec(*m_db, "update SendNoteHeads set 货款已收 = 1 where 送货单号 = 'T01'");
        search("L1");
        QCOMPARE(lists(), QStringLiteral("T03 T04 T05 | "));
    }

    void yearOrMonthThatIsNoNumberKeepsBothLists_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::newRow("year") << "20x6"
                              << "3";
        QTest::newRow("month") << "2024"
                               << "三";
    }

    void yearOrMonthThatIsNoNumberKeepsBothLists()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        searchLisNotes();
        select(notes(), {"T04"});
        click("Button3");
        // The customer is changed to L2 as well. Because the search is refused, L2's T06 must not
        // appear, and the earlier move of T04 must survive.
        child<QLineEdit>("LbedEditSchList_custID1")->setText("L2");
        child<QCheckBox>("CheckBox_ChcDate")->setChecked(true);
        child<QComboBox>("ComboBox_Year")->setCurrentText(year);
        child<QComboBox>("ComboBox_Month")->setCurrentText(month);
        MsgBox::Recorder boxes;
        click("BitBtn2");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(boxes.last().icon, QMessageBox::Critical);
        QCOMPARE(boxes.last().text, QStringLiteral("“年”和“月”必须是整数。"));
        QCOMPARE(lists(), QStringLiteral("T01 T03 T05 | T04"));
    }

    // A move appends the selected notes in the order the source list holds them, not in the order
    // they were selected. For example, T05 then T03 arrive as T03 T05.
    void movingAppendsInSourceOrder()
    {
        searchLisNotes();
        select(notes(), {"T05", "T03"});
        click("Button3"); // >
        QCOMPARE(lists(), QStringLiteral("T01 T04 | T03 T05"));
        select(chosen(), {"T03"});
        click("Button1"); // <
        QCOMPARE(lists(), QStringLiteral("T01 T04 T03 | T05"));

        // nothing selected: nothing moves
        notes()->clearSelection();
        chosen()->clearSelection();
        click("Button3");
        click("Button1");
        QCOMPARE(lists(), QStringLiteral("T01 T04 T03 | T05"));

        // The double arrow buttons append every note to the end of the other list. When the source
        // is already empty, they change nothing.
        click("Button4"); // >>
        QCOMPARE(lists(), QStringLiteral(" | T05 T01 T04 T03"));
        click("Button4");
        QCOMPARE(lists(), QStringLiteral(" | T05 T01 T04 T03"));
        click("Button2"); // <<
        QCOMPARE(lists(), QStringLiteral("T05 T01 T04 T03 | "));
    }

    // A double click moves the note it hits, as the arrow button would.
    void doubleClicksMoveTheClickedNote()
    {
        searchLisNotes();
        // T01 is selected beforehand, yet only the double-clicked T04 moves. The selection does
        // not decide what moves.
        select(notes(), {"T01"});
        doubleClick(notes(), "T04");
        QCOMPARE(lists(), QStringLiteral("T01 T03 T05 | T04"));
        doubleClick(notes(), "T01");
        QCOMPARE(lists(), QStringLiteral("T03 T05 | T04 T01"));
        doubleClick(chosen(), "T04");
        QCOMPARE(lists(), QStringLiteral("T03 T05 T04 | T01"));
    }

    // The request is printed for the right list's numbers in their order, by the logged-in user, and
    // can be printed again: nothing changes, neither the lists nor the notes.
    void generatingPrintsTheChosenNotesAgainAndAgain()
    {
        searchLisNotes();
        select(notes(), {"T05"});
        click("Button3");
        select(notes(), {"T01"});
        click("Button3");
        // Kept to show that generating closes no note.
        const int open = openNoteCount();
        MsgBox::Recorder boxes;
        click("BitBtn_Generat");
        // No answer is queued, and the single question is accepted, as the printed request shows.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, kQuestion);
        QCOMPARE(boxes.last().caption, QStringLiteral("提示"));
        QCOMPARE(boxes.last().icon, QMessageBox::Question);
        QCOMPARE(boxes.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        const Printed request{{"T05", "T01"}, "Li"};
        QCOMPARE(m_printed, QList<Printed>{request});
        // Any busy cursor shown while generating must be gone afterwards.
        QVERIFY(!QApplication::overrideCursor());

        click("BitBtn_Generat");
        QCOMPARE(m_printed, (QList<Printed>{request, request}));
        QCOMPARE(lists(), QStringLiteral("T03 T04 | T05 T01"));
        QCOMPARE(openNoteCount(), open);
    }

    void generatingAsksFirstAndNeedsChosenNotes()
    {
        searchLisNotes();
        MsgBox::Recorder boxes;
        click("BitBtn_Generat"); // nothing chosen: no question, no request
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(m_printed.isEmpty());

        // Fills the right list, then cancels the question, so the question appears but nothing
        // prints.
        click("Button4");
        boxes.queueAnswer(QMessageBox::Cancel);
        click("BitBtn_Generat");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, kQuestion);
        QVERIFY(m_printed.isEmpty());
    }

    void thePrintedAuthorIsTheIdAsStored()
    {
        // The login is typed as "LI" and still finds Li's notes. The printed author must be "Li",
        // as the users row stores it.
        openAs("LI");
        search("L1");
        click("Button4");
        MsgBox::Recorder boxes;
        click("BitBtn_Generat");
        QCOMPARE(m_printed.size(), 1);
        QCOMPARE(m_printed.first().author, QStringLiteral("Li"));
    }
};

QUARROW_TEST_MAIN(tst_TForm_WantPay)
#include "tst_TForm_WantPay.moc"
