#include "NoteListSheet.h"

#include "ModelSheet.h"
#include "notes/SendNoteListModel.h"

#include <QCoreApplication>

namespace NoteListSheet {

void write(SheetWriter &sheet, const SendNoteListModel &list)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("NoteListSheet", text); };
    ModelSheet::write(sheet, tr("送货单"), list,
                      {{0, SheetCellKind::Text, {}, Qt::DisplayRole},
                       {1, SheetCellKind::Text, {}, Qt::DisplayRole},
                       {0, SheetCellKind::Text, tr("已结单"), Qt::CheckStateRole}});
}

} // namespace NoteListSheet
