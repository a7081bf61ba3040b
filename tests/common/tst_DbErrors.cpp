/*
 * Checks how database errors reach the user as DbError messages. Over-long, duplicate and missing
 * key values must produce Chinese text that names the field by its display label, other engine
 * errors must keep the engine's own text, and a closed connection must still give a message.
 * failureOf runs a statement through TestSupport::exec and returns the thrown message, or a null
 * text when the statement runs. init clears the database and adds customer C1 owned by admin,
 * which the update and duplicate cases need. The emoji helper builds text whose UTF-16 length is
 * twice its character count, so length limits are tested in characters.
 */
#include "TestSupport.h"

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/StoredProc.h"
#include "objects/TObj_FactoryInfo.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"
#include "ui/MsgBox.h"

using TestSupport::exec;
using TestSupport::scalar;

namespace {

// Each emoji is one character but two UTF-16 units, so emoji(101) is 202 units long.
QString emoji(int count)
{
    return QString(QStringLiteral("😀")).repeated(count);
}

} // namespace

class tst_DbErrors : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

    // The message of the DbError the statement throws; a null text when it runs.
    QString failureOf(const QString &sql, const QVariantMap &params, DbConnection *db = nullptr)
    {
        try {
            // Without an explicit connection the statement runs on the shared test connection.
            exec(db ? *db : *m_db, sql, params);
        } catch (const DbError &e) {
            return e.message();
        }
        // A null QString on success can never equal one of the expected messages, so a statement
        // that is wrongly accepted fails the comparison.
        return {};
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
        // The update rows and the duplicate customer row rely on this customer existing.
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '客户', 'admin')");
    }

    void refusedValuesNameTheField_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("message");

        QTest::newRow("customer name too long")
            << "insert into cust (CustID, CustName) values ('C2', :CustName)"
            << QVariantMap{{"CustName", QString(101, u'名')}} << "“客户名称”的内容超过 100 个字符。";
        QTest::newRow("customer ID too long on update")
            << "update cust set CustID = :CustID" << QVariantMap{{"CustID", "C123456789X"}}
            << "“客户ID”的内容超过 10 个字符。";
        QTest::newRow("web address of emoji, one too many")
            << "update cust set WWW = :WWW" << QVariantMap{{"WWW", emoji(101)}}
            << "“网址”的内容超过 100 个字符。";
        QTest::newRow("user name too long")
            << "update users set userName = :userName" << QVariantMap{{"userName", QString(51, u'x')}}
            << "“用户名称”的内容超过 50 个字符。";
        QTest::newRow("factory name too long")
            << "insert into FactoryInfo (工厂名称) values (:name)"
            << QVariantMap{{"name", QString(101, u'厂')}} << "“工厂名称”的内容超过 100 个字符。";
        QTest::newRow("note's user ID too long")
            << "insert into SendNoteHeads (送货单号, 用户ID) values ('N1', :userID)"
            << QVariantMap{{"userID", "administrat"}} << "“用户ID”的内容超过 10 个字符。";
        QTest::newRow("duplicate customer ID")
            << "insert into cust (CustID, userID) values (:CustID, 'admin')" << QVariantMap{{"CustID", "c1"}}
            << "“客户ID”的值“c1”已存在。";
        QTest::newRow("duplicate user ID")
            << "insert into users (userID, userPwd) values (:userID, 'x')"
            << QVariantMap{{"userID", "admin"}} << "“用户ID”的值“admin”已存在。";
        QTest::newRow("missing customer ID") << "insert into cust (CustID) values (:CustID)"
                                             << QVariantMap{{"CustID", QVariant()}} << "“客户ID”不能为空。";
        QTest::newRow("missing note number")
            << "insert into SendNoteHeads (送货单号) values (:number)" << QVariantMap{{"number", QVariant()}}
            << "“送货单号”不能为空。";
    }

    void refusedValuesNameTheField()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(QString, message);
        QCOMPARE(failureOf(sql, params), message);
    }

    // Inside a transaction the engine refuses further statements after the first failure; the
    // message still names the field.
    void aRefusalInsideATransactionReachesTheBoxInWords()
    {
        MsgBox::Recorder boxes;
        TObj_FactoryInfo info(*m_db);
        // The object path must report the same field message inside a transaction. Modify returns
        // false and shows exactly one box with that message after the fixed prefix.
        info.FactoryName = QString(101, u'厂');
        QVERIFY(!info.Modify());
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("操作发生错误，错误内容为：“工厂名称”的内容超过 100 个字符。"));
    }

    void otherErrorsKeepTheEnginesText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("named");
        QTest::newRow("unknown table") << "select * from no_such_table"
                                       << "no_such_table";
        // Setting admin to 2 breaks a check rule that is not about width, so the engine's own
        // text, which names the column, passes through.
        QTest::newRow("a check that is no width") << "update users set admin = 2"
                                                  << "admin";
    }

    void otherErrorsKeepTheEnginesText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, named);
        const QString message = failureOf(sql, {});
        QVERIFY2(message.contains(named, Qt::CaseInsensitive), qPrintable(message));
    }

    // Qt reports nothing about a statement on a closed connection; the user still reads a message.
    void aClosedConnectionStillGivesAMessage()
    {
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        auto closed = DbConnection::open(StoredConnection::fromSettings(settings), DbCatalog::Application);
        // The connection is closed underneath the DbConnection, so the error Qt reports carries no
        // text and the fixed unknown-error message is used.
        closed->database().close();
        QCOMPARE(failureOf("select 1", {}, closed.get()), QStringLiteral("数据库操作失败（未知错误）。"));
    }

    void procedureParametersCountCharacters_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("message");
        QTest::newRow("100 emoji fit") << emoji(100) << QString();
        // 100 emoji are 200 UTF-16 units and must fit; 101 must be refused by the parameter check,
        // which names @Memo.
        QTest::newRow("101 emoji do not") << emoji(101) << "参数 @Memo 的值超过 100 个字符。";
    }

    void procedureParametersCountCharacters()
    {
        QFETCH(QString, memo);
        QFETCH(QString, message);
        StoredProc proc(*m_db, "usp_AddSendNoteHead;1");
        proc.setParam("@UserID", "admin");
        proc.setParam("@custID", "C1");
        proc.setParam("@Memo", memo);
        try {
            proc.execute();
        } catch (const DbError &e) {
            QCOMPARE(e.message(), message);
            return;
        }
        // This is reached only when execute succeeds: the expected message must then be empty, and
        // the memo must be stored in full.
        QCOMPARE(QString(), message);
        QCOMPARE(scalar(*m_db, "select 说明 from SendNoteHeads").toString(), memo);
    }
};

QUARROW_TEST_MAIN(tst_DbErrors)
#include "tst_DbErrors.moc"
