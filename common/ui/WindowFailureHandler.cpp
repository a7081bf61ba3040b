#include "WindowFailureHandler.h"

#include "Application.h"
#include "MsgBox.h"
#include "TForm_CreateDB.h"

void WindowFailureHandler::connectionFailed(const QString &)
{
    // The reason is not shown: the initialisation window is the answer to any failure here.
    TForm_CreateDB window;
    window.exec();
    Application::RequestTermination();
}

void WindowFailureHandler::operationFailed(const QString &text, const QString &caption)
{
    MsgBox::error(nullptr, text, caption);
}

void WindowFailureHandler::installForProcess()
{
    static WindowFailureHandler handler;
    FailureHandler::install(&handler);
}
