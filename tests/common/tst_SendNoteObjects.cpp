/*
 * Tests the note objects TObj_SendNoteHead, TObj_SendNoteItem and TObj_SendNoteFee, plus
 * SendNoteWriter, which writes a header with its lines and fees through them, and
 * SendNoteContent::load, which reads lines and fees back. The three objects live for one test and
 * act as li unless a test changes ActingUser. Every writer made from them shares them, so the
 * number that addNew assigns stays in m_head->ObjID for later calls. Refusals and failures of
 * AddNew, Modify, Delete and the writer show a message box, captured by MsgBox::Recorder, and
 * return false. SetJieDan and the writer's modify of an unknown number throw DbError instead.
 * snapshot compares whole tables and the number counter to prove that nothing changed.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/SqlQuery.h"
#include "notes/SendNoteContent.h"
#include "notes/SendNoteWriter.h"
#include "objects/TObj_SendNoteFee.h"
#include "objects/TObj_SendNoteHead.h"
#include "objects/TObj_SendNoteItem.h"
#include "ui/MsgBox.h"

#include <QSqlRecord>

// Lets SendNoteContent be a QTest data column for the failure cases.
Q_DECLARE_METATYPE(SendNoteContent)

using TestSupport::exec;
using TestSupport::scalar;

namespace {

// Quotes, a like pattern and a comment: stored as typed, and no statement changes its meaning.
const QString kTricky = QStringLiteral("a'b\"%_;--");

// Sets every text field of a header except ObjID and UserID. custId decides the owner check, and
// text goes into Memo.
void fillHead(TObj_SendNoteHead &head, const QString &custId, const QString &text = QStringLiteral("说明"))
{
    head.CountUnit = "个";
    head.WeightUnit = "公斤";
    head.JiJiaUnit = "数量";
    head.HuoBi = "人民币";
    head.Memo = text;
    head.CustID = custId;
    head.Sendor = "张三";
}

// Each line's values depend on its index, and charge i has the amount 10.5 + i, so a lost or
// reordered row shows up in comparisons. text goes into each line's name, into two more line
// fields and into each charge's text, which lets kTricky reach all of them.
SendNoteContent content(int lines, int charges, const QString &text = QStringLiteral("螺丝"))
{
    SendNoteContent c;
    for (int i = 0; i < lines; ++i)
        c.lines.append({QStringLiteral("PO%1").arg(i), QString(text + QString::number(i)), text, i + 1,
                        0.5 * i, 1.25, i, text});
    for (int i = 0; i < charges; ++i)
        c.charges.append({QString(text + QString::number(i)), 10.5 + i});
    return c;
}

// 101 copies of one character, too wide for a line name or a fee text, so writing it fails.
QString tooWide()
{
    return QString(101, QChar(0x5382));
}

} // namespace

class tst_SendNoteObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    // Created in init and released in cleanup, so every test starts with fresh objects.
    std::unique_ptr<TObj_SendNoteHead> m_head;
    std::unique_ptr<TObj_SendNoteItem> m_item;
    std::unique_ptr<TObj_SendNoteFee> m_fee;

    // A new writer for each call, working on the shared objects, so what one call leaves in m_head
    // is seen by the next.
    SendNoteWriter writer() { return SendNoteWriter(*m_db, *m_head, *m_item, *m_fee); }

    // A note of "li" for the customer, written through the writer; returns its number.
    QString addNote(const SendNoteContent &lines = content(2, 1),
                    const QString &custId = QStringLiteral("C1"))
    {
        fillHead(*m_head, custId);
        // A failed add stops the whole run, because every caller needs a real number.
        if (!writer().addNew(lines))
            qFatal("the note was not added");
        return m_head->ObjID;
    }

    // The stored rows of one note, or of every note.
    QStringList noteRows(const QString &number = {})
    {
        // Without a number, every row of the three tables is listed.
        const QString where = number.isEmpty() ? QString() : QStringLiteral(" where 送货单号 = :n");
        QStringList rows;
        for (const QString &table : {QStringLiteral("SendNoteHeads"), QStringLiteral("SendNoteItems"),
                                     QStringLiteral("SendNoteFee")}) {
            // order by 2, 1 gives each table a fixed row order. Each row becomes the table name
            // followed by its cells, joined with '|'.
            SqlQuery q(*m_db,
                       QStringLiteral("select * from ") + table + where + QStringLiteral(" order by 2, 1"));
            if (!number.isEmpty())
                q.bind("n", number);
            q.exec();
            while (q.next()) {
                QStringList cells{table};
                for (int i = 0; i < q.query().record().count(); ++i)
                    cells << q.value(i).toString();
                rows << cells.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // Every note row and the number counter, to tell "nothing changed".
    QStringList snapshot()
    {
        // SignValue is the number counter, so a failed add that used up a number shows as a
        // change.
        return noteRows() << scalar(*m_db, "select SignValue from SignGlbl").toString();
    }

    int closedFlag(const QString &number)
    {
        return scalar(*m_db, "select 货款已收 from SendNoteHeads where 送货单号 = :n", {{"n", number}})
            .toInt();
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
        // li and wang are plain users, and boss has admin set.
        for (const auto &[id, admin] :
             std::initializer_list<std::pair<const char *, int>>{{"li", 0}, {"wang", 0}, {"boss", 1}})
            exec(*m_db, "insert into users (userID, userPwd, admin, userName) values (:id, '', :admin, :id)",
                 {{"id", id}, {"admin", admin}});
        // C1 and C3 belong to li, and C2 belongs to wang.
        for (const auto &[id, owner] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"C1", "li"}, {"C3", "li"}, {"C2", "wang"}})
            exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, :id, :owner)",
                 {{"id", id}, {"owner", owner}});
        m_head = std::make_unique<TObj_SendNoteHead>(*m_db);
        m_item = std::make_unique<TObj_SendNoteItem>(*m_db);
        m_fee = std::make_unique<TObj_SendNoteFee>(*m_db);
        // Each object has its own ActingUser, and all three start as li.
        for (TObj_Gene *object : std::initializer_list<TObj_Gene *>{m_head.get(), m_item.get(), m_fee.get()})
            object->ActingUser = "li";
    }

    void cleanup()
    {
        // Releases the objects after each test so none carries its fields into the next test.
        m_fee.reset();
        m_item.reset();
        m_head.reset();
    }

    void headRoundTrip()
    {
        const QString first = addNote();
        const QString second = addNote(); // the first number goes back into the procedure
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);

        TObj_SendNoteHead read(*m_db);
        read.ObjID = first;
        QVERIFY(read.Open());
        QCOMPARE(read.ObjID, first);
        QCOMPARE(read.CountUnit, QStringLiteral("个"));
        QCOMPARE(read.WeightUnit, QStringLiteral("公斤"));
        QCOMPARE(read.JiJiaUnit, QStringLiteral("数量"));
        QCOMPARE(read.HuoBi, QStringLiteral("人民币"));
        QCOMPARE(read.UserID, QStringLiteral("li")); // stored as the acting user
        QCOMPARE(read.HuoKuanYiShou, false);
        QCOMPARE(read.Memo, QStringLiteral("说明"));
        QCOMPARE(read.CustID, QStringLiteral("C1"));
        QCOMPARE(read.Sendor, QStringLiteral("张三"));
        // fillHead never sets the date, so it must come from the add and lie within a minute of
        // this machine's clock.
        QVERIFY(qAbs(read.SendDate.secsTo(QDateTime::currentDateTime())) < 60);
    }

    void openOfAnUnknownNumberEmptiesEveryField()
    {
        const QString number = addNote();
        // Marks the note closed without going through the object, so Open must read the flag back
        // from the table.
        exec(*m_db, "update SendNoteHeads set 货款已收 = 1");
        QVERIFY(m_head->Open());
        QVERIFY(m_head->HuoKuanYiShou);

        m_head->ObjID = "NOPE";
        // Open of a number without a row still returns true. It clears every field, ObjID
        // included, and leaves the stored note as it was.
        QVERIFY(m_head->Open());
        QCOMPARE(m_head->ObjID, QString());
        for (const QString &field : {m_head->CountUnit, m_head->WeightUnit, m_head->JiJiaUnit, m_head->HuoBi,
                                     m_head->UserID, m_head->Memo, m_head->CustID, m_head->Sendor})
            QCOMPARE(field, QString());
        QCOMPARE(m_head->HuoKuanYiShou, false);
        QVERIFY(!m_head->SendDate.isValid());
        QCOMPARE(closedFlag(number), 1);
    }

    void nullColumnsReadAsEmptyOrZero()
    {
        // These rows hold nothing but their key columns, so every other column is NULL.
        exec(*m_db, "insert into SendNoteHeads (送货单号) values ('N1')");
        exec(*m_db, "insert into SendNoteItems (送货单号) values (null)");
        exec(*m_db, "insert into SendNoteFee (送货单号) values (null)");
        // The fields are filled first, so Open must actively overwrite them with empty text and
        // zeros.
        fillHead(*m_head, "C1");
        m_head->ObjID = "N1";
        QVERIFY(m_head->Open());
        QCOMPARE(m_head->ObjID, QStringLiteral("N1"));
        QCOMPARE(m_head->CustID, QString());
        QCOMPARE(m_head->Memo, QString());

        // The item's id is read back because the database assigned it on insert.
        const qint64 itemId = scalar(*m_db, "select id from SendNoteItems").toLongLong();
        m_item->id = itemId;
        m_item->OrderNum = m_item->GuiGe = "x";
        m_item->Count = m_item->JianShu = 3;
        m_item->Weight = m_item->DanJia = 2.5;
        QVERIFY(m_item->Open());
        // The id set before Open is kept.
        QCOMPARE(m_item->id, itemId);
        QCOMPARE(m_item->SendNoteNum, QString());
        QCOMPARE(m_item->OrderNum, QString());
        QCOMPARE(m_item->GuiGe, QString());
        QCOMPARE(m_item->Count, 0);
        QCOMPARE(m_item->JianShu, 0);
        QCOMPARE(m_item->Weight, 0.0);
        QCOMPARE(m_item->DanJia, 0.0);

        m_fee->id = scalar(*m_db, "select id from SendNoteFee").toLongLong();
        m_fee->FeeMemo = "x";
        m_fee->JinE = 4;
        QVERIFY(m_fee->Open());
        QCOMPARE(m_fee->FeeMemo, QString());
        QCOMPARE(m_fee->JinE, 0.0);
    }

    void emptyTextsAreStoredAsEmptyText()
    {
        SendNoteContent lines = content(1, 1);
        lines.lines[0].GuiGe.clear();
        lines.lines[0].Memo = QString();
        lines.charges[0].FeeMemo.clear();
        fillHead(*m_head, "C1", QString());
        QVERIFY(writer().addNew(lines));
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads where 说明 = ''").toInt(), 1);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteItems where 规格 = '' and 备注 = ''").toInt(),
                 1);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteFee where 费用说明 = ''").toInt(), 1);
    }

    // Items and fees are addressed by id. The item's Modify writes count and weight, the fee's
    // Modify returns true without writing, and each Delete removes its row.
    void lineAndFeeObjectsByTheirIds()
    {
        const QString number = addNote(content(1, 1));
        m_item->id = scalar(*m_db, "select id from SendNoteItems").toLongLong();
        QVERIFY(m_item->Open());
        QCOMPARE(m_item->SendNoteNum, number);
        QCOMPARE(m_item->HuoPinName, QStringLiteral("螺丝0"));
        m_item->Count = 9;
        m_item->Weight = 0.75;
        QVERIFY(m_item->Modify());
        QCOMPARE(scalar(*m_db, "select 数量 from SendNoteItems").toInt(), 9);
        QCOMPARE(scalar(*m_db, "select 重量 from SendNoteItems").toDouble(), 0.75);

        const qint64 feeId = scalar(*m_db, "select id from SendNoteFee").toLongLong();
        m_fee->id = feeId;
        QVERIFY(m_fee->Open());
        QCOMPARE(m_fee->id, feeId);
        QCOMPARE(m_fee->SendNoteNum, number);
        QCOMPARE(m_fee->JinE, 10.5);
        m_fee->JinE = 99;
        QVERIFY(m_fee->Modify()); // writes nothing
        QCOMPARE(scalar(*m_db, "select 金额 from SendNoteFee").toDouble(), 10.5);

        QVERIFY(m_item->Delete());
        QVERIFY(m_fee->Delete());
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteItems").toInt(), 0);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteFee").toInt(), 0);
    }

    void modifyWritesTheClosedFlagFromTheField()
    {
        const QString number = addNote();
        const QString dated = scalar(*m_db, "select 日期 from SendNoteHeads").toString();
        // Modify writes 货款已收 and 说明 from the fields, but keeps 用户ID and 日期 as stored.
        m_head->HuoKuanYiShou = true;
        m_head->Memo = "新说明";
        m_head->UserID = "wang"; // not written
        QVERIFY(m_head->Modify());
        QCOMPARE(closedFlag(number), 1);
        QCOMPARE(scalar(*m_db, "select 说明 from SendNoteHeads").toString(), QStringLiteral("新说明"));
        QCOMPARE(scalar(*m_db, "select 用户ID from SendNoteHeads").toString(), QStringLiteral("li"));
        QCOMPARE(scalar(*m_db, "select 日期 from SendNoteHeads").toString(), dated);
        m_head->HuoKuanYiShou = false;
        QVERIFY(m_head->Modify());
        QCOMPARE(closedFlag(number), 0);
    }

    // kTricky goes into every header text, the customer ID and every line and fee text. It reads
    // back unchanged, the other note's rows are untouched and no extra header appears.
    void textsAreStoredVerbatim()
    {
        exec(*m_db, "insert into cust (CustID, CustName, userID) values (:id, 'x', 'li')",
             {{"id", kTricky}});
        const QString other = addNote();
        const QStringList otherRows = noteRows(other);

        fillHead(*m_head, kTricky, kTricky);
        m_head->CountUnit = m_head->WeightUnit = m_head->JiJiaUnit = m_head->HuoBi = m_head->Sendor =
            kTricky;
        const SendNoteContent tricky = content(2, 2, kTricky);
        QVERIFY(writer().addNew(tricky));
        const QString number = m_head->ObjID;
        QVERIFY(writer().modify(tricky));
        // Closing by the tricky number must affect only this note.
        m_head->SetJieDan(true);

        TObj_SendNoteHead read(*m_db);
        read.ObjID = number;
        QVERIFY(read.Open());
        for (const QString &field : {read.CountUnit, read.WeightUnit, read.JiJiaUnit, read.HuoBi, read.Memo,
                                     read.CustID, read.Sendor})
            QCOMPARE(field, kTricky);
        QCOMPARE(SendNoteContent::load(*m_db, number), tricky);
        QCOMPARE(noteRows(other), otherRows);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), 2);
    }

    // owner is the UserID preset on the header, and only empty or the acting user itself is
    // accepted. The customer must belong to the acting user by the database's comparison of IDs,
    // and custId is matched whole, never as a like pattern.
    void addNewOnlyForTheActingUsersCustomers_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("custId");
        QTest::addColumn<bool>("added");
        QTest::newRow("own customer") << "li"
                                      << ""
                                      << "C1" << true;
        QTest::newRow("own customer, ID as the database compares it") << "li"
                                                                      << "li"
                                                                      << "c1 " << true;
        QTest::newRow("acting user in other letter case") << "LI"
                                                          << "LI"
                                                          << "C1" << true;
        QTest::newRow("another user's customer") << "li"
                                                 << "li"
                                                 << "C2" << false;
        QTest::newRow("unknown customer") << "li"
                                          << "li"
                                          << "C9" << false;
        QTest::newRow("customer as like pattern") << "li"
                                                  << "li"
                                                  << "C%" << false;
        QTest::newRow("for another user") << "li"
                                          << "wang"
                                          << "C1" << false;
        QTest::newRow("no acting user") << ""
                                        << ""
                                        << "C1" << false;
    }

    void addNewOnlyForTheActingUsersCustomers()
    {
        QFETCH(QString, actingUser);
        QFETCH(QString, owner);
        QFETCH(QString, custId);
        QFETCH(bool, added);
        MsgBox::Recorder boxes;
        m_head->ActingUser = actingUser;
        fillHead(*m_head, custId);
        m_head->UserID = owner;
        m_head->ObjID = "before";
        // On refusal, AddNew returns false, shows one message and keeps ObjID. On success, ObjID
        // is replaced by the new number.
        QCOMPARE(m_head->AddNew(), added);
        QCOMPARE(boxes.shown().size(), added ? 0 : 1);
        QCOMPARE(m_head->ObjID == "before", !added);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), added ? 1 : 0);
        // The stored 用户ID is the acting user exactly as given, for example 'LI'.
        if (added)
            QCOMPARE(scalar(*m_db, "select 用户ID from SendNoteHeads").toString(), actingUser);
        else if (actingUser == "li" && custId == "C2")
            QCOMPARE(boxes.last().text, QStringLiteral("操作发生错误，错误内容为：客户“C2”不属于您，"
                                                       "您只能为自己的客户开送货单。"));
    }

    // The owner test is made by the database, which compares IDs without regard to case and trailing
    // blanks; a 高级管理员 user reads other users' notes but does not change them.
    void onlyTheWriterModifiesOrDeletes_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("writer") << "li" << true;
        QTest::newRow("writer in other letter case, trailing blanks") << "Li  " << true;
        QTest::newRow("other user") << "wang" << false;
        QTest::newRow("高级管理员") << "boss" << false;
        QTest::newRow("like pattern") << "l%" << false;
        QTest::newRow("no acting user") << "" << false;
    }

    void onlyTheWriterModifiesOrDeletes()
    {
        QFETCH(QString, actingUser);
        QFETCH(bool, allowed);
        const QString number = addNote();
        MsgBox::Recorder boxes;
        TObj_SendNoteHead head(*m_db);
        head.ActingUser = actingUser;
        head.ObjID = number;
        fillHead(head, "C1", "改");
        QCOMPARE(head.Modify(), allowed);
        QCOMPARE(scalar(*m_db, "select 说明 from SendNoteHeads").toString(),
                 allowed ? QStringLiteral("改") : QStringLiteral("说明"));
        QCOMPARE(head.Delete(), allowed);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), allowed ? 0 : 1);
        // Each refused call shows one message, so a refusal gives two: one for Modify and one for
        // Delete.
        QCOMPARE(boxes.shown().size(), allowed ? 0 : 2);
        if (actingUser == "wang")
            QCOMPARE(boxes.last().text, QStringLiteral("操作发生错误，错误内容为：送货单“%1”不属于您，"
                                                       "您只能修改或删除自己的送货单。")
                                            .arg(number));
    }

    void modifyMovesANoteOnlyToTheWritersCustomers()
    {
        const QString number = addNote();
        MsgBox::Recorder boxes;
        // The writer li may not move the note to wang's C2, so the stored customer stays C1.
        m_head->CustID = "C2";
        QVERIFY(!m_head->Modify());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(scalar(*m_db, "select 客户编号 from SendNoteHeads").toString(), QStringLiteral("C1"));
        m_head->CustID = "C3";
        QVERIFY(m_head->Modify());
        QCOMPARE(scalar(*m_db, "select 客户编号 from SendNoteHeads").toString(), QStringLiteral("C3"));
        // a note whose customer is gone can still be changed as long as the customer stays
        exec(*m_db, "delete from cust where CustID = 'C3'");
        m_head->Memo = "改";
        QVERIFY(m_head->Modify());
        QCOMPARE(
            scalar(*m_db, "select 说明 from SendNoteHeads where 送货单号 = :n", {{"n", number}}).toString(),
            QStringLiteral("改"));
    }

    void unknownNumbersChangeNothing()
    {
        addNote();
        const QStringList before = snapshot();
        MsgBox::Recorder boxes;
        // For an unknown number and for an empty one, Modify and Delete return true, and SetJieDan
        // neither throws nor shows anything, for li and for the admin boss alike. None of these
        // calls writes anything.
        for (const QString &number : {QStringLiteral("NOPE"), QString()}) {
            m_head->ObjID = number;
            QVERIFY(m_head->Modify());
            QVERIFY(m_head->Delete());
            m_head->SetJieDan(true);
            m_head->ActingUser = "boss";
            m_head->SetJieDan(true);
            m_head->ActingUser = "li";
        }
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(snapshot(), before);
    }

    void setJieDanFollowsTheClosingRights_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("writer") << "li" << true;
        QTest::newRow("writer, ID as the database compares it") << "LI " << true;
        QTest::newRow("高级管理员") << "boss" << true;
        QTest::newRow("高级管理员 in other letter case") << "BOSS" << true;
        QTest::newRow("other user") << "wang" << false;
        QTest::newRow("no acting user") << "" << false;
    }

    // Closing rights are wider than edit rights: the admin boss may close li's note.
    void setJieDanFollowsTheClosingRights()
    {
        QFETCH(QString, actingUser);
        QFETCH(bool, allowed);
        const QString number = addNote();
        TObj_SendNoteHead head(*m_db);
        head.ActingUser = actingUser;
        head.ObjID = number;
        if (!allowed) {
            QVERIFY_THROWS_EXCEPTION(DbError, head.SetJieDan(true));
            QCOMPARE(closedFlag(number), 0);
            return;
        }
        head.SetJieDan(true);
        QCOMPARE(closedFlag(number), 1);
        // SetJieDan writes only the row, so the object's HuoKuanYiShou keeps its old value.
        QCOMPARE(head.HuoKuanYiShou, false); // only the row changes
        head.SetJieDan(false);
        QCOMPARE(closedFlag(number), 0);
    }

    // A failing line or fee, or a refused header, undoes the whole note and leaves the editor's number.
    void failedAddNewLeavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<SendNoteContent>("lines");
        QTest::addColumn<QString>("custId");
        // The bad line or fee comes after others, so the rows already written before it must be
        // undone as well.
        SendNoteContent badLine = content(5, 2);
        badLine.lines[2].HuoPinName = tooWide();
        SendNoteContent badFee = content(5, 3);
        badFee.charges[2].FeeMemo = tooWide();
        QTest::newRow("line too wide") << badLine << "C1";
        QTest::newRow("fee too wide") << badFee << "C1";
        QTest::newRow("another user's customer") << content(1, 1) << "C2";
    }

    void failedAddNewLeavesTheDatabaseAsItWas()
    {
        QFETCH(SendNoteContent, lines);
        QFETCH(QString, custId);
        // The earlier note leaves a number in m_head that the failed add must keep.
        const QString previous = addNote();
        const QStringList before = snapshot();
        MsgBox::Recorder boxes;
        fillHead(*m_head, custId);
        QVERIFY(!writer().addNew(lines));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(m_head->ObjID, previous);
        // The counter is part of the snapshot, so the failed add used no number.
        QCOMPARE(snapshot(), before);
        // the connection is usable afterwards
        QVERIFY(!addNote().isEmpty());
    }

    void failedModifyKeepsTheOldNote_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<bool>("badLine");
        QTest::newRow("line too wide") << "li" << true;
        QTest::newRow("another user's note") << "wang" << false;
    }

    void failedModifyKeepsTheOldNote()
    {
        QFETCH(QString, actingUser);
        QFETCH(bool, badLine);
        const QString number = addNote(content(3, 2));
        const QStringList before = snapshot();
        MsgBox::Recorder boxes;
        // Four new lines and one fee are to replace three lines and two fees. In one case the
        // fourth line is too wide, and in the other every object acts as wang.
        SendNoteContent changed = content(4, 1, "新");
        if (badLine)
            changed.lines[3].HuoPinName = tooWide();
        m_head->Memo = "改";
        for (TObj_Gene *object : std::initializer_list<TObj_Gene *>{m_head.get(), m_item.get(), m_fee.get()})
            object->ActingUser = actingUser;
        QVERIFY(!writer().modify(changed));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(m_head->ObjID, number);
        // The old header, lines, fees and counter are all as before.
        QCOMPARE(snapshot(), before);
    }

    void modifyOfAnUnknownNumberWritesNoLines()
    {
        addNote();
        const QStringList before = snapshot();
        m_head->ObjID = "NOPE";
        // Unlike the header's own Modify, the writer throws for an unknown number and writes no
        // lines under it.
        QVERIFY_THROWS_EXCEPTION(DbError, writer().modify(content(2, 2)));
        QCOMPARE(m_head->ObjID, QStringLiteral("NOPE"));
        QCOMPARE(snapshot(), before);
    }

    void modifyReplacesLinesAndFeesUnderNewIds()
    {
        const QString number = addNote(content(3, 2));
        const QString other = addNote(content(1, 1));
        // Reads the ids of one table's rows for the note being modified.
        const auto ids = [&](const QString &table) {
            QList<qint64> list;
            SqlQuery q(*m_db,
                       QStringLiteral("select id from ") + table + QStringLiteral(" where 送货单号 = :n"));
            q.bind("n", number);
            q.exec();
            while (q.next())
                list << q.value(0).toLongLong();
            return list;
        };
        const QList<qint64> oldLines = ids("SendNoteItems");
        const QList<qint64> oldFees = ids("SendNoteFee");
        const QStringList otherRows = noteRows(other);

        m_head->ObjID = number;
        const SendNoteContent changed = content(2, 3, "新");
        QVERIFY(writer().modify(changed));
        QCOMPARE(SendNoteContent::load(*m_db, number), changed);
        // No old id survives, so modify deletes the old lines and fees and inserts new rows.
        for (const qint64 id : ids("SendNoteItems"))
            QVERIFY(!oldLines.contains(id));
        for (const qint64 id : ids("SendNoteFee"))
            QVERIFY(!oldFees.contains(id));
        QCOMPARE(noteRows(other), otherRows);
    }

    // More lines and fees than the editor's grids show (imported data) survive a load and a modify.
    void longNoteSurvivesLoadAndModify()
    {
        const SendNoteContent written = content(7, 4);
        const QString number = addNote(written);
        SendNoteContent loaded = SendNoteContent::load(*m_db, number);
        QCOMPARE(loaded, written); // in the order written
        loaded.lines[6].Memo = "最后一行";
        QVERIFY(writer().modify(loaded));
        QCOMPARE(SendNoteContent::load(*m_db, number), loaded);
        // Loading an unknown number yields empty content.
        QCOMPARE(SendNoteContent::load(*m_db, "NOPE"), SendNoteContent());
    }

    void removeDeletesTheNoteWithItsLinesAndFees()
    {
        const QString number = addNote(content(3, 2));
        const QString other = addNote(content(1, 1));
        const QStringList otherRows = noteRows(other);
        m_head->ObjID = number;

        MsgBox::Recorder boxes;
        m_head->ActingUser = "wang";
        // wang may not remove li's note. The call shows one message and the lines stay.
        QVERIFY(!writer().remove());
        QCOMPARE(SendNoteContent::load(*m_db, number).lines.size(), 3);

        m_head->ActingUser = "li";
        QVERIFY(writer().remove());
        QCOMPARE(m_head->ObjID, number);
        QVERIFY(noteRows(number).isEmpty());
        QCOMPARE(noteRows(other), otherRows);
        QVERIFY(writer().remove()); // nothing left to delete
        // Only wang's refusal showed a message, so removing a note that is already gone shows
        // none.
        QCOMPARE(boxes.shown().size(), 1);
    }

    // Lines under a number without a header belong to nobody the writer can ask: they stay.
    void removeOfAnUnknownNumberDeletesNoLines()
    {
        exec(*m_db, "insert into SendNoteItems (送货单号, 货品名称) values ('ORPHAN', '螺丝')");
        m_head->ObjID = "ORPHAN";
        // remove still reports success even though it deletes nothing here.
        QVERIFY(writer().remove());
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteItems").toInt(), 1);
    }
};

QUARROW_TEST_MAIN(tst_SendNoteObjects)
#include "tst_SendNoteObjects.moc"
