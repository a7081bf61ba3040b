/*
 * Describes the delivery-note list's three columns to ModelSheet::write.
 */
#include "NoteListSheet.h"

#include "ModelSheet.h"
#include "notes/SendNoteListModel.h"

#include <QCoreApplication>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(NoteListSheet)
};

} // namespace

namespace NoteListSheet {

void write(SheetWriter &sheet, const SendNoteListModel &list)
{
    // Model column 0 is used twice: its text under the model's own header, and its check state as
    // the 已结单 column.
    ModelSheet::write(sheet, Text::tr("送货单"), list,
                      {{0, SheetCellKind::Text, {}, Qt::DisplayRole},
                       {1, SheetCellKind::Text, {}, Qt::DisplayRole},
                       {0, SheetCellKind::Text, Text::tr("已结单"), Qt::CheckStateRole}});
}

} // namespace NoteListSheet
