#pragma once

#include "SheetColumn.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// A cell's value as its column's kind makes it, ready for either file format.
struct SheetCell
{
    enum class Type { Empty, Text, Number, Date };

    Type type = Type::Empty;
    QString text;      // Text
    double number = 0; // Number, for Amount and Number columns
    QDateTime date;    // Date

    // A value that the kind cannot take is text; a null or empty one is an empty cell.
    static SheetCell of(const QVariant &value, SheetCellKind kind);
};
