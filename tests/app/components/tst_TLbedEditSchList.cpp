/*
 * Exercises the search-as-you-type edit against a test database of customers. initTestCase fills
 * the customer table once for the whole run. Before each test, init rebuilds the edit, with the
 * same connection, statement, search field and user filter, above a plain line edit in a shown
 * host, so every test starts from an empty edit with focus. Tests type or click into the edit,
 * then read the drop-down list's model, the edit's text, recorded message boxes and the list's
 * visibility. listWindowPosition is checked on its own, from the edit's rectangle, the list height
 * and the screen height.
 */
#include "TestSupport.h"

#include "components/TDBGridAuto.h"
#include "components/TForm_SchList.h"
#include "components/TLbedEditSchList.h"
#include "db/DbConnection.h"
#include "ui/MsgBox.h"

#include <QSignalSpy>
#include <QSqlQueryModel>
#include <QVBoxLayout>

using TestSupport::exec;

class tst_TLbedEditSchList : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // Owns the edit and the second line edit as children, so resetting it in cleanup deletes what
    // both raw pointers below point to; they are stale until the next init sets them.
    std::unique_ptr<QWidget> m_host;
    TLbedEditSchList *m_edit = nullptr;
    // A second focusable widget, used only to pull focus away from the edit.
    QLineEdit *m_other = nullptr;

    TDBGridAuto *list() { return m_edit->listWindow()->DBGridAuto_List; }

    // Reads column 0 of every row in the list's model and sorts the result, so comparisons do not
    // depend on the order in which the statement returns rows.
    QStringList listedIds()
    {
        QStringList ids;
        for (int row = 0; row < list()->model()->rowCount(); ++row)
            ids.append(list()->model()->index(row, 0).data().toString());
        ids.sort();
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::clearDatabase(*m_db);
        // Six customers belong to user li: A01, A02 and A10 share the prefix A, and O'1 and P%1
        // give ids that hold a quote and a percent sign.
        for (const char *id : {"A01", "A02", "A10", "B01", "O'1", "P%1"})
            exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, '客户', 'li')",
                 {{"id", id}});
        // Belongs to another user, so it appears only when the user filter is blank.
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('A99', '别人的', 'wang')");
    }

    void init()
    {
        m_host = std::make_unique<QWidget>();
        m_edit = new TLbedEditSchList("LbedEditSchList_Cust", "客户编号：", m_host.get());
        m_other = new QLineEdit(m_host.get());
        auto *layout = new QVBoxLayout(m_host.get());
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        m_edit->ListWinWidth = 250;
        m_edit->ListWinHeight = 300;
        m_edit->ADOCn = m_db.get();
        m_edit->SchSQL = "select 客户ID,客户姓名 from VIEW_Cust_ListQuery";
        // The search text is matched against 客户ID, and rows are kept only where 用户ID equals li.
        m_edit->SchField = "客户ID";
        m_edit->SchFilterField = "用户ID";
        m_edit->SchFilterValue = "li";
        // The host must be shown and active for key clicks and focus changes to reach the edit.
        m_host->show();
        QApplication::setActiveWindow(m_host.get());
        m_edit->setFocus();
    }

    void cleanup() { m_host.reset(); }

    void typingNarrowsTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // Matching is by prefix and ignores letter case: A and a both list the three ids starting
        // with A, and A0 lists only two.
        QTest::newRow("A") << "A" << QStringList{"A01", "A02", "A10"};
        QTest::newRow("lower-case a") << "a" << QStringList{"A01", "A02", "A10"};
        QTest::newRow("A0") << "A0" << QStringList{"A01", "A02"};
        QTest::newRow("no match") << "Z" << QStringList{};
        // A % or _ typed by the user acts as an SQL wildcard, and a trailing wildcard is still
        // added: %1 lists every id containing 1, and _0 lists every id whose second character is
        // 0, which leaves out A10.
        QTest::newRow("the user's own wildcard %") << "%1" << QStringList{"A01", "A10", "B01", "O'1", "P%1"};
        QTest::newRow("the user's own wildcard _") << "_0" << QStringList{"A01", "A02", "B01"};
        // A quote is matched as itself, so O' finds only O'1, and text shaped like an always-true
        // condition finds nothing.
        QTest::newRow("a quote is only a character") << "O'" << QStringList{"O'1"};
        QTest::newRow("quote and more") << "' or '1'='1" << QStringList{};
    }

    void typingNarrowsTheList()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        // Records every message box shown while it lives, so the test can require that none
        // appeared.
        MsgBox::Recorder boxes;
        QTest::keyClicks(m_edit, typed);
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(m_edit->listWindow()->isVisible());
        QCOMPARE(listedIds(), listed);
        // The edit keeps the text exactly as typed, lower case included.
        QCOMPARE(m_edit->text(), typed);
    }

    void backspaceSearchesAgain()
    {
        QTest::keyClicks(m_edit, "A0");
        QTest::keyClick(m_edit, Qt::Key_Backspace);
        QCOMPARE(listedIds(), (QStringList{"A01", "A02", "A10"}));
        // Emptying the edit still searches, and an empty text lists all six of li's customers.
        QTest::keyClick(m_edit, Qt::Key_Backspace);
        QCOMPARE(listedIds().size(), 6); // every customer of the user
    }

    void emptyFilterValueListsEveryone()
    {
        // A filter value of only blanks drops the user filter, so A99 from the other user appears.
        m_edit->SchFilterValue = "  ";
        QTest::keyClicks(m_edit, "A");
        QCOMPARE(listedIds(), (QStringList{"A01", "A02", "A10", "A99"}));
    }

    void enterAndEscapeHideTheListAndKeepTheText_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void enterAndEscapeHideTheListAndKeepTheText()
    {
        QFETCH(int, key);
        QTest::keyClicks(m_edit, "A1");
        QVERIFY(m_edit->listWindow()->isVisible());
        QTest::keyClick(m_edit, Qt::Key(key));
        QVERIFY(!m_edit->listWindow()->isVisible());
        QCOMPARE(m_edit->text(), QStringLiteral("A1"));
    }

    void arrowsChooseARowAndEnterPicksIt_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("pickedRow");
        // With no current row, the first Down selects row 0, so two Downs land on row 1; the list
        // for A has three rows, so extra Downs stay on row 2.
        QTest::newRow("down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 1;
        QTest::newRow("down stops at the last row")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 2;
        // Up with no current row starts from the last row, while Down then Up goes from row 0 and
        // stays there.
        QTest::newRow("up starts from the last row") << QList<int>{Qt::Key_Up} << 2;
        QTest::newRow("up stops at the first row") << QList<int>{Qt::Key_Down, Qt::Key_Up} << 0;
    }

    void arrowsChooseARowAndEnterPicksIt()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, pickedRow);
        QTest::keyClicks(m_edit, "A");
        for (int key : keys)
            QTest::keyClick(m_edit, Qt::Key(key));
        // Read before Enter, because the edit's text must end up equal to the chosen row's column
        // 0.
        const QString chosen = list()->model()->index(pickedRow, 0).data().toString();
        QCOMPARE(list()->currentIndex().row(), pickedRow);
        QTest::keyClick(m_edit, Qt::Key_Return);
        QCOMPARE(m_edit->text(), chosen);
        QVERIFY(!m_edit->listWindow()->isVisible());
        QVERIFY(m_edit->hasFocus());
    }

    void doubleClickPicksWithoutSearchingAgain()
    {
        QTest::keyClicks(m_edit, "A0");
        // In the list for A0, row 1 is A02.
        list()->setCurrentIndex(list()->model()->index(1, 0));
        const QString picked = list()->model()->index(1, 0).data().toString();
        QSignalSpy changed(m_edit, &QLineEdit::textChanged);
        // Emits the grid's signal directly instead of clicking, so the picked index is exact.
        Q_EMIT list()->doubleClicked(list()->currentIndex());
        QCOMPARE(m_edit->text(), picked);
        // The pick sets the text exactly once.
        QCOMPARE(changed.size(), 1);
        QVERIFY(!m_edit->listWindow()->isVisible());
        QCOMPARE(listedIds(), (QStringList{"A01", "A02"})); // the list was not searched again
    }

    void doubleClickOnAnEmptyListEmptiesTheText()
    {
        QTest::keyClicks(m_edit, "Z");
        // An invalid index, as from an empty list, leaves the edit with an empty string.
        Q_EMIT list()->doubleClicked(QModelIndex());
        QCOMPARE(m_edit->text(), QString());
    }

    void missingConfigurationIsTold_data()
    {
        QTest::addColumn<bool>("withConnection");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // Without a connection, the connection message is shown even though SQL and field are
        // given; a blank statement or an empty field gives the other message.
        QTest::newRow("no connection") << false << "select 1"
                                       << "x"
                                       << "Please Assign AdoCN.";
        QTest::newRow("no statement") << true << "  "
                                      << "客户ID"
                                      << "Please Assign SQL and SchField!";
        QTest::newRow("no field") << true << "select * from cust"
                                  << ""
                                  << "Please Assign SQL and SchField!";
    }

    void missingConfigurationIsTold()
    {
        QFETCH(bool, withConnection);
        QFETCH(QString, sql);
        QFETCH(QString, field);
        QFETCH(QString, message);
        if (!withConnection)
            m_edit->ADOCn = nullptr;
        m_edit->SchSQL = sql;
        m_edit->SchField = field;
        MsgBox::Recorder boxes;
        QTest::keyClicks(m_edit, "AB");
        QCOMPARE(boxes.shown().size(), 2); // on every keystroke
        QCOMPARE(boxes.last().text, message);
    }

    void leavingTheEditHidesTheList()
    {
        QTest::keyClicks(m_edit, "A");
        // Makes the list window active and focuses the grid, as a user clicking into the list
        // would.
        QApplication::setActiveWindow(m_edit->listWindow());
        list()->setFocus();
        QCoreApplication::processEvents(); // the edit looks where the focus went once the change is done
        QVERIFY(m_edit->listWindow()->isVisible()); // working in the list keeps it

        QApplication::setActiveWindow(m_host.get());
        m_edit->setFocus();
        m_other->setFocus();
        // Polls, because the list may hide only after the focus change has been processed.
        QTRY_VERIFY(!m_edit->listWindow()->isVisible());
    }

    void listWindowSitsBesideTheEdit_data()
    {
        QTest::addColumn<QRect>("edit");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QPoint>("position");
        // The list goes at x = 100 + 120 + 2 = 222, beside the edit's right edge, and at the
        // edit's top when it fits below: 200 + 300 ≤ 800.
        QTest::newRow("room below") << QRect(100, 200, 120, 20) << 800 << QPoint(222, 200);
        // 500 + 300 = 800 still counts as fitting.
        QTest::newRow("just fits") << QRect(100, 500, 120, 20) << 800 << QPoint(222, 500);
        // 600 + 300 = 900 exceeds 800, so the list's bottom lines up with the edit's bottom: 620 −
        // 300 = 320.
        QTest::newRow("near the bottom opens upwards")
            << QRect(100, 600, 120, 20) << 800 << QPoint(222, 320);
    }

    void listWindowSitsBesideTheEdit()
    {
        QFETCH(QRect, edit);
        QFETCH(int, screenHeight);
        QFETCH(QPoint, position);
        QCOMPARE(TLbedEditSchList::listWindowPosition(edit, 300, screenHeight), position);
    }
};

QUARROW_TEST_MAIN(tst_TLbedEditSchList)
#include "tst_TLbedEditSchList.moc"
