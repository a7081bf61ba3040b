#include "TestSupport.h"

#include "ui/ShowHelpPage.h"

#include <QDialog>
#include <QPointer>
#include <QTextBrowser>

class tst_ShowHelpPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageOfTheProgramIsInTheHelpFile_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page :
             {"html/index.htm", "html/login.htm", "html/useradmin.htm", "html/Changpwd.htm",
              "html/custadm.htm", "html/factoryinfo.htm", "html/SendNoteAdm.htm", "html/wantpay.htm",
              "html/stat.htm", "html/initdb.htm", "html/datamng.htm"})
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
