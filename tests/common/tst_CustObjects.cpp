/*
 * Tests TObj_Cust and TObj_FactoryInfo against a database that init empties before each test. fill
 * gives every text field a recognisable value, and fields collects them in a fixed order so whole
 * records can be compared. Errors are caught by a MsgBox::Recorder, so a test can count the boxes
 * a failed call shows. Ownership and ID matching rest on the database's comparison, which ignores
 * letter case and trailing blanks.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "objects/TObj_Cust.h"
#include "objects/TObj_FactoryInfo.h"
#include "ui/MsgBox.h"

using TestSupport::exec;
using TestSupport::scalar;

class tst_CustObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    // The suffix makes each call's values differ from the last, so a field that was not written
    // back stays visible.
    static void fill(TObj_Cust &cust, const QString &id, const QString &owner, const QString &suffix = {})
    {
        cust.ObjID = id;
        cust.CustName = "客户" + suffix;
        cust.userID = owner;
        cust.Address = "地址" + suffix;
        cust.Phone = "电话" + suffix;
        cust.Fax = "传真" + suffix;
        cust.EMail = "a@b.c" + suffix;
        cust.PostNumber = "100000" + suffix;
        cust.Contactor = "联系人" + suffix;
        cust.Memo = "备注" + suffix;
        cust.WWW = "www" + suffix;
    }

    // The ID is left out, so records read under a differently written key still compare equal.
    static QStringList fields(const TObj_Cust &c)
    {
        return {c.CustName, c.userID,     c.Address,   c.Phone, c.Fax,
                c.EMail,    c.PostNumber, c.Contactor, c.Memo,  c.WWW};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init() { TestSupport::clearDatabase(*m_db); }

    void customerRoundTrip()
    {
        TObj_Cust added(*m_db);
        added.ActingUser = "li";
        fill(added, "C1", "li");
        QVERIFY(added.AddNew());

        TObj_Cust read(*m_db);
        // Lower case with trailing blanks still finds "C1".
        read.ObjID = "c1  "; // the ID as the database compares it
        QVERIFY(read.Open());
        QCOMPARE(read.ObjID, QStringLiteral("c1  ")); // the key is not rewritten
        QCOMPARE(fields(read), fields(added));
    }

    void openOfAnUnknownIdEmptiesEveryField()
    {
        // Nothing was added: Open of an unknown ID still succeeds but clears every field and keeps
        // the ID.
        TObj_Cust cust(*m_db);
        fill(cust, "nobody", "li");
        QVERIFY(cust.Open());
        for (const QString &field : fields(cust))
            QCOMPARE(field, QString());
        QCOMPARE(cust.ObjID, QStringLiteral("nobody"));
    }

    void modifyNeverChangesTheOwner()
    {
        TObj_Cust cust(*m_db);
        cust.ActingUser = "li";
        fill(cust, "C1", "li");
        QVERIFY(cust.AddNew());
        // Tries to hand the record to wang while changing the other fields; only the other fields
        // change.
        fill(cust, "C1", "wang", "2");
        QVERIFY(cust.Modify());
        QVERIFY(cust.Open());
        QCOMPARE(cust.userID, QStringLiteral("li"));
        QCOMPARE(cust.CustName, QStringLiteral("客户2"));
        QCOMPARE(cust.WWW, QStringLiteral("www2"));
    }

    void emptyFieldsAreStoredAsEmptyText()
    {
        TObj_Cust cust(*m_db);
        cust.ActingUser = "li";
        cust.ObjID = "C1";
        // Only the ID is set, so every other field is empty.
        QVERIFY(cust.AddNew()); // an empty owner becomes the acting user
        QCOMPARE(scalar(*m_db, "select userID from cust").toString(), QStringLiteral("li"));
        QCOMPARE(scalar(*m_db, "select count(*) from cust where CustName = '' and memo = '' and WWW = ''")
                     .toInt(),
                 1);
    }

    void duplicateIdFailsWithTheDatabaseError_data()
    {
        QTest::addColumn<QString>("id");
        // Both rows differ from "C1" only in ways the database ignores, so the insert collides.
        QTest::newRow("letter case") << "c1";
        QTest::newRow("trailing blanks") << "C1  ";
    }

    void duplicateIdFailsWithTheDatabaseError()
    {
        QFETCH(QString, id);
        MsgBox::Recorder boxes;
        TObj_Cust cust(*m_db);
        cust.ActingUser = "li";
        fill(cust, "C1", "li");
        QVERIFY(cust.AddNew());
        fill(cust, id, "li", "x");
        // A refused insert shows one box with the error prefix and leaves the first row as it was.
        QVERIFY(!cust.AddNew());
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.last().text.startsWith(QStringLiteral("操作发生错误，错误内容为：")));
        QCOMPARE(scalar(*m_db, "select CustName from cust").toString(), QStringLiteral("客户"));
    }

    void unknownIdsChangeNothing()
    {
        MsgBox::Recorder boxes;
        TObj_Cust cust(*m_db);
        cust.ActingUser = "li";
        fill(cust, "ghost", "li");
        // Both report success for a missing ID and show no box.
        QVERIFY(cust.Modify());
        QVERIFY(cust.Delete());
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), 0);
    }

    // The owner test is made by the database, which compares IDs without regard to case and trailing blanks.
    void actingUserMayWriteOnlyHisOwnCustomers_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("owner") << "li"
                               << "C1" << true;
        QTest::newRow("owner, ID as the database compares it") << "li"
                                                               << "c1 " << true;
        QTest::newRow("owner in other letter case") << "LI"
                                                    << "C1" << true;
        QTest::newRow("owner with trailing blanks") << "li  "
                                                    << "C1" << true;
        QTest::newRow("other user") << "wang"
                                    << "C1" << false;
        // "l_" would match "li" as a LIKE pattern; refusing it shows the owner is compared for
        // equality.
        QTest::newRow("like pattern") << "l_"
                                      << "C1" << false;
        QTest::newRow("no acting user") << ""
                                        << "C1" << false;
    }

    void actingUserMayWriteOnlyHisOwnCustomers()
    {
        QFETCH(QString, actingUser);
        QFETCH(QString, id);
        QFETCH(bool, allowed);
        TObj_Cust owner(*m_db);
        owner.ActingUser = "li";
        fill(owner, "C1", "li");
        QVERIFY(owner.AddNew());

        MsgBox::Recorder boxes;
        TObj_Cust cust(*m_db);
        cust.ActingUser = actingUser;
        // The record claims the acting user as owner; the row's stored owner is still "li".
        fill(cust, id, actingUser, "new");
        QCOMPARE(cust.Modify(), allowed);
        QCOMPARE(scalar(*m_db, "select CustName from cust").toString(),
                 allowed ? QStringLiteral("客户new") : QStringLiteral("客户"));
        QCOMPARE(cust.Delete(), allowed);
        QCOMPARE(scalar(*m_db, "select count(*) from cust").toInt(), allowed ? 0 : 1);
        // When refused, Modify and Delete each show one box.
        QCOMPARE(boxes.shown().size(), allowed ? 0 : 2);
    }

    void addNewStoresTheActingUserAsOwner_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("added");
        QTest::newRow("own customer") << "li"
                                      << "li" << true;
        QTest::newRow("owner left empty") << "li"
                                          << "" << true;
        // Naming another user as owner is refused, while an empty owner is filled with the acting
        // user.
        QTest::newRow("for another user") << "li"
                                          << "wang" << false;
        QTest::newRow("no acting user") << ""
                                        << "li" << false;
    }

    void addNewStoresTheActingUserAsOwner()
    {
        QFETCH(QString, actingUser);
        QFETCH(QString, owner);
        QFETCH(bool, added);
        MsgBox::Recorder boxes;
        TObj_Cust cust(*m_db);
        cust.ActingUser = actingUser;
        fill(cust, "C1", owner);
        QCOMPARE(cust.AddNew(), added);
        QCOMPARE(boxes.shown().size(), added ? 0 : 1);
        // When refused no row exists, so the query gives an empty string.
        QCOMPARE(scalar(*m_db, "select userID from cust where CustID = 'C1'").toString(),
                 added ? actingUser : QString());
    }

    void factoryInfoKeepsExactlyOneRow()
    {
        TObj_FactoryInfo info(*m_db);
        // On an empty table Open succeeds with empty fields.
        QVERIFY(info.Open());
        QCOMPARE(info.FactoryName, QString());
        QCOMPARE(info.Fax, QString());

        for (const QString &name : {QStringLiteral("沐垣五金厂"), QStringLiteral("沐垣机械厂")}) {
            info.FactoryName = name;
            info.Address = "工业路1号";
            info.Phone = "0755-1234";
            info.Fax = "";
            // Each Modify replaces the single row instead of adding one; the count below stays 1.
            QVERIFY(info.Modify());
        }
        QCOMPARE(scalar(*m_db, "select count(*) from FactoryInfo").toInt(), 1);
        TObj_FactoryInfo read(*m_db);
        QVERIFY(read.Open());
        QCOMPARE(read.FactoryName, QStringLiteral("沐垣机械厂"));
        QCOMPARE(read.Address, QStringLiteral("工业路1号"));
        // The empty fax is stored as empty text, so the equality with '' matches.
        QCOMPARE(scalar(*m_db, "select count(*) from FactoryInfo where 传真 = ''").toInt(), 1);
    }

    void failedFactoryInfoInsertKeepsTheOldRow()
    {
        TObj_FactoryInfo info(*m_db);
        info.FactoryName = "沐垣五金厂";
        QVERIFY(info.Modify());
        MsgBox::Recorder boxes;
        // 101 copies of one character.
        info.FactoryName = QString(101, QChar(0x5382)); // too wide for its column
        QVERIFY(!info.Modify());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(scalar(*m_db, "select 工厂名称 from FactoryInfo").toString(), QStringLiteral("沐垣五金厂"));
        QCOMPARE(scalar(*m_db, "select count(*) from FactoryInfo").toInt(), 1);
    }
};

QUARROW_TEST_MAIN(tst_CustObjects)
#include "tst_CustObjects.moc"
