#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace Application {

// "沐垣  销售系统": the caption of the default error display.
QString Title();

// Ends the event loop, or keeps it from starting when called before.
void RequestTermination();
bool TerminationRequested();
void ResetTermination(); // for tests that start the program several times

// Runs a user action; an error that escapes it is shown in the default error display (a box with the
// message) and the program waits for the next action.
void Guarded(QWidget *parent, const std::function<void()> &action);

// A slot that runs one of a window's handlers through Guarded, for connecting a button's click.
template <class Window> auto GuardedSlot(Window *window, void (Window::*handler)())
{
    return [window, handler] { Guarded(window, [window, handler] { (window->*handler)(); }); };
}

} // namespace Application
