#pragma once

class SendNoteListModel;
class SheetWriter;

// The delivery-note list as a spreadsheet section "送货单": its columns 送货单号 and 客户名称, and
// 已结单 (是 or 否) from its check boxes.
namespace NoteListSheet {

void write(SheetWriter &sheet, const SendNoteListModel &list);

} // namespace NoteListSheet
