#pragma once

#include "TObj_Gene.h"

// The factory's letterhead: the one row of FactoryInfo. ObjID is not used.
class TObj_FactoryInfo : public TObj_Gene
{
public:
    using TObj_Gene::TObj_Gene;

    QString FactoryName;
    QString Address;
    QString Phone;
    QString Fax;

protected:
    void DoOpen() override;
    // Replaces the row: delete and insert as one unit, so a failed insert keeps the old row.
    void DoModify() override;
    void DoDelete() override;
    void DoAddNew() override;
};
