#pragma once

#include <QString>

// How the cells of a spreadsheet column are written.
enum class SheetCellKind {
    Text,   // a string, never a formula
    Amount, // money: a number shown with two decimals
    Number, // a quantity or weight: a plain number
    Date,   // a date and time
};

// A column of a spreadsheet section: its header text and the kind of its cells.
struct SheetColumn
{
    QString title;
    SheetCellKind kind = SheetCellKind::Text;
};
