#include "TestSupport.h"

#include "ui/ShowHelpPage.h"

#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QResource>
#include <QTextBrowser>

namespace {

// The help file mounted under a root of the test's own, so its pages can be read as files.
const QString kPages = QStringLiteral(":/helpcheck/html");

QStringList pagesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
}

QString pageText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

class tst_ShowHelpPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QResource::registerResource(HelpFile(), QStringLiteral("/helpcheck"))); }

    void everyPageOfTheProgramIsInTheHelpFile_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page :
             {"html/index.htm", "html/login.htm", "html/useradmin.htm", "html/Changpwd.htm",
              "html/custadm.htm", "html/factoryinfo.htm", "html/SendNoteAdm.htm", "html/wantpay.htm",
              "html/stat.htm", "html/aging.htm", "html/initdb.htm", "html/datamng.htm"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }

    void everyPageOfTheProgramIsInTheHelpFile()
    {
        QFETCH(QString, page);
        QVERIFY(QFile::exists(HelpFile()));
        auto *browser = qobject_cast<QTextBrowser *>(ShowHelpPage(page));
        QVERIFY(browser);
        QVERIFY(browser->isVisible());
        QVERIFY(browser->source().toString().endsWith(page));
        // a real page in Chinese, not the browser's empty document
        const QString text = browser->toPlainText();
        QVERIFY2(text.size() > 40, qPrintable(text));
        QVERIFY(text.contains(QChar(0x7684)) || text.contains(QChar(0x3002))); // 的 or 。
    }

    // Each Chinese page has an English page of the same name, and the English one is not a copy.
    void everyPageHasAnEnglishTwin()
    {
        const QStringList chinese = pagesIn(kPages);
        QVERIFY(chinese.contains(QStringLiteral("index.htm")));
        QCOMPARE(pagesIn(kPages + QStringLiteral("/en")), chinese);
        for (const QString &page : chinese) {
            const QString english = pageText(kPages + QStringLiteral("/en/") + page);
            QVERIFY2(!english.contains(QChar(0x3002)) && !english.contains(QChar(0xFF0C)),
                     qPrintable(page)); // 。，
        }
    }

    void everyLinkLeadsToAPage_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &folder : {kPages, QString(kPages + QStringLiteral("/en"))})
            for (const QString &page : pagesIn(folder)) {
                const QString path = folder + u'/' + page;
                QTest::newRow(qPrintable(QDir(kPages).relativeFilePath(path))) << path;
            }
    }

    void everyLinkLeadsToAPage()
    {
        QFETCH(QString, path);
        static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)"));
        const QDir folder = QFileInfo(path).dir();
        int links = 0;
        for (const QRegularExpressionMatch &match : href.globalMatch(pageText(path))) {
            const QString target = match.captured(1);
            QVERIFY2(QFileInfo(folder.filePath(target)).isFile(), qPrintable(target));
            ++links;
        }
        QVERIFY(links > 0); // at least the way back to the contents
    }

    void theHelpWindowIsReused()
    {
        QCOMPARE(ShowHelpPage("html/index.htm"), ShowHelpPage("html/login.htm"));
    }

    // The help button of a modal dialog: the window must take input while the dialog runs, close on
    // request, and not outlive the dialog as a dangling window.
    void theHelpWindowWorksBesideAModalDialog()
    {
        QPointer<QWidget> before = ShowHelpPage("html/index.htm"); // a window that stands alone
        auto dialog = std::make_unique<QDialog>();
        QPointer<QWidget> help;
        bool unblocked = false;
        bool stillModal = false;
        QTimer::singleShot(0, dialog.get(), [&] {
            help = ShowHelpPage("html/initdb.htm");
            // Qt blocks every window that is not the modal dialog or one of its descendants.
            for (QWidget *w = help; w; w = w->parentWidget())
                unblocked = unblocked || w == QApplication::activeModalWidget();
            QVERIFY(help->isWindow());
            QVERIFY(help->isVisible());
            QVERIFY(help->close());
            QVERIFY(!help->isVisible());
            stillModal = QApplication::activeModalWidget() == dialog.get();
            help = ShowHelpPage("html/login.htm"); // opened again while the dialog runs
            dialog->accept();
        });
        dialog->exec();
        QVERIFY(unblocked);
        QVERIFY(stillModal);
        QVERIFY(help);
        QCOMPARE(help->parentWidget(), dialog.get());

        dialog.reset(); // the window goes with its dialog
        QVERIFY(!help);
        QVERIFY(!before);
        QWidget *after = ShowHelpPage("html/index.htm");
        QVERIFY(after->isVisible());
        QCOMPARE(after->parentWidget(), nullptr);
    }
};

QUARROW_TEST_MAIN(tst_ShowHelpPage)
#include "tst_ShowHelpPage.moc"
