/*
 * Filters every event of the application, so an Alt key's ShortcutOverride reaches it before the
 * main window's shortcuts and menu bar act on it. buttonFor looks in the active sub-window's
 * widget for a visible, enabled button whose mnemonic matches the key. On a match the override is
 * accepted, the button clicked and the key remembered, so the KeyPress that follows is dropped
 * once.
 */
#include "ScreenMnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>

ScreenMnemonics::ScreenMnemonics(QMdiArea *area) : QObject(area), m_area(area)
{
    qApp->installEventFilter(this);
}

QAbstractButton *ScreenMnemonics::buttonFor(const QKeyEvent &key) const
{
    // Alt alone: Alt+Shift or Ctrl+Alt pass on.
    if (key.modifiers() != Qt::AltModifier || !m_area)
        return nullptr;
    QMdiSubWindow *active = m_area->activeSubWindow();
    auto *focus = qobject_cast<QWidget *>(QApplication::focusObject());
    // Keys typed in another top-level window, such as a dialog, leave the screen's buttons alone.
    if (!active || !active->widget() || !focus || focus->window() != m_area->window())
        return nullptr;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key.key())));
    const auto buttons = active->widget()->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->isVisible() && button->isEnabled() && QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    return nullptr;
}

bool ScreenMnemonics::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (QAbstractButton *button = buttonFor(*key)) {
            // accepted: no shortcut of the window runs, and the key press that follows is ours
            key->accept();
            m_pressedKey = key->key();
            button->animateClick();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (m_pressedKey && static_cast<QKeyEvent *>(event)->key() == m_pressedKey) {
            // Cleared at once, so a later press of the same key goes through.
            m_pressedKey = 0;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
