/*
 * Wires keyboard use onto widgets with QShortcut objects parented to the given scope or window, so
 * each shortcut lives and dies with that widget.
 */
#include "KeyboardAccess.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace KeyboardAccess {

void setTabOrderChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void addButtonKey(QWidget *scope, QKeySequence::StandardKey key,
                  std::initializer_list<QAbstractButton *> buttons)
{
    auto *shortcut = new QShortcut(key, scope);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // A QPointer turns null if its button is destroyed before the key is pressed, so the loop
    // skips that button instead of clicking a deleted object.
    QList<QPointer<QAbstractButton>> candidates;
    for (QAbstractButton *button : buttons)
        candidates.append(button);
    QObject::connect(shortcut, &QShortcut::activated, scope, [candidates] {
        for (const QPointer<QAbstractButton> &button : candidates) {
            if (button && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    });
}

void addEnterKey(QWidget *widget, const std::function<void()> &action)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Qt::WidgetShortcut makes both keys work only while the widget itself has the focus.
        // Return is the main keyboard key and Enter the keypad one.
        auto *shortcut = new QShortcut(QKeySequence(key), widget, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, widget, action);
    }
}

void addCloseKey(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence::Close, window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
}

} // namespace KeyboardAccess
