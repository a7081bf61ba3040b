#pragma once

#include <QString>

// Where the core reports what it cannot hand back as a result: the program installs one at start-up.
// The windowed program shows boxes and the initialisation window; a program without windows writes
// to standard error, which is also what happens while none is installed.
class FailureHandler
{
public:
    virtual ~FailureHandler() = default;

    // The data module could not open its connection; why is the engine's message.
    virtual void connectionFailed(const QString &why) = 0;
    // A guarded operation of a business object failed.
    virtual void operationFailed(const QString &text, const QString &caption) = 0;

    // The handler stays owned by the caller; nullptr goes back to standard error.
    static void install(FailureHandler *handler);
    static FailureHandler &current();
};
