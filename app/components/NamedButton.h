#pragma once

#include <QPushButton>

// A push button that tests and mnemonics find by its object name.
inline QPushButton *namedButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
