#include "StartUp.h"

#include "TForm_MainCtrl.h"
#include "datamodule/TDataM_Root.h"
#include "login/TForm_Login.h"
#include "ui/Application.h"
#include "ui/WindowFailureHandler.h"
#include "ui/ShowHelpPage.h"
#include "widgets/ToolImages.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <memory>

int RunQuarrow()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VoraQuarrow"));
    // The letterhead fonts of the printed documents, with the Chinese fonts this system has.
    QFont::insertSubstitution(QStringLiteral("幼圆"), QStringLiteral("WenQuanYi Zen Hei"));
    QFont::insertSubstitution(QStringLiteral("隶书"), QStringLiteral("AR PL UKai CN"));
    QApplication::setWindowIcon(QIcon(DrawToolImages().value(0)));
    SetHelpFile(QCoreApplication::applicationDirPath() + QStringLiteral("/VoraQuarrow.rcc"));

    WindowFailureHandler::installForProcess();
    TDataM_Root dataModule;
    if (!dataModule.isConnected() || Application::TerminationRequested())
        return 0;

    std::unique_ptr<TForm_Login> login = std::make_unique<TForm_Login>(dataModule.ADOCn_Root());
    if (!login->Execute())
        return 0;
    login.reset();

    TForm_MainCtrl mainWindow(dataModule.ADOCn_Root());
    mainWindow.showMaximized();
    return QApplication::exec();
}
