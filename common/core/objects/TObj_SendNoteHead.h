#pragma once

#include "TObj_Gene.h"

#include <QDateTime>
#include <memory>

class SqlQuery;
class StoredProc;

// The header of a delivery note, keyed by its number. Only the user who wrote a note changes, deletes,
// closes or reopens it (a 高级管理员 user also closes and reopens other users' notes), and a note is
// added only for a customer of the acting user; the database rows are checked where they are written.
class TObj_SendNoteHead : public TObj_Gene
{
public:
    explicit TObj_SendNoteHead(DbConnection &connection);
    ~TObj_SendNoteHead() override;

    // Closes (货款已收 = 1) or reopens (0) the note ObjID; the field HuoKuanYiShou stays as it is.
    // An empty or unknown number changes nothing. Not guarded: errors reach the caller as DbError.
    void SetJieDan(bool closed);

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

    std::unique_ptr<Statements> m_statements; // prepared once, reused for every row
};
