#pragma once

#include "TObj_Gene.h"

class SqlQuery;

// A customer, keyed by its ID. The owner (userID) is set when the customer is added and never changed.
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

    // When set, Modify and Delete refuse a stored customer whose owner is not exactly this user.
    QString ActingUser;

protected:
    void DoOpen() override;
    void DoModify() override;
    void DoDelete() override;
    void DoAddNew() override;

private:
    void bindDetails(SqlQuery &query) const;
    void checkOwner();
};
