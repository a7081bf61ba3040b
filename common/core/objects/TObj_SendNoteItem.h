#pragma once

#include "TObj_Gene.h"

#include <memory>

class SqlQuery;

// One goods line of a delivery note, keyed by id. Lines are written by the note writer, which checks
// the note's owner in the same transaction.
class TObj_SendNoteItem : public TObj_Gene
{
public:
    explicit TObj_SendNoteItem(DbConnection &connection);
    ~TObj_SendNoteItem() override;

    qint64 id = 0;
    QString SendNoteNum;
    QString OrderNum;
    QString HuoPinName;
    QString GuiGe;
    int Count = 0;
    double Weight = 0;
    double DanJia = 0;
    int JianShu = 0;
    QString Memo;

protected:
    void DoOpen() override;
    void DoModify() override;
    void DoDelete() override;
    void DoAddNew() override;

private:
    struct Statements;
    Statements &statements();
    void bindFields(SqlQuery &query) const;

    std::unique_ptr<Statements> m_statements; // prepared once, reused for every row
};
