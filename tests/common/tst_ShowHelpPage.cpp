#include "TestSupport.h"

#include "ui/ShowHelpPage.h"

#include <QTextBrowser>

class tst_ShowHelpPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageOfTheProgramIsInTheHelpFile_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"html/index.htm", "html/login.htm", "html/useradmin.htm", "html/Changpwd.htm",
                                 "html/custadm.htm", "html/factoryinfo.htm", "html/SendNoteAdm.htm",
                                 "html/wantpay.htm", "html/stat.htm", "html/initdb.htm"})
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
        QVERIFY(text.contains(QChar(0x7684)) || text.contains(QChar(0x3002)));    // 的 or 。
    }

    void theHelpWindowIsReused()
    {
        QCOMPARE(ShowHelpPage("html/index.htm"), ShowHelpPage("html/login.htm"));
    }
};

QUARROW_TEST_MAIN(tst_ShowHelpPage)
#include "tst_ShowHelpPage.moc"
