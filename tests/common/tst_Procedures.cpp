#include "TestSupport.h"

#include "settings/StoredConnection.h"
#include "db/DbConnection.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/SqlQuery.h"
#include "db/StoredProc.h"
#include "settings/TAppReg.h"

#include <QSet>
#include <thread>

using TestSupport::exec;
using TestSupport::scalar;

namespace {

bool checkUser(DbConnection &db, const QString &id, const QString &password)
{
    StoredProc proc(db, "usp_CheckUser;1");
    proc.param(1).value = id;
    proc.param(2).value = password;
    proc.execute();
    return proc.param(3).value.toBool();
}

void addUser(DbConnection &db, const QString &id, const QVariant &password, bool admin, const QString &name)
{
    StoredProc proc(db, "usp_AddUser;1");
    proc.param(1).value = id;
    proc.param(2).value = password;
    proc.param(3).value = admin;
    proc.param(4).value = name;
    proc.execute();
}

QString addNoteHead(DbConnection &db, const QVariant &previousNumber = {})
{
    StoredProc proc(db, "usp_AddSendNoteHead;1");
    const QStringList values = {"个", "公斤", "重量", "人民币", "张三", "admin", "说明", "C1"};
    for (int i = 0; i < values.size(); ++i)
        proc.param(i + 1).value = values.at(i);
    proc.param(9).value = previousNumber;
    proc.execute();
    return proc.param(9).value.toString();
}

} // namespace

class tst_Procedures : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init() { TestSupport::clearDatabase(*m_db); }

    void parameterListsArePositional_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("check") << "usp_CheckUser;1"
                               << QStringList{"@RETURN_VALUE", "@UserID", "@Password", "@CheckResult"};
        QTest::newRow("add user") << "usp_AddUser;1"
                                  << QStringList{"@RETURN_VALUE", "@UserID", "@Password", "@admin", "@userName"};
        QTest::newRow("save user") << "USP_SAVEUSER"
                                   << QStringList{"@RETURN_VALUE", "@UserID", "@Password", "@admin", "@userName"};
        QTest::newRow("change password") << "usp_ChangePwd;1"
                                         << QStringList{"@RETURN_VALUE", "@UserID", "@Password"};
        QTest::newRow("add note") << "usp_AddSendNoteHead;1"
                                  << QStringList{"@RETURN_VALUE", "@CountUnit", "@WeightUnit", "@JiJiaUnit",
                                                 "@HuoBi", "@Sendor", "@UserID", "@Memo", "@custID",
                                                 "@SendNoteNum"};
    }

    void parameterListsArePositional()
    {
        QFETCH(QString, procedure);
        QFETCH(QStringList, names);
        StoredProc proc(*m_db, procedure);
        QCOMPARE(proc.paramCount(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(proc.param(i).def.name, names.at(i));
        QCOMPARE(proc.param(0).def.direction, ParamDirection::ReturnValue);
    }

    void unknownProcedureIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, StoredProc(*m_db, "usp_Nothing;1"));
    }

    void checkUserVerifiesTheStoredHash_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "admin" << "admin" << true;
        QTest::newRow("id in other case") << "ADMIN" << "admin" << true;
        QTest::newRow("wrong password") << "admin" << "Admin" << false;
        QTest::newRow("empty password") << "admin" << "" << false;
        QTest::newRow("unknown user") << "nobody" << "admin" << false;
        QTest::newRow("quote in id") << "admin' or '1'='1" << "admin" << false;
    }

    void checkUserVerifiesTheStoredHash()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QCOMPARE(checkUser(*m_db, id, password), accepted);
    }

    void userProceduresStoreHashesOnly()
    {
        addUser(*m_db, "li", "pa55", false, "李四");
        const QString stored = scalar(*m_db, "select userPwd from users where userID = 'li'").toString();
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(!stored.contains("pa55"));
        QVERIFY(checkUser(*m_db, "li", "pa55"));

        StoredProc save(*m_db, "usp_SaveUser;1");
        save.setParam("@UserID", "li");
        save.setParam("@Password", QVariant());   // no new password: the stored one stays
        save.setParam("@admin", true);
        save.setParam("@userName", "李四四");
        save.execute();
        QVERIFY(checkUser(*m_db, "li", "pa55"));
        QCOMPARE(scalar(*m_db, "select admin from users where userID = 'li'").toInt(), 1);
        QCOMPARE(scalar(*m_db, "select userName from users where userID = 'li'").toString(), QStringLiteral("李四四"));

        save.setParam("@Password", "new");
        save.execute();
        QVERIFY(checkUser(*m_db, "li", "new"));

        StoredProc change(*m_db, "usp_ChangePwd;1");
        change.setParam("@UserID", "li");
        change.setParam("@Password", "");
        change.execute();
        QVERIFY(checkUser(*m_db, "li", ""));
        QVERIFY(!checkUser(*m_db, "li", "new"));
    }

    void addUserRefusesADuplicateId()
    {
        addUser(*m_db, "li", "a", false, "");
        QVERIFY_THROWS_EXCEPTION(DbError, addUser(*m_db, "LI", "b", true, "x"));
        QCOMPARE(scalar(*m_db, "select count(*) from users").toInt(), 2);
        QVERIFY(checkUser(*m_db, "li", "a"));
    }

    void tooLongParameterIsAnError()
    {
        QVERIFY_THROWS_EXCEPTION(DbError, addUser(*m_db, QString(51, 'x'), "a", false, ""));
        StoredProc proc(*m_db, "usp_AddSendNoteHead;1");
        proc.setParam("@custID", "ABCDEFGHIJK");
        QVERIFY_THROWS_EXCEPTION(DbError, proc.execute());
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), 0);
    }

    void addSendNoteHeadStoresAnOpenNoteOfToday()
    {
        const QString number = addNoteHead(*m_db);
        QVERIFY(!number.isEmpty());
        QVERIFY(number.size() <= 20);
        QVERIFY(number.startsWith(QDate::currentDate().toString("yyyyMMdd")));
        SqlQuery q(*m_db, "select 数量单位, 重量单位, 计价单位, 货币, 送货人, 用户ID, 说明, 客户编号, 货款已收 "
                          "from SendNoteHeads where 送货单号 = :n and year(日期) = :y and month(日期) = :m");
        q.bind("n", number);
        q.bind("y", QDate::currentDate().year());
        q.bind("m", QDate::currentDate().month());
        q.exec();
        QVERIFY(q.next());
        const QStringList expected = {"个", "公斤", "重量", "人民币", "张三", "admin", "说明", "C1"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(q.value(i).toString(), expected.at(i));
        QCOMPARE(q.value(8).toInt(), 0);
    }

    void addSendNoteHeadAcceptsNulls()
    {
        StoredProc proc(*m_db, "usp_AddSendNoteHead;1");
        proc.execute();
        const QString number = proc.paramValue("@SendNoteNum").toString();
        QVERIFY(!number.isEmpty());
        QVERIFY(scalar(*m_db, "select 客户编号 from SendNoteHeads where 送货单号 = :n", {{"n", number}}).isNull());
    }

    void everyCallGetsANewNumber()
    {
        const QString first = addNoteHead(*m_db);
        const QString second = addNoteHead(*m_db, first);
        QVERIFY(first != second);
        // numbers already taken, for example by imported notes, are skipped
        exec(*m_db, "insert into SendNoteHeads (送货单号) values (:n)",
             {{"n", Procedures::noteNumber(QDate::currentDate(), 3)}});
        exec(*m_db, "delete from SignGlbl");    // an import may also bring no counter at all
        const QString third = addNoteHead(*m_db);
        const QString fourth = addNoteHead(*m_db);
        QCOMPARE(QSet<QString>({first, second, third, fourth}).size(), 4);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), 5);
    }

    void concurrentClientsNeverShareANumber()
    {
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        const ConnectionSettings connection = StoredConnection::fromSettings(settings);
        constexpr int kClients = 6;
        constexpr int kNotesEach = 15;
        QList<QStringList> numbers(kClients);
        QList<QString> errors(kClients);
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                try {
                    auto db = DbConnection::open(connection, DbCatalog::Application);
                    for (int i = 0; i < kNotesEach; ++i)
                        numbers[c].append(addNoteHead(*db));
                } catch (const DbError &e) {
                    errors[c] = e.message();
                }
            });
        }
        for (std::thread &t : clients)
            t.join();
        QSet<QString> distinct;
        for (int c = 0; c < kClients; ++c) {
            QVERIFY2(errors.at(c).isEmpty(), qPrintable(errors.at(c)));
            for (const QString &n : numbers.at(c))
                distinct.insert(n);
        }
        QCOMPARE(distinct.size(), kClients * kNotesEach);
        QCOMPARE(scalar(*m_db, "select count(*) from SendNoteHeads").toInt(), kClients * kNotesEach);
    }
};

QUARROW_TEST_MAIN(tst_Procedures)
#include "tst_Procedures.moc"
