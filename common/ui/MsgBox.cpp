/*
 * Sends every box through show, which gives it to the live Recorder when one exists and otherwise
 * runs a modal QMessageBox. The shorthand functions only pick the icon and buttons.
 */
#include "MsgBox.h"

#include <QCoreApplication>

namespace {
MsgBox::Recorder *g_recorder = nullptr;
} // namespace

MsgBox::Recorder::Recorder()
{
    g_recorder = this;
}

MsgBox::Recorder::~Recorder()
{
    if (g_recorder == this)
        g_recorder = nullptr;
}

QMessageBox::StandardButton MsgBox::Recorder::answer(const Shown &box)
{
    m_shown.append(box);
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // With no queued answer, the lowest set flag bit wins. For Ok | Cancel that is Ok, whose bit
    // lies below Cancel's.
    for (int bit = 0; bit < 32; ++bit) {
        const auto button = static_cast<QMessageBox::StandardButton>(1u << bit);
        if (box.buttons.testFlag(button))
            return button;
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButton MsgBox::show(QWidget *parent, const QString &text, const QString &caption,
                                         QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    if (g_recorder)
        return g_recorder->answer(Shown{caption, text, icon, buttons});
    QMessageBox box(icon, caption, text, buttons, parent);
    // For a box built from standard buttons, exec returns the value of the button pressed.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void MsgBox::information(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, QMessageBox::Information);
}

void MsgBox::warning(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, QMessageBox::Warning);
}

void MsgBox::error(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, text, caption, QMessageBox::Critical);
}

bool MsgBox::confirm(QWidget *parent, const QString &text)
{
    // Anything but Ok, including a box closed another way, counts as no.
    return show(parent, text, QCoreApplication::translate("MsgBox", "提示"), QMessageBox::Question,
                QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}
