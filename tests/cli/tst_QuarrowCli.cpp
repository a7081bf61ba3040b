#include "TestSupport.h"

#include "db/DbConnection.h"

#include <QProcess>
#include <QTemporaryDir>

using TestSupport::exec;

namespace {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + "/" + program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Run cli(const QStringList &arguments)
{
    return run(QStringLiteral("quarrow-cli"), arguments);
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
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                    "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "说明, 送货人) values ('N1', '数量', '个', '公斤', '人民币', 'admin', 'C1', '当日送达', "
             "'王五')");
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('N1', 'PO-7', '镀锌螺栓', 'M8x40', 10, 2.5, 12.5, 3, '加急')");
        exec(*m_db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('N1', '运费', 30)");
        // a second currency for the payment request: 2.5 公斤 at 4 美元
        exec(*m_db,
             "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "送货人) values ('N2', '重量', '个', '公斤', '美元', 'admin', 'C1', '王五')");
        exec(*m_db,
             "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('N2', 'PO-8', '不锈钢垫片', 'M8', 10, 2.5, 4, 1, '')");
        // the statistics of May 2003: two currencies of C1, received and outstanding, and C2 without a
        // customer record
        for (const auto &[number, cust, currency, closed, date] :
             {std::tuple{"S1", "C1", "人民币", 1, "2003-05-01 00:00:00"},
              {"S2", "C1", "美元", 0, "2003-05-20 09:00:00"},
              {"S3", "C2", "人民币", 0, "2003-05-31 23:59:59"}})
            exec(
                *m_db,
                "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 货款已收, 日期) "
                "values (:n, '数量', :currency, 'admin', :cust, :closed, :date)",
                {{"n", number}, {"cust", cust}, {"currency", currency}, {"closed", closed}, {"date", date}});
        for (const auto &[number, price] : {std::pair{"S1", 12.5}, {"S2", 7.0}, {"S3", 0.1}, {"S3", 0.2}})
            exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
                 {{"n", number}, {"price", price}});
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
    }
};

QUARROW_TEST_MAIN(tst_QuarrowCli)
#include "tst_QuarrowCli.moc"
