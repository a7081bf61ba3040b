#include "TestSupport.h"

#include "db/DatabaseCreator.h"
#include "db/DbConnection.h"
#include "db/PasswordHash.h"
#include "db/SqlQuery.h"
#include "exchange/DataExchange.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

using TestSupport::exec;
using TestSupport::tableRows;

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/" + program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Run cli(const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return run(QStringLiteral("quarrow-cli"), arguments, environment);
}

QString tool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(name, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The line of the text on which needle stands; -1 when it is not there.
int lineOf(const QStringList &lines, const QString &needle)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(needle))
            return i;
    return -1;
}

// The letterhead, a customer and the notes that the prints show.
void seed(DbConnection &db)
{
    exec(db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
             "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
    exec(db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
    exec(db, "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "说明, 送货人) values ('N1', '数量', '个', '公斤', '人民币', 'admin', 'C1', '当日送达', "
             "'王五')");
    exec(db, "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('N1', 'PO-7', '镀锌螺栓', 'M8x40', 10, 2.5, 12.5, 3, '加急')");
    exec(db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('N1', '运费', 30)");
    // a second currency for the payment request: 2.5 公斤 at 4 美元
    exec(db, "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "送货人) values ('N2', '重量', '个', '公斤', '美元', 'admin', 'C1', '王五')");
    exec(db, "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('N2', 'PO-8', '不锈钢垫片', 'M8', 10, 2.5, 4, 1, '')");
    // the statistics of May 2003: two currencies of C1, received and outstanding, and C2 without a
    // customer record
    for (const auto &[number, cust, currency, closed, date] :
         {std::tuple{"S1", "C1", "人民币", 1, "2003-05-01 00:00:00"},
          {"S2", "C1", "美元", 0, "2003-05-20 09:00:00"},
          {"S3", "C2", "人民币", 0, "2003-05-31 23:59:59"}})
        exec(db,
             "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 货款已收, 日期) "
             "values (:n, '数量', :currency, 'admin', :cust, :closed, :date)",
             {{"n", number}, {"cust", cust}, {"currency", currency}, {"closed", closed}, {"date", date}});
    for (const auto &[number, price] : {std::pair{"S1", 12.5}, {"S2", 7.0}, {"S3", 0.1}, {"S3", 0.2}})
        exec(db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", number}, {"price", price}});
}

// What an exchange must carry besides: a second user with a password of its own, a customer with every
// column, and the note counter.
void seedExchangeExtras(DbConnection &db)
{
    exec(db, "insert into users (userID, userPwd, admin, userName) values ('li', :pwd, 0, '李明')",
         {{"pwd", PasswordHash::hash(QStringLiteral("li-secret"))}});
    exec(db,
         "insert into cust values ('C9', '乙公司', 'li', '江南路1号', '021-1', null, 'a@b.cn', '200000', "
         "'王', '备注\t含制表符\n和换行', 'www.b.cn')");
    exec(db, "update SignGlbl set SignValue = 9");
}

// A second installation on the embedded engine, in folders of its own: its settings and its database
// are made here, with this process's own settings code pointed at those folders meanwhile, and the tool
// uses them under environment().
class EmbeddedInstallation
{
public:
    explicit EmbeddedInstallation(const QString &folder)
        : m_environment(QProcessEnvironment::systemEnvironment())
    {
        const QString config = folder + QStringLiteral("/config");
        const QString data = folder + QStringLiteral("/data");
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        ConnectionSettings connection;
        {
            const FoldersRedirected redirected(config, data);
            TAppReg settings;
            settings.OpenKey(TAppReg::AppRegPath());
            settings.setDBServer(QStringLiteral("."));
            settings.setSaPwd(QStringLiteral("second-installation-password"));
            connection = StoredConnection::fromSettings(settings);
        }
        DatabaseCreator(connection, QStringLiteral("admin")).run();
        m_db = DbConnection::open(connection, DbCatalog::Application);
    }

    DbConnection &db() { return *m_db; }
    const QProcessEnvironment &environment() const { return m_environment; }

private:
    // This process's settings and data folders elsewhere while it lives.
    class FoldersRedirected
    {
    public:
        FoldersRedirected(const QString &config, const QString &data)
            : m_config(qgetenv("XDG_CONFIG_HOME")), m_data(qgetenv("XDG_DATA_HOME"))
        {
            redirect(config.toUtf8(), data.toUtf8());
        }
        ~FoldersRedirected() { redirect(m_config, m_data); }
        FoldersRedirected(const FoldersRedirected &) = delete;
        FoldersRedirected &operator=(const FoldersRedirected &) = delete;

    private:
        static void redirect(const QByteArray &config, const QByteArray &data)
        {
            qputenv("XDG_CONFIG_HOME", config);
            qputenv("XDG_DATA_HOME", data);
            // the settings' folder is read once per process; only this moves it
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromUtf8(config));
        }

        const QByteArray m_config;
        const QByteArray m_data;
    };

    QProcessEnvironment m_environment;
    std::unique_ptr<DbConnection> m_db;
};

} // namespace

// The command-line tool end to end: the same settings and database as the program, a PDF as the
// preview would show it, and every refusal on standard error with nothing written.
class tst_QuarrowCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
    }

    void init()
    {
        TestSupport::clearDatabase(*m_db);
        seed(*m_db);
    }

    void printsTheNoteAsAHalfA4Pdf()
    {
        const QString file = m_dir.filePath("note.pdf");
        const Run result = cli({"print", "note", "N1", "--pdf", file});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QVERIFY(
            tool("pdfinfo", {file}).contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 42[01]")));

        const QStringList lines = tool("pdftotext", {"-layout", file, "-"}).split('\n');
        const int letterhead = lineOf(lines, "东方五金厂送货单");
        const int address = lineOf(lines, "地址：滨江路8号");
        const int number = lineOf(lines, "NO. N1");
        const int currency = lineOf(lines, "币种：人民币");
        const int headings = lineOf(lines, "货品名称");
        const int goods = lineOf(lines, "镀锌螺栓");
        const int fee = lineOf(lines, "运费");
        const int legend = lineOf(lines, "白联：存根");
        for (int line : {letterhead, address, number, currency, headings, goods, fee, legend})
            QVERIFY2(line >= 0, qPrintable(lines.join('\n')));
        QVERIFY(letterhead < address && address < headings);
        QVERIFY(number < headings && currency < headings);
        QVERIFY(headings < goods && goods < fee && fee < legend);
        QVERIFY(lines.at(lineOf(lines, "厂商：甲公司")).contains("厂商：甲公司"));
        // the goods row's figures: 单价 12.5 and 金额 125, with the row, before the fees
        const int amounts = lineOf(lines, "12.5");
        QVERIFY(amounts >= goods && amounts < fee);
        QVERIFY(lines.at(amounts).contains(" 125 "));
    }

    // One group per currency with its total in figures and in words, drawn up by the user as stored.
    void printsThePaymentRequestAsPdf()
    {
        const QString file = m_dir.filePath("request.pdf");
        const Run result = cli({"print", "request", "--user", "ADMIN", "N2", "N1", "--pdf", file});
        QVERIFY2(result.status == 0, qPrintable(result.err));

        const QStringList lines = tool("pdftotext", {"-layout", file, "-"}).split('\n');
        const QString text = lines.join('\n');
        const int customer = lineOf(lines, "厂商：甲公司");
        const int yuan = lineOf(lines, "币种：人民币");
        const int yuanTotal = lineOf(lines, "金额合计：155");
        const int dollar = lineOf(lines, "币种：美元");
        const int dollarTotal = lineOf(lines, "金额合计：10");
        for (int line : {customer, yuan, yuanTotal, dollar, dollarTotal})
            QVERIFY2(line >= 0, qPrintable(text));
        QVERIFY(customer < yuan && yuan < yuanTotal && yuanTotal < dollar && dollar < dollarTotal);
        QVERIFY2(lines.at(yuanTotal).contains("金额大写：壹佰伍拾伍元整"), qPrintable(lines.at(yuanTotal)));
        QVERIFY2(lines.at(dollarTotal).contains("金额大写：壹拾元整"), qPrintable(lines.at(dollarTotal)));
        QVERIFY2(text.contains("制表人：admin"), qPrintable(text.mid(text.indexOf("白联"))));
    }

    // A group per customer with a line per currency, and the month's sums per currency.
    void printsTheMonthsStatisticsAsPdf()
    {
        const QString file = m_dir.filePath("stats.pdf");
        const Run result = cli({"print", "stats", "2003", "5", "--pdf", file});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        const QString info = tool("pdfinfo", {file});
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")),
                 qPrintable(info));

        const QStringList lines = tool("pdftotext", {"-layout", file, "-"}).split('\n');
        const QString text = lines.join('\n');
        const int title = lineOf(lines, "业务统计报表");
        const int month = lineOf(lines, "统计月份：2003 年 5 月");
        const int headings = lineOf(lines, "客户编号");
        const int c1 = lineOf(lines, "甲公司");
        const int yuan = lineOf(lines, "12.500");
        const int dollar = lineOf(lines, "7.000");
        const int c2 = lineOf(lines, "C2");
        const int c2Yuan = lineOf(lines, "0.300");
        const int totals = lineOf(lines, "2003 年 5 月，所有送货单款项总和：人民币 12.8；美元 7；");
        const int received = lineOf(lines, "已收货款总和：人民币 12.5；美元 0；");
        const int outstanding = lineOf(lines, "未收货款总和：人民币 0.3；美元 7；");
        const int footer = lineOf(lines, "东方五金厂");
        for (int line :
             {title, month, headings, c1, yuan, dollar, c2, c2Yuan, totals, received, outstanding, footer})
            QVERIFY2(line >= 0, qPrintable(text));
        QVERIFY(title < month && month < headings && headings < c1 && c1 < yuan && yuan < dollar);
        QVERIFY(dollar < c2 && c2 < c2Yuan && c2Yuan < totals && totals < received &&
                received < outstanding);
        QVERIFY(outstanding < footer);
        QVERIFY(lines.at(month).contains("制表日期："));
        QVERIFY(lines.at(c1).contains("C1"));
        QVERIFY(lines.at(yuan).contains("0.000") && lines.at(yuan).contains("人民币"));
        QVERIFY(lines.at(dollar).contains("美元"));
        QVERIFY(lines.at(footer).contains("第1页/共1页"));
    }

    void refusalsGoToStandardErrorAndWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString file = m_dir.filePath("refused.pdf");
        QTest::newRow("no such note") << QStringList{"print", "note", "N404", "--pdf", file} << "N404";
        QTest::newRow("no destination") << QStringList{"print", "note", "N1"} << "--pdf";
        QTest::newRow("no number") << QStringList{"print", "note", "--pdf", file} << "送货单号";
        QTest::newRow("unknown command") << QStringList{"frob"} << "frob";
        QTest::newRow("request by an unknown user")
            << QStringList{"print", "request", "--user", "nobody", "N1", "--pdf", file} << "nobody";
        QTest::newRow("request without a user")
            << QStringList{"print", "request", "N1", "--pdf", file} << "--user";
        QTest::newRow("request without a note")
            << QStringList{"print", "request", "--user", "admin", "--pdf", file} << "送货单号";
        QTest::newRow("request of no existing note")
            << QStringList{"print", "request", "--user", "admin", "N404", "N405", "--pdf", file} << "N404";
        QTest::newRow("stats of a month without notes")
            << QStringList{"print", "stats", "2003", "6", "--pdf", file} << "2003 年 6 月";
        QTest::newRow("stats of a month that is no whole number")
            << QStringList{"print", "stats", "2003", "5.5", "--pdf", file} << "必须是整数";
        QTest::newRow("stats without a month")
            << QStringList{"print", "stats", "2003", "--pdf", file} << "年和月";
        QTest::newRow("unknown printer")
            << QStringList{"print", "note", "N1", "--printer", "quarrow-no-such-printer"}
            << "quarrow-no-such-printer";
        QTest::newRow("unwritable file")
            << QStringList{"print", "note", "N1", "--pdf", "/nonexistent/dir/x.pdf"}
            << "/nonexistent/dir/x.pdf";
    }

    void refusalsGoToStandardErrorAndWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = cli(arguments);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!QFile::exists(m_dir.filePath("refused.pdf")));
    }

    void helpListsTheCommands()
    {
        const Run result = cli({"--help"});
        QCOMPARE(result.status, 0);
        QVERIFY(result.out.contains("print note"));
        QVERIFY(result.out.contains("print request --user"));
        QVERIFY(result.out.contains("print stats 年 月"));
        QVERIFY(result.out.contains("没有送货单时"));
        QVERIFY(result.out.contains("不需要登录"));
        QVERIFY(result.out.contains("export 文件"));
        QVERIFY(result.out.contains("import 文件 --yes"));
        QVERIFY(result.out.contains("import-sample --yes"));
    }

    // Over an existing file, which the export replaces and says so; outside a terminal the closing line
    // is all that is shown.
    void exportThenImportRestoresEveryRow()
    {
        seedExchangeExtras(*m_db);
        const QStringList before = tableRows(*m_db);
        const QString file = m_dir.filePath("backup.qex");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older backup") > 0);
        old.close();

        const Run exported = cli({"export", file});
        QVERIFY2(exported.status == 0, qPrintable(exported.err));
        QCOMPARE(exported.out,
                 QString("已导出 %1 行到“%2”，替换了原有的文件。\n").arg(before.size()).arg(file));

        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into cust (CustID, CustName) values ('GONE', '将被替换')");
        const Run imported = cli({"import", file, "--yes"});
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        QCOMPARE(imported.out,
                 QString("已从“%1”导入 %2 行，原有的数据已被替换。\n").arg(file).arg(before.size()));
        QVERIFY2(!imported.err.contains("警告"), qPrintable(imported.err));
        QCOMPARE(tableRows(*m_db), before);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-secret"));
        QVERIFY(TestSupport::logsIn(*m_db, "admin", "admin"));
    }

    void refusedImportsChangeNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // the template would empty every table
        const QString empty = DataExchange::templatePath();
        const QString garbage = m_dir.filePath("garbage.qex");
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no database at all") > 0);
        QTest::newRow("without --yes") << QStringList{"import", empty} << "--yes";
        QTest::newRow("sample without --yes") << QStringList{"import-sample"} << "--yes";
        QTest::newRow("without a file") << QStringList{"import", "--yes"} << "源文件";
        QTest::newRow("no such file")
            << QStringList{"import", m_dir.filePath("none.qex"), "--yes"} << m_dir.filePath("none.qex");
        QTest::newRow("no exchange file") << QStringList{"import", garbage, "--yes"} << garbage;
    }

    void refusedImportsChangeNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QStringList before = tableRows(*m_db);
        const Run result = cli(arguments);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(tableRows(*m_db), before);
    }

    // Nobody can log in afterwards: the tool says so, and goes on as told.
    void importOfAFileWithoutUsersWarnsAndEmptiesEveryTable()
    {
        const Run result = cli({"import", DataExchange::templatePath(), "--yes"});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QVERIFY2(result.err.contains("任何人都无法登录，除非重新初始化数据库"), qPrintable(result.err));
        QCOMPARE(tableRows(*m_db), QStringList());
    }

    void importOfTheSampleReplacesEveryUser()
    {
        const Run result = cli({"import-sample", "--yes"});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QVERIFY2(result.out.contains("实例数据中用户密码均为 qorvu ！"), qPrintable(result.out));
        QCOMPARE(
            TestSupport::scalar(*m_db, "select count(*) from SendNoteHeads where 送货单号 = 'N1'").toInt(),
            0);
        QStringList users;
        {
            SqlQuery query(*m_db, "select userID from users");
            query.exec();
            while (query.next())
                users << query.value(0).toString();
        }
        QVERIFY(!users.isEmpty());
        for (const QString &user : users)
            QVERIFY2(TestSupport::logsIn(*m_db, user, "qorvu"), qPrintable(user));
    }

    // The data of an embedded installation moved to the server: exported there, imported here.
    void exportFromTheEmbeddedEngineImportsIntoPostgres()
    {
        if (TestSupport::engine() != DbEngine::PostgreSQL)
            QSKIP("moves data from the embedded engine to PostgreSQL: runs with the PostgreSQL engine");
        QTemporaryDir folder;
        EmbeddedInstallation embedded(folder.path());
        TestSupport::clearDatabase(embedded.db());
        seed(embedded.db());
        seedExchangeExtras(embedded.db());
        const QStringList source = tableRows(embedded.db());
        const QString file = m_dir.filePath("embedded.qex");

        const Run exported = cli({"export", file}, embedded.environment());
        QVERIFY2(exported.status == 0, qPrintable(exported.err));
        QVERIFY2(!exported.out.contains("替换"), qPrintable(exported.out));
        exec(*m_db, "delete from SendNoteItems");
        const Run imported = cli({"import", file, "--yes"});
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        QCOMPARE(tableRows(*m_db), source);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-secret"));
    }

    // On a terminal the table and its percentage show on one line, which the closing line replaces.
    void showsProgressOnATerminal()
    {
        const QString file = m_dir.filePath("progress.qex");
        const QString command =
            QStringLiteral("'%1/quarrow-cli' export '%2'").arg(QCoreApplication::applicationDirPath(), file);
        const QString shown = tool("script", {"-qec", command, "/dev/null"});
        QVERIFY2(shown.contains(QRegularExpression("正在导出表：users\\.{6} \\d+%")), qPrintable(shown));
        QVERIFY2(shown.contains("\r\x1b[K已导出 "), qPrintable(shown));
    }
};

QUARROW_TEST_MAIN(tst_QuarrowCli)
#include "tst_QuarrowCli.moc"
