/*
 * Runs the command-line tool as a separate process against the test database, which init() empties
 * and reseeds before every test. Prints are checked through the text and page size reported by the
 * PDF tools, spreadsheets through XlsxReadBack, and CSV files byte for byte. Each refusal must
 * exit with status 1, say why on standard error, and leave files and tables as they were. Export,
 * import, backup and restore are checked by comparing tableRows before and after. One test builds
 * a second installation in temporary folders and hands its environment to the child process.
 */
#include "TestSupport.h"
#include "XlsxReadBack.h"

#include "db/DatabaseCreator.h"
#include "db/DbConnection.h"
#include "db/PasswordHash.h"
#include "db/SqlQuery.h"
#include "exchange/BackupStore.h"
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
    // Stays −1, with empty output, when the process does not finish within a minute, so any check
    // for status 0 then fails.
    int status = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // The tool is expected beside the test executable.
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

// Runs a program found on the path and returns only its standard output. When the program cannot
// start or time runs out, the text is empty or partial, and the checks on it fail.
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
    // Returns the first line containing needle, so a text that appears on several lines finds the
    // one nearest the top.
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(needle))
            return i;
    return -1;
}

// The letterhead, a customer and the notes that the prints show.
void seed(DbConnection &db)
{
    // The letterhead row that the prints put at their top and bottom.
    exec(db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
             "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
    exec(db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
    // N1 is priced by quantity: 10 × 12.5 = 125 for its one item, plus a fee of 30, makes 155 in
    // all.
    exec(db, "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "说明, 送货人) values ('N1', '数量', '个', '公斤', '人民币', 'admin', 'C1', '当日送达', "
             "'王五')");
    exec(db, "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 重量, 单价, 件数, 备注) "
             "values ('N1', 'PO-7', '镀锌螺栓', 'M8x40', 10, 2.5, 12.5, 3, '加急')");
    exec(db, "insert into SendNoteFee (送货单号, 费用说明, 金额) values ('N1', '运费', 30)");
    // a second currency for the payment request: 2.5 公斤 at 4 美元
    exec(db, "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, 客户编号, "
             "送货人) values ('N2', '重量', '个', '公斤', '美元', 'admin', 'C1', '王五')");
    // N2 is priced by weight, so its item comes to 2.5 × 4 = 10 rather than 10 × 4.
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
    // One unit each: S1 12.5, S2 7, and S3 0.1 + 0.2 = 0.3. That makes 12.8 in the currency of S1
    // and S3 for the month.
    for (const auto &[number, price] : {std::pair{"S1", 12.5}, {"S2", 7.0}, {"S3", 0.1}, {"S3", 0.2}})
        exec(db, "insert into SendNoteItems (送货单号, 数量, 单价) values (:n, 1, :price)",
             {{"n", number}, {"price", price}});
}

// What an exchange must carry besides: a second user with a password of its own, a customer with every
// column, and the note counter.
void seedExchangeExtras(DbConnection &db)
{
    // The password is stored hashed, as the logins expect, so logging in with it afterwards proves
    // it survived the round trip.
    exec(db, "insert into users (userID, userPwd, admin, userName) values ('li', :pwd, 0, '李明')",
         {{"pwd", PasswordHash::hash(QStringLiteral("li-secret"))}});
    // Values by position fill every column of the row. The note holds a tab and a line break,
    // which an exchange must carry unchanged.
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
        // The child gets these folders through the two XDG variables; this process uses them only
        // inside the block below.
        const QString config = folder + QStringLiteral("/config");
        const QString data = folder + QStringLiteral("/data");
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        ConnectionSettings connection;
        {
            // While redirected lives, TAppReg writes the settings into the new config folder, and
            // the connection is read back from them.
            const FoldersRedirected redirected(config, data);
            TAppReg settings;
            settings.OpenKey(TAppReg::AppRegPath());
            settings.setDBServer(QStringLiteral("."));
            settings.setSaPwd(QStringLiteral("second-installation-password"));
            // The connection is copied out before the folders return to this process's own, and
            // the database below is made and opened from that copy.
            connection = StoredConnection::fromSettings(settings);
        }
        // Creates the second installation's database, then keeps a connection to it for db().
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
        // Saves the current values, empty when unset, before redirecting.
        FoldersRedirected(const QString &config, const QString &data)
            : m_config(qgetenv("XDG_CONFIG_HOME")), m_data(qgetenv("XDG_DATA_HOME"))
        {
            redirect(config.toUtf8(), data.toUtf8());
        }
        // Puts the saved values back when the scope ends; copying is forbidden, so this happens
        // once.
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

    // The system environment with the two folders replaced, for cli() calls on this installation.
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
    // Holds the PDFs, spreadsheets, exchange files and the settings' backup folder for the whole
    // run.
    QTemporaryDir m_dir;

    QString backupFolder() const { return m_dir.filePath("backups"); }
    // Lists the backup files in folder; the tests take first() as the one made last.
    QList<BackupFile> backups(const QString &folder) const
    {
        return BackupStore(folder, std::nullopt).list();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        // One database serves the whole run, emptied between tests by init().
        m_db = TestSupport::createDatabase();
        // where every import backs the data up first
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        // The child reads these same settings, so every import and restore by the tool backs up
        // into backupFolder().
        settings.WriteValue("VoraQuarrowBackupFolder", rvString, backupFolder());
    }

    void init()
    {
        // Every test starts from the seeded rows alone.
        TestSupport::clearDatabase(*m_db);
        seed(*m_db);
    }

    void printsTheNoteAsAHalfA4Pdf()
    {
        const QString file = m_dir.filePath("note.pdf");
        const Run result = cli({"print", "note", "N1", "--pdf", file});
        // On failure, the tool's standard error becomes the message.
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QVERIFY(
            tool("pdfinfo", {file}).contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 42[01]")));

        // -layout keeps each printed line on one text line, so positions on the page compare as
        // indexes into lines.
        const QStringList lines = tool("pdftotext", {"-layout", file, "-"}).split('\n');
        const int letterhead = lineOf(lines, "东方五金厂送货单");
        const int address = lineOf(lines, "地址：滨江路8号");
        const int number = lineOf(lines, "NO. N1");
        const int currency = lineOf(lines, "币种：人民币");
        const int headings = lineOf(lines, "货品名称");
        const int goods = lineOf(lines, "镀锌螺栓");
        const int fee = lineOf(lines, "运费");
        const int legend = lineOf(lines, "白联：存根");
        // A mark that is missing prints the whole text as the failure.
        for (int line : {letterhead, address, number, currency, headings, goods, fee, legend})
            QVERIFY2(line >= 0, qPrintable(lines.join('\n')));
        // The order of the found lines is the order on the page: letterhead above address, number
        // and currency above the headings, and goods, fee and legend below them.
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
        // The user is given in capitals and the notes in reverse order. The request still names
        // the user as stored, and lists N1's currency group before N2's.
        const Run result = cli({"print", "request", "--user", "ADMIN", "N2", "N1", "--pdf", file});
        QVERIFY2(result.status == 0, qPrintable(result.err));

        const QStringList lines = tool("pdftotext", {"-layout", file, "-"}).split('\n');
        const QString text = lines.join('\n');
        const int customer = lineOf(lines, "厂商：甲公司");
        const int yuan = lineOf(lines, "币种：人民币");
        // 155 = 125 for N1's goods + 30 fee; N2's 10 = 2.5 × 4, priced by weight.
        const int yuanTotal = lineOf(lines, "金额合计：155");
        const int dollar = lineOf(lines, "币种：美元");
        const int dollarTotal = lineOf(lines, "金额合计：10");
        for (int line : {customer, yuan, yuanTotal, dollar, dollarTotal})
            QVERIFY2(line >= 0, qPrintable(text));
        QVERIFY(customer < yuan && yuan < yuanTotal && yuanTotal < dollar && dollar < dollarTotal);
        // The total in words stands on the same line as the total in figures.
        QVERIFY2(lines.at(yuanTotal).contains("金额大写：壹佰伍拾伍元整"), qPrintable(lines.at(yuanTotal)));
        QVERIFY2(lines.at(dollarTotal).contains("金额大写：壹拾元整"), qPrintable(lines.at(dollarTotal)));
        QVERIFY2(text.contains("制表人：admin"), qPrintable(text.mid(text.indexOf("白联"))));
    }

    // A group per customer with a line per currency, and the month's sums per currency.
    void printsTheMonthsStatisticsAsPdf()
    {
        const QString file = m_dir.filePath("stats.pdf");
        // Year and month are separate arguments; only S1, S2 and S3 are dated in May 2003.
        const Run result = cli({"print", "stats", "2003", "5", "--pdf", file});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        const QString info = tool("pdfinfo", {file});
        // The statistics print on a full portrait A4 page.
        QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")),
                 qPrintable(info));

        const QStringList lines = tool("pdftotext", {"-layout", file, "-"}).split('\n');
        const QString text = lines.join('\n');
        const int title = lineOf(lines, "业务统计报表");
        const int month = lineOf(lines, "统计月份：2003 年 5 月");
        const int headings = lineOf(lines, "客户编号");
        const int c1 = lineOf(lines, "甲公司");
        // The grid shows three decimals: C1's received 12.500 in one currency, its outstanding
        // 7.000 in the other, and C2's 0.300 = 0.1 + 0.2.
        const int yuan = lineOf(lines, "12.500");
        const int dollar = lineOf(lines, "7.000");
        const int c2 = lineOf(lines, "C2");
        const int c2Yuan = lineOf(lines, "0.300");
        // The sums per currency: 12.8 = 12.5 + 0.3 in the first currency, 7 in the second, split
        // into received and outstanding as seeded.
        const int totals = lineOf(lines, "2003 年 5 月，所有送货单款项总和：人民币 12.8；美元 7；");
        const int received = lineOf(lines, "已收货款总和：人民币 12.5；美元 0；");
        const int outstanding = lineOf(lines, "未收货款总和：人民币 0.3；美元 7；");
        // lineOf gives the first line with the factory name, so the order check below also
        // requires that name to appear nowhere above the sums.
        const int footer = lineOf(lines, "东方五金厂");
        for (int line :
             {title, month, headings, c1, yuan, dollar, c2, c2Yuan, totals, received, outstanding, footer})
            QVERIFY2(line >= 0, qPrintable(text));
        QVERIFY(title < month && month < headings && headings < c1 && c1 < yuan && yuan < dollar);
        QVERIFY(dollar < c2 && c2 < c2Yuan && c2Yuan < totals && totals < received &&
                received < outstanding);
        QVERIFY(outstanding < footer);
        // The print date shares the month's line, and the page count shares the footer's.
        QVERIFY(lines.at(month).contains("制表日期："));
        QVERIFY(lines.at(c1).contains("C1"));
        QVERIFY(lines.at(yuan).contains("0.000") && lines.at(yuan).contains("人民币"));
        QVERIFY(lines.at(dollar).contains("美元"));
        QVERIFY(lines.at(footer).contains("第1页/共1页"));
    }

    // The statistics screen's grid and summary: the amounts numbers with two decimals.
    void savesTheMonthsStatisticsAsSpreadsheets()
    {
        const QString workbook = m_dir.filePath("stats.xlsx");
        // --xlsx writes a workbook of two sheets, the grid and the summary.
        Run result = cli({"print", "stats", "2003", "5", "--xlsx", workbook});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QString error;
        const QJsonArray sheets = XlsxReadBack::sheets(workbook, &error);
        QVERIFY2(sheets.size() == 2, qPrintable(error));
        // Joins each row's cell texts with '|'. An empty cell leaves nothing between the bars, as
        // C2's missing name shows.
        const auto rowsOf = [](const QJsonObject &sheet) -> QStringList {
            QStringList rows;
            for (const QStringList &row : XlsxReadBack::texts(sheet))
                rows << row.join('|');
            return rows;
        };
        QCOMPARE(rowsOf(sheets.at(0).toObject()),
                 QStringList({"客户姓名|客户ID|已收货款|未收货款|货币", "甲公司|C1|12.5|0|人民币",
                              "甲公司|C1|0|7|美元", "|C2|0|0.3|人民币"}));
        QCOMPARE(rowsOf(sheets.at(1).toObject()), QStringList({"货币|款项总和|已收货款总和|未收货款总和",
                                                               "人民币|12.8|12.5|0.3", "美元|7|0|7"}));
        // Row 3 is C2's line under the header, and column 3 its outstanding 0.3. The cell is
        // stored as a number with a two-decimal format, not as text.
        const QJsonObject amount =
            sheets.at(0).toObject().value("rows").toArray().at(3).toArray().at(3).toObject();
        QCOMPARE(amount.value("t").toString(), "n");
        QCOMPARE(amount.value("f").toString(), "0.00");

        const QString text = m_dir.filePath("stats.csv");
        result = cli({"print", "stats", "2003", "5", "--csv", text});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The same tables as CSV: a byte order mark, CRLF line ends, two decimals everywhere, and
        // one empty line between the grid and the summary.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF"
                                            "客户姓名,客户ID,已收货款,未收货款,货币\r\n"
                                            "甲公司,C1,12.50,0.00,人民币\r\n"
                                            "甲公司,C1,0.00,7.00,美元\r\n"
                                            ",C2,0.00,0.30,人民币\r\n"
                                            "\r\n"
                                            "货币,款项总和,已收货款总和,未收货款总和\r\n"
                                            "人民币,12.80,12.50,0.30\r\n"
                                            "美元,7.00,0.00,7.00\r\n"));
    }

    // As the delivery-note screen lists them for that user: every user's notes for a 高级管理员, the
    // own ones for anybody else.
    void listsNotesAsTheNoteListShowsThem_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("administrator, all notes")
            << QStringList{"--user", "ADMIN"} << QStringList{"L1,,否",       "N1,甲公司,否", "N2,甲公司,否",
                                                             "S1,甲公司,是", "S2,甲公司,否", "S3,,否"};
        QTest::newRow("administrator, open notes of a month")
            << QStringList{"--user", "admin", "--open", "--year", "2003", "--month", "05"}
            << QStringList{"S2,甲公司,否", "S3,,否"};
        QTest::newRow("another user, own notes only")
            << QStringList{"--user", "li"} << QStringList{"L1,,否"};
        QTest::newRow("another user, a month without own notes")
            << QStringList{"--user", "li", "--year", "2003", "--month", "5"} << QStringList();
    }

    void listsNotesAsTheNoteListShowsThem()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, rows);
        // L1 belongs to the user li and to C9, which has no customer row in the seed, so its
        // customer name stays empty.
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', 'x', 0, '李明')");
        exec(*m_db, "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号) "
                    "values ('L1', '数量', '人民币', 'li', 'C9')");
        const QString file = m_dir.filePath("notes.csv");
        const Run result = cli(QStringList{"print", "notes", "--csv", file} + options);
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QFile text(file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Compared after UTF-8 decoding, so the byte order mark is the single character U+FEFF,
        // followed by the header and one CRLF-ended line per expected row.
        QString expected = "\uFEFF送货单号,客户名称,已结单\r\n";
        for (const QString &row : rows)
            expected += row + "\r\n";
        QCOMPARE(QString::fromUtf8(text.readAll()), expected);
    }

    // As of 2003-06-30, S3 is 30 days old and S2 41; N1 and N2 are dated later. An administrator's
    // report covers every user's notes, under the letterhead, with each currency's totals.
    void printsTheReceivablesByAgeAsPdf()
    {
        const QString file = m_dir.filePath("aging.pdf");
        const Run result =
            cli({"print", "aging", "--user", "ADMIN", "--as-of", "2003-06-30", "--pdf", file});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        const QStringList lines = tool("pdftotext", {"-layout", file, "-"}).split('\n');
        const QString text = lines.join('\n');
        const int letterhead = lineOf(lines, "东方五金厂");
        const int title = lineOf(lines, "账龄分析表");
        const int scope = lineOf(lines, "截止日期：2003-06-30");
        const int headings = lineOf(lines, "90天以上");
        const int c1 = lineOf(lines, "甲公司");
        const int c2 = lineOf(lines, "C2");
        // the words of each line, however many blanks the layout puts between them
        QStringList words;
        for (const QString &line : lines)
            words << line.simplified();
        const int address = lineOf(words, "地址：滨江路8号 电话：0571-8888 传真：0571-9999");
        const int yuanTotal = lineOf(words, "合计 人民币");
        const int dollarTotal = lineOf(words, "合计 美元");
        const int footer = lineOf(lines, "第1页/共1页");
        for (int line :
             {letterhead, address, title, scope, headings, c1, c2, yuanTotal, dollarTotal, footer})
            QVERIFY2(line >= 0, qPrintable(text));
        QVERIFY(letterhead < address && address < title && title < scope && scope < headings);
        QVERIFY(headings < c1 && c1 < c2 && c2 < yuanTotal && yuanTotal < dollarTotal &&
                dollarTotal < footer);
        QVERIFY(lines.at(scope).contains("范围：全部用户的送货单"));
        // Drops the first two words. For C1 these are its id and name, leaving the currency first.
        // For C2, which has no name, they are its id and currency. For a total line they are the
        // total word and the currency.
        const auto figures = [&words](int line) { return words.at(line).split(' ').mid(2); };
        // C1's dollar note S2 lands in 31–60 days, with its 7.00 repeated as the total; C2's 0.30
        // from S3 lands in 0–30.
        QCOMPARE(figures(c1), QStringList({"美元", "0.00", "7.00", "0.00", "0.00", "7.00"}));
        QCOMPARE(figures(c2), QStringList({"0.30", "0.00", "0.00", "0.00", "0.30"}));
        QCOMPARE(figures(yuanTotal), QStringList({"0.30", "0.00", "0.00", "0.00", "0.30"}));
        QCOMPARE(figures(dollarTotal), QStringList({"0.00", "7.00", "0.00", "0.00", "7.00"}));
        QVERIFY(lines.at(footer).contains("东方五金厂"));
    }

    // Anybody else gets his own notes only, here as a spreadsheet as the screen saves it.
    void savesAUsersReceivablesByAgeAsASpreadsheet()
    {
        exec(*m_db, "insert into users (userID, userPwd, admin, userName) values ('li', 'x', 0, '李明')");
        exec(*m_db, "insert into SendNoteHeads (送货单号, 计价单位, 货币, 用户ID, 客户编号, 货款已收, 日期) "
                    "values ('L1', '数量', '人民币', 'li', 'C9', 0, '2003-04-01 08:00:00')");
        exec(*m_db, "insert into SendNoteItems (送货单号, 数量, 单价) values ('L1', 3, 1.5)");
        const QString file = m_dir.filePath("aging.csv");
        // L1 is dated 2003-04-01, 90 days before the as-of day (30 to May 1, 31 to June 1, 29 to
        // June 30). That is the top of 61–90, where 3 × 1.5 = 4.50 is owed. li sees only L1.
        const Run result = cli({"print", "aging", "--user", "li", "--as-of", "2003-06-30", "--csv", file});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QFile text(file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        QCOMPARE(text.readAll(), QByteArray("\xEF\xBB\xBF"
                                            "客户ID,客户姓名,货币,0–30天,31–60天,61–90天,90天以上,合计\r\n"
                                            "C9,,人民币,0.00,0.00,4.50,0.00,4.50\r\n"
                                            "\r\n"
                                            "货币,0–30天,31–60天,61–90天,90天以上,合计\r\n"
                                            "人民币,0.00,0.00,4.50,0.00,4.50\r\n"));
    }

    void refusalsGoToStandardErrorAndWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Every row that would write a file names this one path, which the test then checks was
        // never made. The unwritable rows name folders that do not exist instead.
        const QString file = m_dir.filePath("refused.pdf");
        // Each message is a piece the error must contain: the argument at fault, or the option or
        // word that was missing.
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
        // 5.5 here, and 五 for the notes, are refused as months that are not whole numbers.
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
        QTest::newRow("unwritable spreadsheet")
            << QStringList{"print", "stats", "2003", "5", "--xlsx", "/nonexistent/dir/x.xlsx"}
            << "无法写入文件“/nonexistent/dir/x.xlsx”";
        QTest::newRow("stats spreadsheet of a month without notes")
            << QStringList{"print", "stats", "2003", "6", "--csv", file} << "2003 年 6 月";
        // Two destinations at once are refused, even for a month with notes.
        QTest::newRow("stats to two destinations")
            << QStringList{"print", "stats", "2003", "5", "--pdf", file, "--csv", file} << "四者选一";
        QTest::newRow("notes without a user") << QStringList{"print", "notes", "--csv", file} << "--user";
        QTest::newRow("notes of an unknown user")
            << QStringList{"print", "notes", "--user", "nobody", "--csv", file} << "nobody";
        QTest::newRow("notes as a pdf")
            << QStringList{"print", "notes", "--user", "admin", "--pdf", file} << "--xlsx";
        QTest::newRow("notes of a year without its month")
            << QStringList{"print", "notes", "--user", "admin", "--year", "2003", "--csv", file}
            << "--month";
        QTest::newRow("notes of a month that is no whole number")
            << QStringList{"print", "notes",   "--user", "admin", "--year",
                           "2003",  "--month", "五",     "--csv", file}
            << "必须是整数";
        QTest::newRow("aging without a user") << QStringList{"print", "aging", "--pdf", file} << "--user";
        QTest::newRow("aging of an unknown user")
            << QStringList{"print", "aging", "--user", "nobody", "--pdf", file} << "nobody";
        QTest::newRow("aging as of no day")
            << QStringList{"print", "aging", "--user", "admin", "--as-of", "2003-02-30", "--pdf", file}
            << "2003-02-30";
        // By 2003-04-30 no outstanding note exists: S2 and S3 are dated in May, S1 is received,
        // and N1 and N2 are later.
        QTest::newRow("aging before any note")
            << QStringList{"print", "aging", "--user", "admin", "--as-of", "2003-04-30", "--pdf", file}
            << "截至 2003-04-30 没有未收款的送货单";
        QTest::newRow("aging spreadsheet before any note")
            << QStringList{"print", "aging", "--user", "admin", "--as-of", "2003-04-30", "--xlsx", file}
            << "截至 2003-04-30 没有未收款的送货单";
    }

    void refusalsGoToStandardErrorAndWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = cli(arguments);
        // Status 1 marks every refusal.
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!QFile::exists(m_dir.filePath("refused.pdf")));
    }

    void helpListsTheCommands()
    {
        const Run result = cli({"--help"});
        // Help exits with 0 and writes to standard output, unlike the refusals.
        QCOMPARE(result.status, 0);
        QVERIFY(result.out.contains("print note"));
        QVERIFY(result.out.contains("print request --user"));
        QVERIFY(result.out.contains("print stats 年 月"));
        QVERIFY(result.out.contains("--xlsx 文件 | --csv 文件"));
        QVERIFY(result.out.contains("print notes --user 用户ID"));
        QVERIFY(result.out.contains("print aging --user 用户ID [--as-of 年-月-日]"));
        QVERIFY(result.out.contains("没有送货单时"));
        QVERIFY(result.out.contains("不需要登录"));
        QVERIFY(result.out.contains("export 文件"));
        QVERIFY(result.out.contains("import 文件 --yes"));
        QVERIFY(result.out.contains("import-sample --yes"));
        QVERIFY(result.out.contains("backup [文件夹]"));
        QVERIFY(result.out.contains("restore 文件 --yes"));
    }

    // A backup into a folder of one's own, restored over other data after the refusal without --yes.
    void backupThenRestoreBringsBackEveryRow()
    {
        seedExchangeExtras(*m_db);
        const QStringList before = tableRows(*m_db);
        QTemporaryDir own;
        const Run backedUp = cli({"backup", own.path()});
        QVERIFY2(backedUp.status == 0, qPrintable(backedUp.err));
        // A folder named on the command line receives exactly one file. The message repeats that
        // file's path and a count equal to the number of rows tableRows lists.
        QCOMPARE(backups(own.path()).size(), 1);
        const QString file = backups(own.path()).first().path;
        QCOMPARE(backedUp.out, QString("已备份 %1 行到“%2”。\n").arg(before.size()).arg(file));

        TestSupport::clearDatabase(*m_db);
        const QStringList cleared = tableRows(*m_db);
        // Without --yes, the restore exits 1, names the option, and leaves the cleared tables as
        // they are.
        const Run refused = cli({"restore", file});
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains("--yes"), qPrintable(refused.err));
        QCOMPARE(tableRows(*m_db), cleared);

        const qsizetype backupsBefore = backups(backupFolder()).size();
        // With --yes, the tool first backs the current, cleared data up into the settings' folder
        // and then replaces it from the backup. li's hashed password comes back, so li can log in.
        const Run restored = cli({"restore", file, "--yes"});
        QVERIFY2(restored.status == 0, qPrintable(restored.err));
        QCOMPARE(tableRows(*m_db), before);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-secret"));
        QCOMPARE(backups(backupFolder()).size(), backupsBefore + 1);
        const QString saved = backups(backupFolder()).first().path;
        QCOMPARE(restored.out,
                 QString("已将原有数据备份到“%1”。\n已从备份“%2”恢复 %3 行，原有的数据已被替换。\n")
                     .arg(saved, file)
                     .arg(before.size()));
        // what the restore replaced can come back in turn
        DataExchange(*m_db).importFrom(saved);
        // Importing that new backup in-process returns the cleared tables, so the backup taken
        // before the restore held what was there.
        QCOMPARE(tableRows(*m_db), cleared);
    }

    // Only the settings' folder is kept to the number set; a folder named on the command line loses nothing.
    void backupKeepsTheNumberSetOnlyInTheSettingsFolder()
    {
        QTemporaryDir own;
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        // Points the settings' folder at a subfolder of own, so that the two folders' files count
        // apart, and keeps 2 there.
        settings.WriteValue("VoraQuarrowBackupFolder", rvString, own.filePath("auto"));
        settings.WriteValue("VoraQuarrowBackupsKept", rvInteger, 2);
        for (int i = 0; i < 3; ++i) {
            // Three rounds, each backing up once through the settings and once into own, make
            // three files for each folder before any pruning.
            for (const QStringList &arguments : {QStringList{"backup"}, QStringList{"backup", own.path()}}) {
                const Run result = cli(arguments);
                QVERIFY2(result.status == 0, qPrintable(result.err));
            }
        }
        // Puts the settings back for the tests that follow, before anything is compared.
        settings.WriteValue("VoraQuarrowBackupFolder", rvString, backupFolder());
        settings.WriteValue("VoraQuarrowBackupsKept", rvInteger, 30);
        QCOMPARE(backups(own.filePath("auto")).size(), 2);
        QCOMPARE(backups(own.path()).size(), 3);
    }

    // Over an existing file, which the export replaces and says so; outside a terminal the closing line
    // is all that is shown.
    void exportThenImportRestoresEveryRow()
    {
        seedExchangeExtras(*m_db);
        const QStringList before = tableRows(*m_db);
        const QString file = m_dir.filePath("backup.qex");
        QFile old(file);
        // A file already in place, so the export must replace it and say so.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older backup") > 0);
        old.close();

        const Run exported = cli({"export", file});
        QVERIFY2(exported.status == 0, qPrintable(exported.err));
        QCOMPARE(exported.out,
                 QString("已导出 %1 行到“%2”，替换了原有的文件。\n").arg(before.size()).arg(file));

        TestSupport::clearDatabase(*m_db);
        // A row that exists only before the import, which the import must remove.
        exec(*m_db, "insert into cust (CustID, CustName) values ('GONE', '将被替换')");
        const qsizetype backupsBefore = backups(backupFolder()).size();
        const Run imported = cli({"import", file, "--yes"});
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        // The import backs up first, adding exactly one file to the settings' folder, and its
        // message names that file's path.
        QCOMPARE(backups(backupFolder()).size(), backupsBefore + 1);
        QCOMPARE(imported.out,
                 QString("已将原有数据备份到“%1”。\n已从“%2”导入 %3 行，原有的数据已被替换。\n")
                     .arg(backups(backupFolder()).first().path, file)
                     .arg(before.size()));
        // The exchanged data holds users, so no warning about logins may appear.
        QVERIFY2(!imported.err.contains("警告"), qPrintable(imported.err));
        QCOMPARE(tableRows(*m_db), before);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-secret"));
        // Both users log in with their own passwords after the round trip.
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
        // The file closes when the data function returns, so its contents are on disk before the
        // rows run.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no database at all") > 0);
        // Without --yes, even a file that would empty every table changes nothing.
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
        // Every refusal must leave the tables exactly as tableRows saw them before.
        const QStringList before = tableRows(*m_db);
        const Run result = cli(arguments);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(tableRows(*m_db), before);
    }

    // Nobody can log in afterwards: the tool says so, and goes on as told.
    void importOfAFileWithoutUsersWarnsAndEmptiesEveryTable()
    {
        // The template has no rows, so the import empties every table and still exits 0 after the
        // warning.
        const Run result = cli({"import", DataExchange::templatePath(), "--yes"});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        QVERIFY2(result.err.contains("任何人都无法登录，除非重新初始化数据库"), qPrintable(result.err));
        QCOMPARE(tableRows(*m_db), QStringList());
    }

    void importOfTheSampleReplacesEveryUser()
    {
        const Run result = cli({"import-sample", "--yes"});
        QVERIFY2(result.status == 0, qPrintable(result.err));
        // The message tells the one password that all sample users share; the loop below logs each
        // of them in with it.
        QVERIFY2(result.out.contains("实例数据中用户密码均为 qorvu ！"), qPrintable(result.out));
        // N1 from the seed is gone, so the sample replaced the data rather than adding to it.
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
        // An empty user list would pass the loop, so it is ruled out first.
        QVERIFY(!users.isEmpty());
        for (const QString &user : users)
            QVERIFY2(TestSupport::logsIn(*m_db, user, "qorvu"), qPrintable(user));
    }

    // The data of an embedded installation moved to the server: exported there, imported here.
    void exportFromTheEmbeddedEngineImportsIntoPostgres()
    {
        // Needs the server as the test database and the embedded engine beside it.
        if (TestSupport::engine() != DbEngine::PostgreSQL)
            QSKIP("moves data from the embedded engine to PostgreSQL: runs with the PostgreSQL engine");
        QTemporaryDir folder;
        EmbeddedInstallation embedded(folder.path());
        // The embedded database gets the same seed and extras that the server tests use.
        TestSupport::clearDatabase(embedded.db());
        seed(embedded.db());
        seedExchangeExtras(embedded.db());
        const QStringList source = tableRows(embedded.db());
        const QString file = m_dir.filePath("embedded.qex");

        const Run exported = cli({"export", file}, embedded.environment());
        QVERIFY2(exported.status == 0, qPrintable(exported.err));
        // The file is new, so the export's message says nothing about replacing one.
        QVERIFY2(!exported.out.contains("替换"), qPrintable(exported.out));
        // Deleting the server's note items gives the import something to replace.
        exec(*m_db, "delete from SendNoteItems");
        // The import runs with the default environment, into the server database.
        const Run imported = cli({"import", file, "--yes"});
        QVERIFY2(imported.status == 0, qPrintable(imported.err));
        // The server now holds exactly the embedded rows, the deleted items included.
        QCOMPARE(tableRows(*m_db), source);
        QVERIFY(TestSupport::logsIn(*m_db, "li", "li-secret"));
    }

    // On a terminal the table and its percentage show on one line, which the closing line replaces.
    void showsProgressOnATerminal()
    {
        const QString file = m_dir.filePath("progress.qex");
        // Single quotes keep each path whole for the shell that script starts.
        const QString command =
            QStringLiteral("'%1/quarrow-cli' export '%2'").arg(QCoreApplication::applicationDirPath(), file);
        // script runs the command on a pseudo-terminal and writes its own record to /dev/null. The
        // tool's output reaches this process's reading end as a terminal would show it.
        const QString shown = tool("script", {"-qec", command, "/dev/null"});
        // While exporting, the progress line names the table, follows it with exactly six dots,
        // and shows a percentage.
        QVERIFY2(shown.contains(QRegularExpression("正在导出表：users\\.{6} \\d+%")), qPrintable(shown));
        // A carriage return and the erase-to-end-of-line sequence clear the progress line before
        // the closing line.
        QVERIFY2(shown.contains("\r\x1b[K已导出 "), qPrintable(shown));
    }
};

QUARROW_TEST_MAIN(tst_QuarrowCli)
#include "tst_QuarrowCli.moc"
