/*
 * Tests a line edit whose side button opens a query builder, TForm_LbedQry. In the builder the
 * user picks an attribute, a comparison and a value, adds them as condition rows, searches, sorts
 * the result grid by clicking its titles and double-clicks a row to return its key into the edit.
 * initTestCase fills SendNoteHeads, read through VIEW_SendNoteHead_SuperQuery, and SendNoteItems
 * once; only the sorting test changes a row, and it restores it. init builds a host holding the
 * edit and a second line edit, sets up the edit's query and resets the static sort direction. Some
 * tests drive a standalone window through openWindow, others go through the edit with
 * openFromEdit, where the window is modal.
 */
#include "TestSupport.h"

#include "components/TDBGridAuto.h"
#include "components/TForm_LbedQry.h"
#include "components/TLbedEditQry.h"
#include "db/DbConnection.h"
#include "ui/MsgBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using TestSupport::exec;

using Conditions = QList<QStringList>; // attribute, comparison, value

class tst_TLbedEditQry : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    std::unique_ptr<QWidget> m_host;
    TLbedEditQry *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
    std::unique_ptr<TForm_LbedQry> m_window; // a window on its own, without the edit

    // The window as the edit sets it up, shown without blocking.
    void openWindow(const QString &table, const QString &key)
    {
        // Each call replaces any earlier standalone window. Making it the active window lets key
        // clicks and focus changes reach it.
        m_window = std::make_unique<TForm_LbedQry>();
        m_window->setConnection(*m_db);
        m_window->TableName = table;
        m_window->KeyField = key;
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
    }

    static void dropDownAttributes(TForm_LbedQry &window)
    {
        // Showing the attribute popup is what starts the probe of the table's columns. Hiding it
        // straight away leaves the list filled without blocking the test.
        window.ComboBox_ShuXing->showPopup();
        window.ComboBox_ShuXing->hidePopup();
    }

    // Picks and types as the user does, then presses "添加".
    static void addConditions(TForm_LbedQry &window, const Conditions &conditions)
    {
        dropDownAttributes(window);
        for (const QStringList &condition : conditions) {
            // findText gives -1 for an empty or unknown name, which leaves no attribute selected;
            // the "no attribute" case relies on this.
            window.ComboBox_ShuXing->setCurrentIndex(window.ComboBox_ShuXing->findText(condition[0]));
            window.ComboBox_Compare->setCurrentIndex(window.ComboBox_Compare->findText(condition[1]));
            window.Edit_Value->setText(condition[2]);
            QTest::mouseClick(window.BitBtn_Add, Qt::LeftButton);
        }
    }

    static QStringList shownColumn(const TDBGridAuto &grid, const QString &field)
    {
        // The column is found by name in the query's record, but the values are read through
        // grid.model(). They therefore come in the order shown, which title clicks change without
        // querying again.
        const int column = grid.queryModel()->record().indexOf(field);
        QStringList values;
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            values.append(grid.model()->index(row, column).data().toString());
        return values;
    }

    static QStringList foundKeys(const TForm_LbedQry &window)
    {
        QStringList keys = shownColumn(*window.DBGrid_Sch, window.KeyField);
        // Sorting the keys makes the comparison independent of row order and of the current sort
        // direction.
        keys.sort();
        return keys;
    }

    static QStringList conditionValues(const TForm_LbedQry &window)
    {
        QStringList values;
        for (int row = 0; row < window.ListView_SchVar->topLevelItemCount(); ++row)
            values.append(window.ListView_SchVar->topLevelItem(row)->text(2));
        return values;
    }

    // A real double click: the press of its first click makes the row the view's pressed one.
    static void doubleClick(QAbstractItemView &view, const QPoint &at)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    }

    static void clickTitle(TDBGridAuto &grid, const QString &field)
    {
        QHeaderView *titles = grid.horizontalHeader();
        const int column = grid.queryModel()->record().indexOf(field);
        // Clicks the middle of the column's header section. If the section starts at 200 in the
        // viewport and is 100 wide, the click lands at x 250.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          {titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                           titles->height() / 2});
    }

    // Clicks the edit's button; `inWindow` acts in the query builder while it is shown modally and
    // should end by closing it. Closes it anyway, so that a failure cannot leave the test waiting.
    void openFromEdit(const std::function<void(TForm_LbedQry &)> &inWindow)
    {
        TForm_LbedQry *window = m_edit->queryWindow();
        // The zero timer fires only once the modal loop started by the button click is processing
        // events. With the window as context, the timer is dropped if the window is deleted first.
        QTimer::singleShot(0, window, [window, inWindow] {
            inWindow(*window);
            if (window->isVisible())
                window->reject();
        });
        // This click returns only after the modal window has closed.
        QTest::mouseClick(m_edit->queryButton(), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::clearDatabase(*m_db);
        // Each row gives the note number, memo, date and paid flag. The memos vary in case and in
        // where the "A" falls. The dates sit on both sides of midnight and 08:00 on 1 March, and
        // one memo holds a quote and a percent sign.
        const QList<QStringList> notes = {
            {"N1", "A", "2024-02-29 23:00:00", "0"},
            {"N2", "Ab", "2024-03-01 00:00:00", "0"},
            {"N3", "a", "2024-03-01 08:00:00", "0"},
            {"N4", "BA", "2024-11-05 09:00:00", "1"},
            {"N5", "50%' or '1'='1", "2023-12-31 12:00:00", "0"},
            {"N6", "50 percent", "2024-01-15 10:00:00", "0"},
        };
        for (const QStringList &note : notes)
            exec(*m_db,
                 "insert into SendNoteHeads (送货单号, 说明, 日期, 货款已收, 用户ID)"
                 " values (:no, :memo, :day, :closed, 'li')",
                 {{"no", note[0]}, {"memo", note[1]}, {"day", note[2]}, {"closed", note[3].toInt()}});
        // Each row gives the ID, count and weight, all for note N1. The counts sit on both sides
        // of 100 and 200 and include 1000. The weights include both 2.5 and 2.25 and both 10 and
        // 100.
        const QList<QVariantList> items = {{1, 99, 0.5},   {2, 100, 2.5}, {3, 150, 10.0},
                                           {4, 199, 2.25}, {5, 200, 3.0}, {6, 1000, 100.0}};
        for (const QVariantList &item : items)
            exec(*m_db,
                 "insert into SendNoteItems (id, 送货单号, 数量, 重量) values (:id, 'N1', :count, :weight)",
                 {{"id", item[0]}, {"count", item[1]}, {"weight", item[2]}});
    }

    void init()
    {
        // Title clicks flip this static flag, so without the reset the direction would carry over
        // into the next test.
        TForm_LbedQry::SortDescending = true;
        m_host = std::make_unique<QWidget>();
        m_host->resize(600, 400);
        m_edit = new TLbedEditQry("LbedEditQry_SendNote", "送货单号：", m_host.get());
        m_other = new QLineEdit(m_host.get());
        auto *layout = new QVBoxLayout(m_host.get());
        layout->addWidget(m_edit);
        layout->addWidget(m_other);
        // The edit needs a connection, a key column and a table before its button will open the
        // window; incompleteConfigurationIsTold leaves out each one in turn.
        m_edit->ADOCn = m_db.get();
        m_edit->SchField = "送货单号";
        m_edit->SchTable = "VIEW_SendNoteHead_SuperQuery";
        m_host->show();
        QApplication::setActiveWindow(m_host.get());
        m_edit->setFocus();
    }

    void cleanup()
    {
        m_window.reset();
        m_host.reset();
        // Checks that no test, including a failing search, leaves an override cursor set.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void buttonShowsBesideTheEditWhileItHasTheFocus()
    {
        QToolButton *button = m_edit->queryButton();
        QVERIFY(button->isVisible());
        QCOMPARE(button->parentWidget(), m_host.get());
        // The button lives in the host, right against the edit's right edge, at 23 by 22. NoFocus
        // keeps a click on it from taking focus away from the edit, which would hide it.
        QCOMPARE(button->geometry(), QRect(m_edit->x() + m_edit->width(), m_edit->y(), 23, 22));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);

        // The button is shown only while the edit has the focus.
        m_other->setFocus();
        QVERIFY(!button->isVisible());
        m_edit->setFocus();
        QVERIFY(button->isVisible());
    }

    void incompleteConfigurationIsTold_data()
    {
        QTest::addColumn<bool>("withConnection");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        // Each row leaves out one of the three settings.
        QTest::newRow("no connection") << false << "VIEW_SendNoteHead_SuperQuery"
                                       << "送货单号";
        QTest::newRow("no table") << true << ""
                                  << "送货单号";
        QTest::newRow("no key column") << true << "VIEW_SendNoteHead_SuperQuery"
                                       << "";
    }

    void incompleteConfigurationIsTold()
    {
        QFETCH(bool, withConnection);
        QFETCH(QString, table);
        QFETCH(QString, key);
        if (!withConnection)
            m_edit->ADOCn = nullptr;
        m_edit->SchTable = table;
        m_edit->SchField = key;
        MsgBox::Recorder boxes;
        bool opened = false;
        // runs only if the window opens by mistake
        QTimer::singleShot(0, m_edit->queryWindow(), [&] {
            opened = m_edit->queryWindow()->isVisible();
            // Rejecting closes the window if it did open, so the test cannot hang in its modal
            // loop.
            m_edit->queryWindow()->reject();
        });
        QTest::mouseClick(m_edit->queryButton(), Qt::LeftButton);
        // Lets the queued check run before "opened" is read.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("查询参数设置不完整！"));
        QCOMPARE(boxes.last().caption, QStringLiteral("错误"));
        QCOMPARE(boxes.last().icon, QMessageBox::Warning);
        // After the warning the focus is back on the edit.
        QCOMPARE(m_host->focusWidget(), m_edit);
    }

    void attributesAreProbedOnceAndAgainAfterAFailure()
    {
        // A key column the view lacks makes the attribute probe fail.
        openWindow("VIEW_SendNoteHead_SuperQuery", "no_such_key");
        MsgBox::Recorder boxes;
        dropDownAttributes(*m_window);
        // The failure shows one box under the application's title and leaves the list empty, so
        // the next drop-down probes again.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().caption, Application::Title());
        QCOMPARE(m_window->ComboBox_ShuXing->count(), 0);

        m_window->KeyField = "送货单号";
        dropDownAttributes(*m_window);
        QCOMPARE(boxes.shown().size(), 1);
        QStringList attributes;
        for (int i = 0; i < m_window->ComboBox_ShuXing->count(); ++i)
            attributes.append(m_window->ComboBox_ShuXing->itemText(i));
        QCOMPARE(attributes.size(), 12); // the view's columns in their order
        QCOMPARE(attributes.mid(0, 4), (QStringList{"送货单号", "客户编号", "客户姓名", "日期"}));
        QCOMPARE(m_window->ComboBox_ShuXing->currentText(), QString()); // nothing picked yet
        QVERIFY(m_window->DBGrid_Sch->isOpen());                        // the titles, no rows
        QCOMPARE(m_window->DBGrid_Sch->rowCount(), 0);
        QCOMPARE(m_window->DBGrid_Sch->model()->columnCount(), 12);

        m_window->KeyField = "no_such_key"; // a filled list is not probed again
        dropDownAttributes(*m_window);
        QCOMPARE(boxes.shown().size(), 1);
    }

    void searchFindsRowsByConditions_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<Conditions>("conditions");
        QTest::addColumn<QStringList>("found");
        const QString notes = "VIEW_SendNoteHead_SuperQuery";
        const QString items = "SendNoteItems";

        // Compared as text, 1000 lies between "100" and "200" and 99 above "100".
        QTest::newRow("whole numbers between two bounds")
            << items << "id" << Conditions{{"数量", "大于", "100"}, {"数量", "小于", "200"}}
            << QStringList{"3", "4"};
        // The spaces around the value are dropped before it is compared as a number. "At least"
        // keeps 2.5 itself, giving IDs 2 (2.5), 3 (10), 5 (3) and 6 (100).
        QTest::newRow("decimals") << items << "id" << Conditions{{"重量", "大于等于", " 2.5 "}}
                                  << QStringList{"2", "3", "5", "6"};
        // The match ignores case, so "a" matches "A%" too. "BA" does not match, because the
        // wildcard is only at the end.
        QTest::newRow("like with the user's wildcard")
            << notes << "送货单号" << Conditions{{"说明", "类似于", "A%"}} << QStringList{"N1", "N2", "N3"};
        // Without a wildcard, "like" acts as equality and still ignores case: "A" and "a" match,
        // "Ab" does not.
        QTest::newRow("like without wildcard is equality")
            << notes << "送货单号" << Conditions{{"说明", "类似于", "A"}} << QStringList{"N1", "N3"};
        // The short date means midnight of 1 March. "Greater than" therefore drops N2 at exactly
        // 00:00 and keeps N3 at 08:00 and N4.
        QTest::newRow("after a date typed short")
            << notes << "送货单号" << Conditions{{"日期", "大于", "2024-3-1"}} << QStringList{"N3", "N4"};
        // "At most" keeps N2 at midnight but drops N3 at 08:00, so the date alone does not stand
        // for the whole day.
        QTest::newRow("up to a date")
            << notes << "送货单号" << Conditions{{"日期", "小于等于", "2024-03-01"}}
            << QStringList{"N1", "N2", "N5", "N6"};
        // "Less than" a date with a time drops N3, which falls exactly at 08:00.
        QTest::newRow("date and time")
            << notes << "送货单号" << Conditions{{"日期", "小于", "2024/3/1 8:00"}}
            << QStringList{"N1", "N2", "N5", "N6"};
        // "Like" on a date matches the date's text, so only the March rows match; N1 on 29
        // February does not.
        QTest::newRow("like on a date")
            << notes << "送货单号" << Conditions{{"日期", "类似于", "2024-03%"}} << QStringList{"N2", "N3"};
        // "Like" on the numeric paid flag matches its text, and only N4 has 1.
        QTest::newRow("like on a number")
            << notes << "送货单号" << Conditions{{"货款已收", "类似于", "1"}} << QStringList{"N4"};
        // The quote stays part of the value and does not end it, so only N5 matches and N6 does
        // not.
        QTest::newRow("quote and % are the user's text")
            << notes << "送货单号" << Conditions{{"说明", "类似于", "50%' or '1'='1"}} << QStringList{"N5"};
        // Both conditions must hold. N1, N2 and N3 match the memo, but only N3 falls after
        // midnight of 1 March.
        QTest::newRow("conditions joined with and")
            << notes << "送货单号" << Conditions{{"说明", "类似于", "A%"}, {"日期", "大于", "2024-03-01"}}
            << QStringList{"N3"};
    }

    void searchFindsRowsByConditions()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(Conditions, conditions);
        QFETCH(QStringList, found);
        openWindow(table, key);
        MsgBox::Recorder boxes;
        addConditions(*m_window, conditions);
        // Each press of the add button must add exactly one row.
        QCOMPARE(m_window->ListView_SchVar->topLevelItemCount(), conditions.size());
        QTest::mouseClick(m_window->SpeedButton_Sch, Qt::LeftButton);
        // On failure, the text of the first message shown is reported.
        QVERIFY2(boxes.shown().isEmpty(), qPrintable(boxes.shown().value(0).text));
        QCOMPARE(foundKeys(*m_window), found);
    }

    void refusedConditionKeepsTheWindowAndItsResult_data()
    {
        QTest::addColumn<QStringList>("condition");
        QTest::addColumn<bool>("typed"); // false: the row cannot come from the inputs
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number")
            << QStringList{"货款已收", "大于", "abc"} << true << "属性“货款已收”的值“abc”不是数字。";
        QTest::newRow("no attribute") << QStringList{"", "大于", "1"} << true << "查询条件缺少属性。";
        // A name that is not among the probed columns. The combo box cannot produce it, so the row
        // is put straight into the list.
        QTest::newRow("not a column")
            << QStringList{"1=1 or 说明", "大于", "1"} << false << "“1=1 or 说明”不是可查询的属性。";
    }

    void refusedConditionKeepsTheWindowAndItsResult()
    {
        QFETCH(QStringList, condition);
        QFETCH(bool, typed);
        QFETCH(QString, message);
        openWindow("VIEW_SendNoteHead_SuperQuery", "送货单号");
        addConditions(*m_window, {{"说明", "类似于", "A"}});
        // A first search that succeeds, so the test can check that a refused search leaves this
        // result in place.
        QTest::mouseClick(m_window->SpeedButton_Sch, Qt::LeftButton);
        QCOMPARE(foundKeys(*m_window), (QStringList{"N1", "N3"}));
        if (typed)
            addConditions(*m_window, {condition});
        else
            new QTreeWidgetItem(m_window->ListView_SchVar, condition);

        MsgBox::Recorder boxes;
        QTest::mouseClick(m_window->SpeedButton_Sch, Qt::LeftButton);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(boxes.last().caption, Application::Title());
        QVERIFY(m_window->isVisible());
        // The refused condition stays in the list next to the first one.
        QCOMPARE(m_window->ListView_SchVar->topLevelItemCount(), 2);
        QCOMPARE(foundKeys(*m_window), (QStringList{"N1", "N3"}));
    }

    void enterAddsAndBlankValuesAreNotAdded()
    {
        openWindow("VIEW_SendNoteHead_SuperQuery", "送货单号");
        dropDownAttributes(*m_window);
        m_window->ComboBox_ShuXing->setCurrentIndex(m_window->ComboBox_ShuXing->findText("说明"));
        // Index 1 of the comparison box is "greater than", as the check on the added row below
        // shows.
        m_window->ComboBox_Compare->setCurrentIndex(1);
        m_window->Edit_Value->setFocus();
        // A value of spaces only is not added.
        QTest::keyClicks(m_window->Edit_Value, "  ");
        QTest::keyClick(m_window->Edit_Value, Qt::Key_Return);
        QCOMPARE(m_window->ListView_SchVar->topLevelItemCount(), 0);

        // The typing goes after the two spaces already in the box, giving "  x ". The row keeps
        // this untrimmed value.
        QTest::keyClicks(m_window->Edit_Value, "x ");
        QTest::keyClick(m_window->Edit_Value, Qt::Key_Return);
        QCOMPARE(m_window->ListView_SchVar->topLevelItemCount(), 1);
        const QTreeWidgetItem *row = m_window->ListView_SchVar->topLevelItem(0);
        QCOMPARE((QStringList{row->text(0), row->text(1), row->text(2)}),
                 (QStringList{"说明", "大于", "  x "}));
        QCOMPARE(m_window->Edit_Value->text(), QStringLiteral("  x ")); // the inputs keep their contents
        QVERIFY(m_window->isVisible());
    }

    void deleteKeyAndDoubleClickRemoveTheSelectedCondition()
    {
        openWindow("VIEW_SendNoteHead_SuperQuery", "送货单号");
        addConditions(*m_window,
                      {{"说明", "类似于", "1"}, {"说明", "类似于", "2"}, {"说明", "类似于", "3"}});
        QTreeWidget *list = m_window->ListView_SchVar;
        list->setFocus();
        list->clearSelection();
        // Delete with no row selected removes nothing.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(conditionValues(*m_window), (QStringList{"1", "2", "3"})); // nothing selected

        // Setting the current item selects the middle row for Delete.
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(conditionValues(*m_window), (QStringList{"1", "3"}));

        // With "2" removed, row 1 is now the row holding "3".
        const QRect last = list->visualItemRect(list->topLevelItem(1));
        doubleClick(*list, last.center());
        QCOMPARE(conditionValues(*m_window), (QStringList{"1"}));
    }

    void titleClicksSortTheFetchedRowsEachTheOtherWay()
    {
        openWindow("SendNoteItems", "id");
        addConditions(*m_window, {{"数量", "大于", "0"}});
        QTest::mouseClick(m_window->SpeedButton_Sch, Qt::LeftButton);
        TDBGridAuto &grid = *m_window->DBGrid_Sch;
        // Changes a row after the search. Sorting must not query again, so the grid still shows
        // 1000.
        exec(*m_db, "update SendNoteItems set 数量 = 5 where id = 6"); // not queried again by sorting

        // SortDescending was true after init, so the first click sorts descending, as numbers with
        // 1000 first, and flips the flag to false. The next click sorts ascending and flips it
        // back.
        clickTitle(grid, "数量");
        QCOMPARE(shownColumn(grid, "数量"), (QStringList{"1000", "200", "199", "150", "100", "99"}));
        QCOMPARE(TForm_LbedQry::SortDescending, false);
        clickTitle(grid, "重量");
        QCOMPARE(shownColumn(grid, "重量"), (QStringList{"0.5", "2.25", "2.5", "3", "10", "100"}));
        QCOMPARE(TForm_LbedQry::SortDescending, true);

        // a new search shows its rows in the statement's order again
        exec(*m_db, "update SendNoteItems set 数量 = 1000 where id = 6");
        QTest::mouseClick(m_window->SpeedButton_Sch, Qt::LeftButton);
        QCOMPARE(shownColumn(grid, "id"), (QStringList{"1", "2", "3", "4", "5", "6"}));
    }

    void doubleClickWithoutRowsKeepsTheWindowOpen()
    {
        openWindow("VIEW_SendNoteHead_SuperQuery", "送货单号");
        dropDownAttributes(*m_window); // the probe's result: titles, no rows
        // A point inside the empty viewport, where no row lies.
        doubleClick(*m_window->DBGrid_Sch, QPoint(20, 10));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->ResultKey, QString());
    }

    void pickedRowReturnsItsKeyIntoTheEdit()
    {
        // Counts textChanged signals; writing the key must emit exactly one.
        QSignalSpy changed(m_edit, &QLineEdit::textChanged);
        QPoint windowCentre;
        openFromEdit([&](TForm_LbedQry &window) {
            windowCentre = window.frameGeometry().center();
            addConditions(window, {{"说明", "类似于", "%"}});
            QTest::mouseClick(window.SpeedButton_Sch, Qt::LeftButton);
            clickTitle(*window.DBGrid_Sch, "送货单号"); // descending: N6 on top
            const QModelIndex top = window.DBGrid_Sch->model()->index(0, 0);
            // A double-click on the top row closes the window and returns that row's key.
            doubleClick(*window.DBGrid_Sch, window.DBGrid_Sch->visualRect(top).center());
        });
        QVERIFY(!m_edit->queryWindow()->isVisible());
        QCOMPARE(m_edit->text(), QStringLiteral("N6"));
        QCOMPARE(changed.size(), 1);
        // The focus goes back to the edit once the window closes.
        QCOMPARE(m_host->focusWidget(), m_edit);
        // centred over the edit's window, give or take the frame that the window gains when first shown
        QVERIFY((windowCentre - m_host->frameGeometry().center()).manhattanLength() <= 8);
    }

    void windowKeepsItsStateBetweenOpenings()
    {
        // Text that must survive when the window closes without a pick.
        m_edit->setText("N1");
        openFromEdit([&](TForm_LbedQry &window) {
            addConditions(window, {{"说明", "类似于", "A"}});
            QTest::mouseClick(window.SpeedButton_Sch, Qt::LeftButton);
            window.reject(); // the close box
        });
        QCOMPARE(m_edit->text(), QStringLiteral("N1"));
        // A leftover ResultKey, to show that reopening the window clears it.
        m_edit->queryWindow()->ResultKey = "left over";

        QString resultKey = "not emptied";
        QStringList values;
        QStringList found;
        // This opening only reads the window's state; openFromEdit then rejects the window.
        openFromEdit([&](TForm_LbedQry &window) {
            resultKey = window.ResultKey;
            values = conditionValues(window);
            found = foundKeys(window);
        });
        QCOMPARE(resultKey, QString());
        // The same window object is reused, so its condition rows and found rows remain from the
        // first opening.
        QCOMPARE(values, QStringList{"A"});
        QCOMPARE(found, (QStringList{"N1", "N3"}));
        QCOMPARE(m_edit->text(), QStringLiteral("N1"));
    }
};

QUARROW_TEST_MAIN(tst_TLbedEditQry)
#include "tst_TLbedEditQry.moc"
