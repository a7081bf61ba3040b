#pragma once

#include "LoadedRecord.h"
#include "TObj_Gene.h"
#include "notes/SendNoteContent.h"

#include <QDateTime>
#include <memory>

class SqlQuery;
class StoredProc;

// The header of a delivery note, keyed by its number. Only the user who wrote a note changes, deletes,
// closes or reopens it (a 高级管理员 user also closes and reopens other users' notes), and a note is
// added only for a customer of the acting user; the database rows are checked where they are written.
// Open also reads the note's lines and fees, and the object holds the note as it loaded (or added) it:
// a close or reopen of that note, and the note writer's modify and delete, are refused with
// RecordChanged when another user has changed its header, lines or fees since. Modify and Delete of
// the header alone are the writer's steps and compare nothing themselves.
class TObj_SendNoteHead : public TObj_Gene
{
public:
    explicit TObj_SendNoteHead(DbConnection &connection);
    ~TObj_SendNoteHead() override;

    // Closes (货款已收 = 1) or reopens (0) the note ObjID; the field HuoKuanYiShou stays as it is.
    // An empty or unknown number changes nothing. Not guarded: errors reach the caller as DbError.
    void SetJieDan(bool closed);

    // Before a write of note ObjID, inside its transaction (which must take the write lock): when the
    // object holds the note, locks its header and throws RecordChanged unless the header is as loaded.
    void requireHeaderUnchanged();
    // The same for the lines and fees of the held note as they are stored now, read after that lock.
    void requireContentUnchanged(const SendNoteContent &stored) const;

    // The lines and fees of the note as Open read them with the header (in the order written), or as
    // the note writer has written them since.
    const SendNoteContent &loadedContent() const { return m_loadedContent.values(); }

    // Whether the object holds note ObjID as it loaded or added it, and the note was stored then. A
    // write that has found the note unchanged has found it still there.
    bool holdsStoredNote() const
    {
        return m_loadedHeader.holds(ObjID) && !m_loadedHeader.values().isEmpty();
    }

    // The note writer has just written `content` as the lines and fees of note ObjID, in the open
    // transaction: once that commits, they are the lines and fees a later write compares with.
    void contentWritten(const SendNoteContent &content);

    QString CountUnit;
    QString WeightUnit;
    QString JiJiaUnit;
    QString HuoBi;
    QString UserID;
    bool HuoKuanYiShou = false;
    QString Memo;
    QDateTime SendDate;
    QString CustID;
    QString Sendor;

protected:
    void DoOpen() override;
    void DoModify() override;
    void DoDelete() override;
    void DoAddNew() override;

private:
    struct Statements;
    Statements &statements();
    void requireActingUser() const;
    void explainUnchangedNote(bool modifying);
    QVariantList lockedHeader();
    void refreshHeaderOnCommit(const QList<std::pair<QString, QVariant>> &written);

    std::unique_ptr<Statements> m_statements; // prepared once, reused for every row
    LoadedRecord<QVariantList> m_loadedHeader;
    LoadedRecord<SendNoteContent> m_loadedContent; // held for the same note as the header
};
