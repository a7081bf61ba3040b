/*
 * Tests write checking when two or more database connections, each standing for a separate
 * computer, load the same record. A write by one must refuse a later write by another that loaded
 * the older state, while writes of an unchanged record go through. Delivery notes are written
 * through SendNoteWriter over header, item and fee objects grouped in NoteDesk, and a refused note
 * write is thrown as RecordChanged. Customer, letterhead and user objects instead return false,
 * show the kChanged box and report refusedAsChanged. tableRows snapshots the whole database, so
 * each refusal can be shown to leave it untouched, and one case runs eight threads to show that no
 * update is lost.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/PasswordHash.h"
#include "notes/SendNoteClosing.h"
#include "notes/SendNoteContent.h"
#include "notes/SendNoteWriter.h"
#include "objects/RecordChanged.h"
#include "objects/TObj_Cust.h"
#include "objects/TObj_FactoryInfo.h"
#include "objects/TObj_SendNoteFee.h"
#include "objects/TObj_SendNoteHead.h"
#include "objects/TObj_SendNoteItem.h"
#include "objects/TObj_User.h"
#include "ui/MsgBox.h"

#include <QThread>
#include <mutex>

using TestSupport::exec;
using TestSupport::tableRows;

namespace {

// The full box text of a refused write: the common error prefix followed by the changed-record
// reason.
const QString kChanged =
    QStringLiteral("操作发生错误，错误内容为：该记录已被其他用户修改，请重新查找后再修改。");

SendNoteContent content(const QString &tag, int lines, int charges)
{
    SendNoteContent c;
    for (int i = 0; i < lines; ++i)
        c.lines.append(
            {tag, tag + QString::number(i), QStringLiteral("M8"), i + 1, 0.5 * i + 0.1, 3.25, i, tag});
    for (int i = 0; i < charges; ++i)
        c.charges.append({tag + QString::number(i), 10.5 + i});
    return c;
}

// One computer's delivery-note editor: the objects and the writer on its own connection, for "li".
struct NoteDesk
{
    // The writer is built over the three objects, and each object gets the acting user "li", an
    // ordinary user who owns the customers.
    explicit NoteDesk(DbConnection &db) : head(db), item(db), fee(db), writer(db, head, item, fee)
    {
        for (TObj_Gene *object : std::initializer_list<TObj_Gene *>{&head, &item, &fee})
            object->ActingUser = QStringLiteral("li");
    }

    // Loads the note by its number into the header and passes on what Open returns.
    bool load(const QString &number)
    {
        head.ObjID = number;
        return head.Open();
    }

    // The header as loaded, with another remark.
    bool modify(const QString &memo, const SendNoteContent &lines)
    {
        head.Memo = memo;
        // Only the header remark is changed; the lines and charges written are the ones passed in.
        return writer.modify(lines);
    }

    TObj_SendNoteHead head;
    TObj_SendNoteItem item;
    TObj_SendNoteFee fee;
    SendNoteWriter writer;
};

// What a client of the crowd below saw and wrote in one accepted modify.
struct Accepted
{
    // The remark as loaded; because each accepted write stores a unique tag as its remark, this
    // value identifies the state the write started from.
    QString loadedMemo;
    SendNoteContent loaded;
    QString memo;
    SendNoteContent written;
};

// Business-object failures of many threads at once, noted instead of shown in the window thread's boxes.
class FailureLog : public FailureHandler
{
public:
    // Connection failures are logged like operation failures, with no detail.
    void connectionFailed(const QString &why) override { operationFailed(why, QString()); }
    void operationFailed(const QString &text, const QString &) override
    {
        // The lock is needed because every client thread reports into the one handler at once.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_texts << text;
    }
    QStringList texts()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a copy taken under the lock, so the caller never reads the list while a thread
        // appends.
        return m_texts;
    }

private:
    std::mutex m_mutex;
    QStringList m_texts;
};

} // namespace

class tst_WriteConflicts : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;    // this computer
    std::unique_ptr<DbConnection> m_other; // another computer on the same database

    // Adds a note through a fresh desk on this computer's connection for customer "C1" and returns
    // the number the writer gave it. qFatal stops the whole run if the add fails, since every note
    // case needs the note.
    QString addNote(const SendNoteContent &lines)
    {
        NoteDesk desk(*m_db);
        desk.head.CountUnit = QStringLiteral("个");
        desk.head.WeightUnit = QStringLiteral("公斤");
        desk.head.JiJiaUnit = QStringLiteral("数量");
        desk.head.HuoBi = QStringLiteral("人民币");
        desk.head.Memo = QStringLiteral("原说明");
        desk.head.CustID = QStringLiteral("C1");
        desk.head.Sendor = QStringLiteral("张三");
        if (!desk.writer.addNew(lines))
            qFatal("the note was not added");
        return desk.head.ObjID;
    }

    // Checks how non-note objects show a refusal: exactly one box with the changed-record text and
    // the error caption, and the object's own refusedAsChanged flag set.
    static void verifyRefusedAsChanged(const MsgBox::Recorder &boxes, const TObj_Gene &object)
    {
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text, kChanged);
        QCOMPARE(boxes.last().caption, QStringLiteral("有错误发生 :("));
        QVERIFY(object.refusedAsChanged());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        // A second connection to the database that createDatabase set up.
        m_other = TestSupport::connect();
    }

    void init()
    {
        // Before every case and row, empties the database, then adds the ordinary user "li" with
        // password "old", the administrator "boss" and two customers of "li".
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', :pwd, 0, '李')",
             {{"pwd", PasswordHash::hash("old")}});
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('boss', '', 1, '老板')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲', 'li')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C2', '乙', 'li')");
    }

    // Both computers load the note; the first changes it, then the second's write is refused whole.
    void noteWriteAfterAnotherComputersChangeIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("write");
        // Fifteen rows: each of five first changes, including closing through the list, combined
        // with each of three second writes.
        for (const char *change : {"header", "line", "fee", "delete", "list closing"})
            for (const char *write : {"modify", "delete", "结单"})
                QTest::addRow("%s, then %s", change, write) << change << write;
    }

    void noteWriteAfterAnotherComputersChangeIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(QString, write);
        const QString number = addNote(content("原", 3, 2));
        NoteDesk first(*m_db), second(*m_other);
        QVERIFY(first.load(number));
        QVERIFY(second.load(number));

        SendNoteContent changed = first.head.loadedContent();
        if (change == "header") {
            QVERIFY(first.modify("甲改", changed));
        } else if (change == "line") {
            changed.lines[1].Weight = 2.75;
            QVERIFY(first.modify(first.head.Memo, changed));
        } else if (change == "fee") {
            changed.charges[1].FeeMemo = "运费改";
            QVERIFY(first.modify(first.head.Memo, changed));
        } else if (change == "delete") {
            QVERIFY(first.writer.remove());
        } else {
            // Closes the note directly through SendNoteClosing on this connection, without the
            // first desk.
            SendNoteClosing::apply(*m_db, "li", {{number, true}});
        }
        // Snapshot of every table after the first change, so the refused write can be shown to
        // have changed nothing, not even in part.
        const QStringList afterFirst = tableRows(*m_db);

        // Every kind of second write throws RecordChanged rather than returning false.
        if (write == "modify")
            QVERIFY_THROWS_EXCEPTION(RecordChanged, second.modify("乙改", content("乙", 1, 1)));
        else if (write == "delete")
            QVERIFY_THROWS_EXCEPTION(RecordChanged, second.writer.remove());
        else
            QVERIFY_THROWS_EXCEPTION(RecordChanged, second.head.SetJieDan(true));
        QCOMPARE(tableRows(*m_db), afterFirst);
        // The desk keeps its note number after the refusal, so it can load the note again.
        QCOMPARE(second.head.ObjID, number);

        // found again, the note is the first computer's, and the second's write goes through
        if (change == "delete")
            return;
        QVERIFY(second.load(number));
        // After loading again, the second desk sees exactly the first desk's content, and its
        // write is accepted.
        QCOMPARE(second.head.loadedContent(), changed);
        QVERIFY(second.modify("乙改", content("乙", 1, 1)));
    }

    // Values read back as they were written (doubles, blanks, letter case, an empty remark), notes
    // changed elsewhere and a mere load by another computer do not stop the next write of the same editor.
    void writesOfAnUnchangedNoteGoThrough()
    {
        const QString number = addNote(content("原", 2, 1));
        const QString otherNote = addNote(content("他", 1, 1));
        NoteDesk first(*m_db), second(*m_other);
        // The second desk loads first; the first desk's load of the same note and its write to
        // another note must not count as changes to the second desk's note.
        QVERIFY(second.load(number));
        QVERIFY(first.load(number));
        QVERIFY(first.load(otherNote));
        QVERIFY(first.modify("他改", content("他改", 2, 2)));

        // Blanks and mixed letter case in every text, plus values such as 0.1, 1e-7, 2.675 and 0.1
        // + 0.2. Each write is followed by another from the same editor, which passes only if what
        // was written counts as the state that editor loaded.
        SendNoteContent tricky = content(" Ab c  ", 5, 3);
        tricky.lines[0].Weight = 0.1;
        tricky.lines[1].DanJia = 1e-7;
        tricky.lines[2].Weight = 2.675;
        tricky.lines[3].DanJia = 123456.789;
        tricky.lines[4].Count = -3;
        tricky.charges[0].JinE = 0.1 + 0.2;
        tricky.charges[1].FeeMemo.clear();
        MsgBox::Recorder boxes;
        QVERIFY(second.modify("Mixed Case  ", tricky));
        QVERIFY(second.modify(QString(), tricky));
        // Closing and reopening the note also keep the editor's state current; their results are
        // not checked, only that the next write is accepted.
        second.head.SetJieDan(true);
        second.head.SetJieDan(false);
        QVERIFY(second.modify("再改", content("再", 1, 0)));
        QVERIFY(second.writer.remove());
        QVERIFY(boxes.shown().isEmpty());

        // an added note is held by the editor that added it
        const QString added = [&] {
            second.head.CustID = "C1";
            return second.writer.addNew(tricky) ? second.head.ObjID : QString();
        }();
        QVERIFY(!added.isEmpty());
        QVERIFY(first.load(added));
        QVERIFY(second.modify("加后改", content("加", 2, 2)));
        QVERIFY(boxes.shown().isEmpty());
        // The first desk loaded the added note before the second desk modified it, so its write is
        // refused.
        QVERIFY_THROWS_EXCEPTION(RecordChanged, first.modify("迟了", content("迟", 1, 1)));
    }

    // Empty columns (as an import may leave them) read alike when the note is loaded and when a write
    // checks it.
    void aNoteWithEmptyColumnsIsNotTakenAsChanged()
    {
        const QString number = addNote(content("原", 2, 1));
        // Sets the columns an import may leave empty to null after the note is added; the later
        // modify passes only if a null column reads the same when loaded and when checked.
        exec(*m_db,
             "update SendNoteItems set 订单号码 = null, 规格 = null, 数量 = null, 件数 = null, 备注 = null "
             "where 送货单号 = :n",
             {{"n", number}});
        exec(*m_db, "update SendNoteFee set 费用说明 = null where 送货单号 = :n", {{"n", number}});
        NoteDesk desk(*m_db);
        QVERIFY(desk.load(number));
        QVERIFY(desk.modify("改", content("新", 1, 1)));
    }

    // Many clients load the same note and modify it with lines of their own: each accepted write
    // started from the note exactly as the accepted write before it left it, a refused one left
    // nothing, and the note ends as the last accepted write wrote it.
    void eightClientsModifyOneNote()
    {
        constexpr int kClients = 8;
        constexpr int kRounds = 100;
        const QString number = addNote(content("原", 3, 2));
        FailureLog failures;
        // Installed for the process, so failures raised in any client thread land in the log
        // instead of a window box.
        FailureHandler::install(&failures);
        std::mutex mutex;
        QList<Accepted> accepted;
        int refused = 0;
        QStringList problems;

        const auto client = [&](int id) {
            // Each client gets its own connection, like a separate computer.
            std::unique_ptr<DbConnection> db = TestSupport::connect();
            NoteDesk desk(*db);
            for (int round = 0; round < kRounds; ++round) {
                if (!desk.load(number)) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    problems << QStringLiteral("client %1 could not load the note").arg(id);
                    return;
                }
                const QString tag = QStringLiteral("%1-%2").arg(id).arg(round);
                // Records what this client loaded before it writes. The tag "id-round" is unique,
                // so the remark written becomes the key of the state the write leaves. Line and
                // charge counts vary: client 2 in round 3 writes 1 + 5 % 5 = 1 line and 5 % 4 = 1
                // charge.
                Accepted write{desk.head.Memo, desk.head.loadedContent(), tag,
                               content(tag, 1 + (id + round) % 5, (id + round) % 4)};
                try {
                    const bool written = desk.modify(write.memo, write.written);
                    const std::lock_guard<std::mutex> lock(mutex);
                    if (written)
                        accepted << write;
                    else
                        problems << QStringLiteral("client %1: a business object failed").arg(id);
                } catch (const RecordChanged &) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    ++refused;
                } catch (const DbError &e) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    problems << QStringLiteral("client %1: %2").arg(id).arg(e.message());
                }
            }
        };
        std::vector<std::unique_ptr<QThread>> threads;
        for (int id = 0; id < kClients; ++id)
            threads.emplace_back(QThread::create(client, id));
        for (const auto &thread : threads)
            thread->start();
        for (const auto &thread : threads)
            thread->wait();
        // Put back only after every thread has finished, so no client can still report into the
        // local log.
        WindowFailureHandler::installForProcess();

        QCOMPARE(problems, QStringList());
        QCOMPARE(failures.texts(), QStringList());
        // Every round of every client ended as exactly one accepted or refused write.
        QCOMPARE(int(accepted.size()) + refused, kClients * kRounds);

        // The accepted writes form one chain from the note as added: each started from what the one
        // before it wrote, and no two started from the same state (which would be a lost update).
        QHash<QString, const Accepted *> byLoadedMemo;
        for (const Accepted &write : accepted) {
            // Two accepted writes that loaded the same remark would mean one of them overwrote the
            // other unseen.
            QVERIFY2(!byLoadedMemo.contains(write.loadedMemo), qPrintable(write.loadedMemo));
            byLoadedMemo.insert(write.loadedMemo, &write);
        }
        // Walks the chain from the note as addNote left it, following each accepted write to the
        // state it wrote.
        QString memo = QStringLiteral("原说明");
        SendNoteContent lines = content("原", 3, 2);
        for (qsizetype step = 0; step < accepted.size(); ++step) {
            const Accepted *next = byLoadedMemo.value(memo);
            QVERIFY2(next, qPrintable(QStringLiteral("no write started from %1").arg(memo)));
            QCOMPARE(next->loaded, lines);
            memo = next->memo;
            lines = next->written;
        }
        NoteDesk reader(*m_db);
        QVERIFY(reader.load(number));
        QCOMPARE(reader.head.Memo, memo);
        QCOMPARE(reader.head.loadedContent(), lines);
        // The row counts match the last accepted write, so no refused write left lines or charges
        // behind.
        QCOMPARE(TestSupport::scalar(*m_db, "select count(*) from SendNoteItems").toInt(),
                 int(lines.lines.size()));
        QCOMPARE(TestSupport::scalar(*m_db, "select count(*) from SendNoteFee").toInt(),
                 int(lines.charges.size()));
    }

    void customerWriteAfterAnotherComputersChangeIsRefused_data()
    {
        QTest::addColumn<bool>("deletedFirst");
        QTest::addColumn<bool>("deleting");
        QTest::newRow("modify, then modify") << false << false;
        QTest::newRow("modify, then delete") << false << true;
        QTest::newRow("delete, then modify") << true << false;
        QTest::newRow("delete, then delete") << true << true;
    }

    void customerWriteAfterAnotherComputersChangeIsRefused()
    {
        QFETCH(bool, deletedFirst);
        QFETCH(bool, deleting);
        TObj_Cust first(*m_db), second(*m_other);
        for (TObj_Cust *cust : {&first, &second}) {
            cust->ActingUser = "li";
            cust->ObjID = "C1";
            // Both computers load customer C1 before either one writes.
            QVERIFY(cust->Open());
        }
        first.Phone = "123";
        QVERIFY(deletedFirst ? first.Delete() : first.Modify());
        const QStringList afterFirst = tableRows(*m_db);

        MsgBox::Recorder boxes;
        second.ObjID = "c1 "; // the same customer, as the database compares IDs
        second.CustName = "乙改";
        // The write is refused whether the first computer modified the customer or deleted it.
        QVERIFY(!(deleting ? second.Delete() : second.Modify()));
        verifyRefusedAsChanged(boxes, second);
        QCOMPARE(tableRows(*m_db), afterFirst);
    }

    void customerWritesGoThroughWhileUnchanged()
    {
        TObj_Cust first(*m_db), second(*m_other);
        first.ActingUser = second.ActingUser = "li";
        second.ObjID = "C1";
        QVERIFY(second.Open());
        first.ObjID = "C2"; // another customer changes
        QVERIFY(first.Open());
        first.Memo = "改";
        QVERIFY(first.Modify());
        first.ObjID = "C1"; // and a load of this one
        QVERIFY(first.Open());

        MsgBox::Recorder boxes;
        second.Address = "地址  ";
        // A trailing blank and then an empty address are read back as written, so each following
        // write of the same object still passes.
        QVERIFY(second.Modify());
        second.Address = "";
        QVERIFY(second.Modify());
        QVERIFY(second.Delete());
        QVERIFY(boxes.shown().isEmpty());
        // The first object loaded C1 before the second modified and deleted it, so its write is
        // refused.
        QVERIFY(!first.Modify());
        verifyRefusedAsChanged(boxes, first);
    }

    void factoryInfoChangedByAnotherComputerIsNotOverwritten_data()
    {
        QTest::addColumn<bool>("rowBefore");
        QTest::newRow("first letterhead") << false;
        QTest::newRow("letterhead changed") << true;
    }

    void factoryInfoChangedByAnotherComputerIsNotOverwritten()
    {
        QFETCH(bool, rowBefore);
        // Without this row both objects load while no letterhead is stored; the second is still
        // refused once the first has saved.
        if (rowBefore)
            exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) values ('厂', '', '1', '')");
        TObj_FactoryInfo first(*m_db), second(*m_other);
        QVERIFY(first.Open());
        QVERIFY(second.Open());
        first.FactoryName = "甲厂";
        QVERIFY(first.Modify());
        first.Phone = "2"; // the same screen saves again
        QVERIFY(first.Modify());
        const QStringList afterFirst = tableRows(*m_db);

        MsgBox::Recorder boxes;
        second.FactoryName = "乙厂";
        // The second object loaded before the first saved, so its write is refused.
        QVERIFY(!second.Modify());
        verifyRefusedAsChanged(boxes, second);
        QCOMPARE(tableRows(*m_db), afterFirst);
        // After loading again it sees the first computer's name, and its write goes through.
        QVERIFY(second.Open());
        QCOMPARE(second.FactoryName, QStringLiteral("甲厂"));
        second.FactoryName = "乙厂";
        QVERIFY(second.Modify());
    }

    // Two administrators have the account "li" loaded; the first changes it (or the user changes the
    // own password), then the second's change or delete is refused.
    void userWriteAfterAnotherChangeIsRefused_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("deleting");
        for (const char *change : {"name", "own password", "delete"})
            for (const bool deleting : {false, true})
                QTest::addRow("%s, then %s", change, deleting ? "delete" : "modify") << change << deleting;
    }

    void userWriteAfterAnotherChangeIsRefused()
    {
        QFETCH(QString, change);
        QFETCH(bool, deleting);
        TObj_User first(*m_db), second(*m_other);
        for (TObj_User *user : {&first, &second}) {
            user->ActingUser = "boss";
            user->ObjID = "li";
            QVERIFY(user->Open());
        }
        if (change == "name") {
            first.UserName = "小李";
            QVERIFY(first.Modify());
        } else if (change == "delete") {
            QVERIFY(first.Delete());
        } else {
            TObj_User self(*m_db);
            // The user changes the own password, so the acting user and the account are both "li".
            self.ActingUser = self.ObjID = "li";
            self.Password = "old";
            QVERIFY(self.ChangePwd("new"));
        }
        const QStringList afterFirst = tableRows(*m_db);

        MsgBox::Recorder boxes;
        second.Admin = true;
        // Whether the second administrator modifies or deletes, the write is refused after any of
        // the three changes.
        QVERIFY(!(deleting ? second.Delete() : second.Modify()));
        verifyRefusedAsChanged(boxes, second);
        QCOMPARE(tableRows(*m_db), afterFirst);
    }

    void userWritesGoThroughWhileUnchanged()
    {
        TObj_User admin(*m_other);
        admin.ActingUser = "boss";
        admin.ObjID = "li";
        QVERIFY(admin.Open());
        MsgBox::Recorder boxes;
        admin.UserName = "小李";
        QVERIFY(admin.Modify());
        admin.Password = "newer"; // a new hash, which the object reads back
        QVERIFY(admin.Modify());
        // With Password cleared, the next Modify keeps the stored hash while it changes Admin.
        admin.Password.clear();
        admin.Admin = true;
        QVERIFY(admin.Modify());
        QVERIFY(admin.Delete());
        QVERIFY(boxes.shown().isEmpty());
    }
};

QUARROW_TEST_MAIN(tst_WriteConflicts)
#include "tst_WriteConflicts.moc"
