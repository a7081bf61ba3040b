#pragma once

#include "LoadedRecord.h"
#include "TObj_Gene.h"

// The factory's letterhead: the one row of FactoryInfo. ObjID is not used. Once Open has loaded the
// row, a modify or delete is refused when another user has changed the row since.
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

private:
    QVariantList lockedRow();

    LoadedRecord<QVariantList> m_loaded; // the table has no key: the record is the table's first row
};
