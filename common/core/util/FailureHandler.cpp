/*
 * Keeps the one process-wide handler chosen by install and hands it out from current. While none
 * is installed, a function-local handler writes each message as one line on standard error.
 */
#include "FailureHandler.h"

#include <cstdio>

namespace {

class StandardErrorHandler : public FailureHandler
{
public:
    void connectionFailed(const QString &why) override { write(why); }
    // The caption is dropped, so only the text reaches standard error.
    void operationFailed(const QString &text, const QString &caption) override { write(text); }

private:
    static void write(const QString &text)
    {
        std::fputs(text.toLocal8Bit().constData(), stderr);
        std::fputc('\n', stderr);
    }
};

FailureHandler *g_installed = nullptr;

} // namespace

void FailureHandler::install(FailureHandler *handler)
{
    g_installed = handler;
}

FailureHandler &FailureHandler::current()
{
    static StandardErrorHandler standardError;
    return g_installed ? *g_installed : standardError;
}
