#include "StartUp.h"

#include "TForm_MainCtrl.h"
#include "datamodule/TDataM_Root.h"
#include "db/DbError.h"
#include "login/TForm_Login.h"
#include "settings/InterfaceLanguage.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"
#include "ui/ShowHelpPage.h"
#include "ui/WindowFailureHandler.h"
#include "util/InstallPaths.h"
#include "util/PrintLibrary.h"
#include "widgets/ToolImages.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <memory>

namespace {

// With QUARROW_QUIT_AFTER_FIRST_PAINT=1 in the environment the login ends as cancelled right after its
// first paint, so that the time to a usable window can be measured from outside.
class CancelAfterFirstPaint : public QObject
{
public:
    explicit CancelAfterFirstPaint(QDialog *dialog) : QObject(dialog), m_dialog(dialog)
    {
        dialog->installEventFilter(this);
    }

    static bool requested() { return qEnvironmentVariable("QUARROW_QUIT_AFTER_FIRST_PAINT") == u"1"; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_dialog->removeEventFilter(this);
            QMetaObject::invokeMethod(m_dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog *m_dialog;
};

} // namespace

int RunQuarrow(const QString &printLibraryFolder)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VoraQuarrow"));
    InterfaceLanguage::install(); // before any window or box is made
    // Bound before anything else, as libraries linked to the program would be: a missing one stops the
    // start. The delivery-note, the payment-request and the statistics screens call them.
    std::unique_ptr<PrintLibrary> haulslip;
    std::unique_ptr<PrintLibrary> dunform;
    std::unique_ptr<PrintLibrary> ledgerview;
    try {
        haulslip = std::make_unique<PrintLibrary>(printLibraryFolder, QStringLiteral("Haulslip"));
        dunform = std::make_unique<PrintLibrary>(printLibraryFolder, QStringLiteral("Dunform"));
        ledgerview = std::make_unique<PrintLibrary>(printLibraryFolder, QStringLiteral("Ledgerview"));
    } catch (const DbError &e) {
        MsgBox::error(nullptr, e.message(), Application::Title());
        return 1;
    }
    // The letterhead fonts of the printed documents, with the Chinese fonts this system has.
    QFont::insertSubstitution(QStringLiteral("幼圆"), QStringLiteral("WenQuanYi Zen Hei"));
    QApplication::setWindowIcon(QIcon(DrawToolImage(0)));
    SetHelpFile(InstallPaths::dataFile(QStringLiteral("VoraQuarrow.rcc")));

    WindowFailureHandler::installForProcess();
    TDataM_Root dataModule;
    if (!dataModule.isConnected() || Application::TerminationRequested())
        return 0;

    std::unique_ptr<TForm_Login> login = std::make_unique<TForm_Login>(dataModule.ADOCn_Root());
    if (CancelAfterFirstPaint::requested())
        new CancelAfterFirstPaint(login.get());
    if (!login->Execute())
        return 0;
    login.reset();

    TForm_MainCtrl mainWindow(dataModule.ADOCn_Root());
    mainWindow.setNotePrintEntry(haulslip->entry<TForm_MainCtrl::NotePrintEntry>());
    mainWindow.setRequestPrintEntry(dunform->entry<TForm_MainCtrl::RequestPrintEntry>());
    mainWindow.setStatsPrintEntry(ledgerview->entry<TForm_MainCtrl::StatsPrintEntry>());
    mainWindow.showMaximized();
    return QApplication::exec();
}
