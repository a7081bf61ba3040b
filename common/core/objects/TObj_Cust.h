#pragma once

#include "LoadedRecord.h"
#include "TObj_Gene.h"

class SqlQuery;

// A customer, keyed by its ID. The owner (userID) is the acting user who added it and never changes;
// only the owner modifies or deletes it. A modify or delete of the customer that Open loaded is
// refused when another user has changed or deleted it since.
class TObj_Cust : public TObj_Gene
{
public:
    using TObj_Gene::TObj_Gene;

    QString CustName;
    QString userID;
    QString Address;
    QString Phone;
    QString Fax;
    QString EMail;
    QString PostNumber;
    QString Contactor;
    QString Memo;
    QString WWW;

protected:
    void DoOpen() override;
    void DoModify() override;
    void DoDelete() override;
    void DoAddNew() override;

private:
    QString idMatches(const char *column, const char *parameter) const;
    QString ownCustomerCondition() const;
    void bindDetails(SqlQuery &query) const;
    void requireActingUser() const;
    void writeOwnCustomer(SqlQuery &statement);
    QVariantList lockedRow();

    LoadedRecord<QVariantList> m_loaded;
};
