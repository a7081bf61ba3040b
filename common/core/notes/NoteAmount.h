#pragma once

#include <QString>

// A delivery note's amount in SQL, as the views compute it: the goods, round(单价 × 数量 or 重量 as the
// note's 计价单位 says, 2) per line, and the fees, each rounded to cents. Every statement that adds up
// notes uses these, so that the screens and reports agree to the cent.
namespace NoteAmount {

// The amount of the note whose SendNoteHeads row the statement calls h. Lines and fees are looked up
// by note number, so the engine reads only those of the notes the statement selects.
QString ofHead();

// A number rounded to cents and handed out as a double. Sums of cents are rounded again: SQLite adds
// doubles, and 0.1 + 0.2 must come out as 0.3.
QString inCents(const QString &number);

} // namespace NoteAmount
