#pragma once

#include "SendNoteContent.h"
#include "db/SqlQuery.h"

class DbConnection;
class TObj_SendNoteFee;
class TObj_SendNoteHead;
class TObj_SendNoteItem;

// Writes a whole delivery note, or nothing: each operation runs in one transaction. A failing business
// object has shown its error box and the operation returns false; a failing statement of the writer's
// own throws DbError. Either way the transaction is rolled back and the head's ObjID is what it was.
// The header fields and ActingUser of all three objects are set by the caller. A modify or remove of
// the note that the head holds as loaded throws RecordChanged, with nothing written, when another user
// has changed the note's header, lines or fees since.
class SendNoteWriter
{
public:
    SendNoteWriter(DbConnection &db, TObj_SendNoteHead &head, TObj_SendNoteItem &item,
                   TObj_SendNoteFee &fee);

    // Adds the header (its new number lands in head.ObjID), then the lines and fees in order.
    bool addNew(const SendNoteContent &content);
    // Updates the header head.ObjID and replaces all its lines and fees by the given ones.
    bool modify(const SendNoteContent &content);
    // Deletes the note head.ObjID with its lines and fees.
    bool remove();

private:
    bool noteExists(const QString &number);
    void deleteContent(const QString &number);
    bool writeContent(const QString &number, const SendNoteContent &content);

    DbConnection &m_db;
    TObj_SendNoteHead &m_head;
    TObj_SendNoteItem &m_item;
    TObj_SendNoteFee &m_fee;
    // prepared on first use, reused for every note
    SqlQuery m_noteExists;
    SqlQuery m_deleteLines;
    SqlQuery m_deleteFees;
    SqlQuery m_takeLines; // deletes and gives back what it deleted
    SqlQuery m_takeFees;
    EmbeddedNoteContentReader m_storedContent; // the embedded engine's check reads the note through it
};
