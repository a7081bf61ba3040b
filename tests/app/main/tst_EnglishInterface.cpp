/*
 * Checks that the interface and printed documents follow two separate language settings.
 * setLanguages writes or removes both settings and installs the translations. The tests then build
 * the main window, a delivery-note screen and help pages, or print a payment request through
 * PrtDllEntry. For printing, ReportPreview's hook is redirected to write a PDF, whose text
 * pdftotext extracts. A last test runs lrelease on each translation catalogue and requires that no
 * entry is left unfinished. cleanupTestCase clears the hook and both settings so later tests see
 * the defaults.
 */
#include "TestSupport.h"

#include "Figcaps.h"
#include "Report.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "db/DbConnection.h"
#include "main/TForm_MainCtrl.h"
#include "settings/InterfaceLanguage.h"
#include "settings/TAppReg.h"
#include "ui/LabeledEdit.h"
#include "ui/ShowHelpPage.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

// The print entry is called as a plain C function with the application window, the note numbers
// and the author ID.
extern "C" void PrtDllEntry(QWidget *appWindow, const QStringList *noteNumbers, const QString *authorId);

using TestSupport::exec;

namespace {

// Writes a language setting ("en", another value, or none when empty) and installs what it asks for.
void setLanguages(const QString &interface, const QString &documents)
{
    TAppReg reg;
    reg.OpenKey(TAppReg::AppRegPath());
    for (const auto &[name, value] : {std::pair{QStringLiteral("VoraQuarrowLanguage"), interface},
                                      std::pair{QStringLiteral("VoraQuarrowDocumentLanguage"), documents}}) {
        // An empty value removes the setting instead of storing an empty string.
        if (value.isEmpty())
            reg.RemoveKey(name);
        else
            reg.WriteValue(name, rvString, value);
    }
    InterfaceLanguage::install();
}

// Runs a program to completion and returns its combined stdout and stderr; a 30-second timeout or
// a nonzero exit returns an empty string, which makes the callers' contains checks fail.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class tst_EnglishInterface : public QObject
{
    Q_OBJECT

    std::unique_ptr<DbConnection> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        QUARROW_REQUIRE_TEST_DATABASE();
        m_db = TestSupport::createDatabase();
        TestSupport::startAsAdmin();
    }

    void cleanupTestCase()
    {
        ReportPreview::setHook({});
        setLanguages({}, {});
    }

    void windowsSpeakTheLanguageOfTheSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("englishLocale");
        QTest::addColumn<bool>("english");
        // Only the setting en gives English; an English system locale with no setting, or another
        // language, stays Chinese.
        QTest::newRow("en") << "en" << false << true;
        QTest::newRow("none") << "" << false << false;
        QTest::newRow("none, English locale") << "" << true << false;
        QTest::newRow("another language") << "de" << true << false;
    }

    void windowsSpeakTheLanguageOfTheSetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, englishLocale);
        QFETCH(bool, english);
        // Remembers the default locale so that English is in force only while the languages are
        // installed.
        const QLocale before;
        if (englishLocale) {
            qputenv("LANG", "en_US.UTF-8");
            qputenv("LC_ALL", "en_US.UTF-8");
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        // The English locale is set only during install, so the result shows whether install
        // consults it.
        setLanguages(setting, {});
        qunsetenv("LC_ALL");
        qunsetenv("LANG");
        QLocale::setDefault(before);
        QCOMPARE(InterfaceLanguage::englishInterface(), english);
        const auto expected = [english](const char *chinese, const char *inEnglish) {
            return QString::fromUtf8(english ? inEnglish : chinese);
        };

        TestSupport::clearDatabase(*m_db);
        TForm_MainCtrl window(*m_db);
        QCOMPARE(window.windowTitle(), expected("沐垣  销售系统", "Muyuan Sales System"));
        QCOMPARE(window.findChild<QMenu *>("N_Operate")->title(), expected("操作(&C)", "&Tasks"));
        QCOMPARE(window.findChild<QMenu *>("N_DataBaseMng")->title(), expected("数据库(&J)", "&Database"));
        QCOMPARE(window.findChild<QAction *>("Action3")->text(), expected("送货单", "Delivery Notes"));
        QCOMPARE(window.findChild<QAction *>("N3")->text(), expected("水平排列(&S)", "Tile &Horizontally"));
        // Qt's own buttons follow: Chinese with the Chinese interface, Qt's English otherwise
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), expected("取消", "Cancel"));

        // Opening the delivery-note screen checks that windows created later also take the
        // language.
        window.findChild<QAction *>("Action3")->trigger();
        QWidget *sendNote = window.mdiArea()->activeSubWindow()->widget();
        QCOMPARE(sendNote->windowTitle(), expected("送货单", "Delivery Notes"));
        QCOMPARE(sendNote->findChild<QPushButton *>("BitBtn_AddNew")->text(), expected("新增(&N)", "&New"));
        QCOMPARE(sendNote->findChild<QPushButton *>("BitBtn_JieDan")->text(),
                 expected("结单(&J)", "C&lose"));
        QCOMPARE(sendNote->findChild<LabeledEdit *>("LabeledEdit_Sender")->label()->text(),
                 expected("送货人：", "Deliverer:"));

        // help pages likewise, the Chinese page standing in where an English one is missing
        const auto shownPage = [](const QString &page) {
            // Opens a page, closes its window at once and returns the path of the file actually
            // shown.
            auto *help = qobject_cast<QTextBrowser *>(ShowHelpPage(page));
            help->close();
            return help->source().path();
        };
        // English pages sit under html/en; a page with no English copy falls back to the plain
        // path, as missing.htm does in both languages.
        QCOMPARE(shownPage(QStringLiteral("html/login.htm")),
                 expected("/VoraQuarrowHelp/html/login.htm", "/VoraQuarrowHelp/html/en/login.htm"));
        QCOMPARE(shownPage(QStringLiteral("html/missing.htm")),
                 QStringLiteral("/VoraQuarrowHelp/html/missing.htm"));
    }

    // A payment request with its total in figures and in capital words, as a PDF's text.
    void documentsKeepTheirOwnLanguage_data()
    {
        QTest::addColumn<bool>("englishInterface");
        QTest::addColumn<bool>("english");
        // The two settings are varied apart, so only the document setting decides the report's
        // language.
        QTest::newRow("English interface") << true << false;
        QTest::newRow("English documents") << false << true;
        QTest::newRow("both English") << true << true;
    }

    void documentsKeepTheirOwnLanguage()
    {
        QFETCH(bool, englishInterface);
        QFETCH(bool, english);
        const auto setting = [](bool english) { return english ? QStringLiteral("en") : QString(); };
        setLanguages(setting(englishInterface), setting(english));
        TestSupport::clearDatabase(*m_db);
        exec(*m_db, "insert into FactoryInfo (工厂名称, 地址, 电话, 传真) "
                    "values ('东方五金厂', '滨江路8号', '0571-8888', '0571-9999')");
        exec(*m_db, "insert into cust (CustID, CustName, userID) values ('C1', '甲公司', 'admin')");
        exec(*m_db, "insert into SendNoteHeads (送货单号, 计价单位, 数量单位, 重量单位, 货币, 用户ID, "
                    "客户编号, 日期) "
                    "values ('N1', '数量', '个', '公斤', '人民币', 'admin', 'C1', '2024-03-05 10:00:00')");
        // One item of 10 at 6.25 gives the total of 62.5 checked below.
        exec(*m_db, "insert into SendNoteItems (送货单号, 订单号码, 货品名称, 规格, 数量, 单价) "
                    "values ('N1', 'PO-7', '镀锌螺栓', 'M8x40', 10, 6.25)");

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("request.pdf"));
        bool painted = false;
        // Replaces the preview with painting the generated report into the PDF; painted records
        // whether that happened.
        ReportPreview::setHook([&](const Report &report, const QString &, QWidget *) {
            QPdfWriter writer(file);
            painted = ReportPainter::paint(report.generate(), writer);
        });
        const QStringList numbers{QStringLiteral("N1")};
        const QString author = QStringLiteral("admin");
        PrtDllEntry(nullptr, &numbers, &author);
        QVERIFY(painted);

        const QString text =
            run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // The expected capital words come from OrvikFigcaps, given the same amount.
        const QString words = QString::fromUtf8(OrvikFigcaps("62.5"));
        const QStringList expected =
            english ? QStringList{"Total: 62.5", "In words: " + words, "Page 1 of 1"}
                    : QStringList{"金额合计：62.5", "金额大写：" + words, "第1页/共1页"};
        for (const QString &part : expected)
            QVERIFY2(text.contains(part), qPrintable(part + "\n" + text));
        // Checked in every row, so the capital words stay Chinese even when the document is
        // English.
        QVERIFY(words.startsWith(QStringLiteral("陆拾贰元伍角")));
    }

    void everyTextHasItsTranslation_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("interface") << "quarrow_en";
        QTest::newRow("documents") << "quarrow_documents_en";
    }

    void everyTextHasItsTranslation()
    {
        QFETCH(QString, catalogue);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // lrelease compiles the catalogue into a throwaway .qm file; only its summary output is
        // checked.
        const QString output = run(QStringLiteral(QUARROW_LRELEASE),
                                   {QStringLiteral(QUARROW_TRANSLATIONS "/") + catalogue + ".ts", "-qm",
                                    dir.filePath(QStringLiteral("check.qm"))});
        // Requires the summary to count zero unfinished entries and to report nothing ignored.
        QVERIFY2(output.contains(QStringLiteral(" 0 unfinished)")), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("Ignored")), qPrintable(output));
    }
};

QUARROW_TEST_MAIN(tst_EnglishInterface)
#include "tst_EnglishInterface.moc"
