#pragma once

#include <QVariant>

// Picks one of two values computed by the caller.
inline QVariant IIF(bool condition, const QVariant &whenTrue, const QVariant &whenFalse)
{
    return condition ? whenTrue : whenFalse;
}
