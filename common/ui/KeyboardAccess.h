#pragma once

#include <QKeySequence>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QWidget;

// Keyboard use of a window without the mouse: the Tab order, and standard keys that press a window's own
// buttons or close it.
namespace KeyboardAccess {

// Tab moves through the widgets in the order given (Shift+Tab backwards); hidden and disabled ones are
// passed over as usual.
void setTabOrderChain(std::initializer_list<QWidget *> widgets);

// While the focus is anywhere inside scope, the standard key clicks the first of the buttons that is in
// sight and enabled; with none of them, the key does nothing.
void addButtonKey(QWidget *scope, QKeySequence::StandardKey key,
                  std::initializer_list<QAbstractButton *> buttons);

// Return or Enter while the widget has the focus runs action (a grid's row is opened as by a double click).
void addEnterKey(QWidget *widget, const std::function<void()> &action);

// The standard close key (Ctrl+W, Ctrl+F4) closes the window, as its title bar's close button would. The
// screens in the main window need none: their MDI sub-window closes on that key by itself.
void addCloseKey(QWidget *window);

} // namespace KeyboardAccess
