#pragma once

#include "SheetColumn.h"

#include <QList>
#include <QString>

class QAbstractItemModel;
class SheetWriter;

// Writes the rows of a list or table model as a section of a spreadsheet, so that a screen saves what
// its grid shows.
namespace ModelSheet {

// One column of the model as written.
struct Column
{
    int column = 0;
    SheetCellKind kind = SheetCellKind::Text;
    QString title; // empty: the model's header of the column
    // Where the cell's value comes from. For the display role, the edit role's value when the model
    // gives one (a number where the grid shows its text); a check box's state is written as 是 or 否.
    int role = 0; // Qt::DisplayRole
};

// Starts a section named name and writes every row of the model's columns in it.
void write(SheetWriter &sheet, const QString &name, const QAbstractItemModel &model,
           const QList<Column> &columns);

} // namespace ModelSheet
