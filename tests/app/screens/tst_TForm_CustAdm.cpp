/*
 * Checks the customer administration screen TForm_CustAdm. Which customers the current user sees
 * depends on the owner userID, and the modify and delete buttons follow whether the selected row
 * is his own. Writes are checked against the ID typed in the edit, not the selected row, and a new
 * customer is added for the current user. init seeds one customer owned by "admin", one by "li"
 * and one by "Li", with a user "Li". openAs sets the user, builds the form and calls
 * ShowAndRefresh, which lists the customers and fills the edits from the first row.
 */
#include "TestSupport.h"

#include "components/TDBGridAuto.h"
#include "db/DbConnection.h"
#include "screens/TForm_CustAdm.h"
#include "settings/TEnviron.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQueryModel>

using TestSupport::exec;
using TestSupport::scalar;

class tst_TForm_CustAdm : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    QPointer<TForm_CustAdm> m_form;

    void addCustomer(const QString &id, const QString &owner, const QString &name = QStringLiteral("客户"))
    {
        // Every other column is fixed; only Address is non-empty, so the edit-filling checks have
        // a known text.
        exec(*m_db,
             "insert into cust (CustID, CustName, userID, Address, phone, fax, email, postnumber, "
             "contactor, memo, WWW) values (:id, :name, :owner, '地址', '', '', '', '', '', '', '')",
             {{"id", id}, {"name", name}, {"owner", owner}});
    }

    void openAs(const QString &user)
    {
        TEnviron().SetUser(user);
        m_form = new TForm_CustAdm(*m_db);
        m_form->ShowAndRefresh();
    }

    QLineEdit *edit(const char *name) { return m_form->findChild<QLineEdit *>(name); }
    QPushButton *button(const char *name) { return m_form->findChild<QPushButton *>(name); }
    TDBGridAuto *grid() { return m_form->findChild<TDBGridAuto *>("DBGrid1"); }
    QString countText() { return m_form->findChild<QLabel *>("Label_Count")->text(); }

    // Making a row current refills the edits and re-evaluates which buttons are enabled.
    void selectRow(int row) { grid()->setCurrentIndex(grid()->model()->index(row, 0)); }

    void click(const char *name) { QTest::mouseClick(button(name), Qt::LeftButton); }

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
        addCustomer("A1", "admin", "甲");
        // B1's owner differs from the user "Li" only in letter case.
        addCustomer("B1", "li", "乙");
        addCustomer("L1", "Li", "丙");
    }

    void cleanup() { delete m_form; }

    void administratorSeesAllButChangesOnlyHisOwn()
    {
        openAs("admin");
        QCOMPARE(countText(), QStringLiteral("找到3条客户记录"));
        // The grid shows 3 columns, the first titled 客户ID.
        QCOMPARE(grid()->model()->columnCount(), 3);
        QCOMPARE(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("客户ID"));
        // the first customer is shown after a refresh
        QCOMPARE(edit("LabeledEdit_custID")->text(), QStringLiteral("A1"));
        QCOMPARE(edit("LabeledEdit_custName")->text(), QStringLiteral("甲"));
        QCOMPARE(edit("LabeledEdit_Address")->text(), QStringLiteral("地址"));
        QVERIFY(button("BitBtn_Modify")->isEnabled());
        QVERIFY(button("BitBtn_Del")->isEnabled());
        selectRow(1);
        QCOMPARE(edit("LabeledEdit_custID")->text(), QStringLiteral("B1"));
        QVERIFY(!button("BitBtn_Modify")->isEnabled());
        QVERIFY(!button("BitBtn_Del")->isEnabled());
        // BitBtn2 adds a customer and stays enabled whoever owns the selected row.
        QVERIFY(button("BitBtn2")->isEnabled());
    }

    void userDifferingOnlyInLetterCaseSeesButCannotChange()
    {
        openAs("Li");
        // "Li" sees B1 as well as L1, so the list matches owners ignoring case, but Modify stays
        // disabled on B1. Changes need the owner to match exactly.
        QCOMPARE(countText(), QStringLiteral("找到2条客户记录"));
        QCOMPARE(edit("LabeledEdit_custID")->text(), QStringLiteral("B1"));
        QVERIFY(!button("BitBtn_Modify")->isEnabled());
        selectRow(1);
        QCOMPARE(edit("LabeledEdit_custID")->text(), QStringLiteral("L1"));
        QVERIFY(button("BitBtn_Modify")->isEnabled());
    }

    void writesAreCheckedAgainstTheTypedId_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("modify") << false;
        QTest::newRow("delete") << true;
    }

    void writesAreCheckedAgainstTheTypedId()
    {
        QFETCH(bool, deleting);
        openAs("Li");
        selectRow(1);                              // L1, owned by Li: the buttons are enabled
        // The write targets the ID in the edit, A1, not the selected L1. So the enabled buttons
        // alone do not allow changing another user's customer.
        edit("LabeledEdit_custID")->setText("A1"); // owned by "admin"
        edit("LabeledEdit_custName")->setText("改了");
        MsgBox::Recorder boxes;
        click(deleting ? "BitBtn_Del" : "BitBtn_Modify");
        // The confirmation question comes first, then the error box. A1's name stays 甲.
        QCOMPARE(boxes.shown().size(), 2); // the question, then the refusal
        QCOMPARE(boxes.shown()[0].caption, QStringLiteral("提示"));
        QCOMPARE(boxes.shown()[0].icon, QMessageBox::Question);
        QCOMPARE(boxes.shown()[1].caption, QStringLiteral("有错误发生 :("));
        QCOMPARE(scalar(*m_db, "select CustName from cust where CustID = 'A1'").toString(),
                 QStringLiteral("甲"));
    }

    // The list holds the user's own customers: his ID is matched as an ID, never as a like pattern.
    void ownCustomersAreMatchedByIdNotByPattern_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("underscore") << "l_" << QStringList{"U1"};
        QTest::newRow("percent") << "w%" << QStringList{"W1"};
        QTest::newRow("owner stored with trailing blanks") << "wang" << QStringList{"W2", "W3"};
    }

    void ownCustomersAreMatchedByIdNotByPattern()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, listed);
        // The owners exist as users so each can log in as the current user.
        for (const char *id : {"l_", "w%", "wang"})
            exec(*m_db, "insert into users (userID, userPwd, admin, userName) values (:id, '', 0, '')",
                 {{"id", id}});
        addCustomer("U1", "l_");
        addCustomer("W1", "w%");
        // The owner is stored with trailing blanks, and W3's owner differs only in case; user
        // "wang" sees both.
        addCustomer("W2", "wang  ");
        addCustomer("W3", "WANG");
        openAs(user);
        QStringList shown;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            shown << grid()->model()->index(row, 0).data().toString();
        QCOMPARE(shown, listed);
        QCOMPARE(countText(), QStringLiteral("找到%1条客户记录").arg(listed.size()));
    }

    void modifyChangesTheOwnCustomerButNotItsOwner()
    {
        openAs("admin");
        // After the refresh the edits show A1, admin's own customer, so Modify is allowed.
        edit("LabeledEdit_custName")->setText("甲公司");
        edit("LabeledEdit_www")->setText("www.jia.cn");
        MsgBox::Recorder boxes;
        click("BitBtn_Modify");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("您要修改客户资料吗？"));
        QCOMPARE(scalar(*m_db, "select CustName from cust where CustID = 'A1'").toString(),
                 QStringLiteral("甲公司"));
        QCOMPARE(scalar(*m_db, "select WWW from cust where CustID = 'A1'").toString(),
                 QStringLiteral("www.jia.cn"));
        // Modify writes the edited fields but leaves userID as stored.
        QCOMPARE(scalar(*m_db, "select userID from cust where CustID = 'A1'").toString(),
                 QStringLiteral("admin"));
    }

    void addingBelongsToTheCurrentUser_data()
    {
        QTest::addColumn<QString>("typedId");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("rows");
        QTest::newRow("added") << "N1" << true << 1 << 4;
        // The ID is stored with its blanks; the later lookup by the untrimmed typedId finds it.
        QTest::newRow("blanks kept") << " N2 " << true << 1 << 4;
        QTest::newRow("cancelled") << "N3" << false << 1 << 3;
        // An ID that is blank after trimming is refused before any question is asked.
        QTest::newRow("blank id adds nothing and asks nothing") << "   " << true << 0 << 3;
        QTest::newRow("empty id") << "" << true << 0 << 3;
    }

    void addingBelongsToTheCurrentUser()
    {
        QFETCH(QString, typedId);
        QFETCH(bool, answer);
        QFETCH(int, questions);
        QFETCH(int, rows);
        openAs("Li");
        edit("LabeledEdit_custID")->setText(typedId);
        edit("LabeledEdit_custName")->setText("新客户");
        MsgBox::Recorder boxes;
        boxes.queueAnswer(answer ? QMessageBox::Ok : QMessageBox::Cancel);
        click("BitBtn2");
        QCOMPARE(boxes.shown().size(), questions);
        if (questions)
            QCOMPARE(boxes.last().text, QStringLiteral("您要新增一个客户吗？"));
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), rows);
        // The new row is owned by the current user, and his list grows from 2 to 3.
        if (rows == 4) {
            QCOMPARE(
                scalar(*m_db, "select userID from cust where CustID = :id", {{"id", typedId}}).toString(),
                QStringLiteral("Li"));
            QCOMPARE(countText(), QStringLiteral("找到3条客户记录"));
        }
    }

    void deletingTheLastCustomerLeavesItsTextsShown()
    {
        // Leaves only Li's L1, so deleting it empties his list.
        exec(*m_db, "delete from cust where CustID <> 'L1'");
        openAs("Li");
        QCOMPARE(countText(), QStringLiteral("找到1条客户记录"));
        MsgBox::Recorder boxes;
        click("BitBtn_Del");
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), 0);
        QCOMPARE(countText(), QStringLiteral("找到0条客户记录"));
        // With no row left, the edits keep the deleted customer's texts.
        QCOMPARE(edit("LabeledEdit_custID")->text(), QStringLiteral("L1"));
        QCOMPARE(edit("LabeledEdit_custName")->text(), QStringLiteral("丙"));
    }

    void showAndRefreshReadsTheListAgain()
    {
        openAs("admin");
        // Inserted behind the form's back; only the second ShowAndRefresh makes the count 4.
        addCustomer("C9", "admin");
        m_form->ShowAndRefresh();
        QCOMPARE(countText(), QStringLiteral("找到4条客户记录"));
    }
};

QUARROW_TEST_MAIN(tst_TForm_CustAdm)
#include "tst_TForm_CustAdm.moc"
