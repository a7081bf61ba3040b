#pragma once

#include "TObj_Gene.h"

#include <memory>

// One extra fee of a delivery note, keyed by id.
class TObj_SendNoteFee : public TObj_Gene
{
public:
    explicit TObj_SendNoteFee(DbConnection &connection);
    ~TObj_SendNoteFee() override;

    qint64 id = 0;
    QString SendNoteNum;
    QString FeeMemo;
    double JinE = 0;

protected:
    void DoOpen() override;
    void DoModify() override; // fees are replaced, never changed in place: writes nothing
    void DoDelete() override;
    void DoAddNew() override;

private:
    struct Statements;
    Statements &statements();

    std::unique_ptr<Statements> m_statements; // prepared once, reused for every row
};
