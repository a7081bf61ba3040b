#pragma once

#include "util/FailureHandler.h"

// The windowed program's answer to the core's failures: an operation's failure is the error box, a
// connection that cannot be opened shows the initialisation window, after which the program ends.
class WindowFailureHandler : public FailureHandler
{
public:
    void connectionFailed(const QString &why) override;
    void operationFailed(const QString &text, const QString &caption) override;

    // Installs one handler for the life of the process.
    static void installForProcess();
};
