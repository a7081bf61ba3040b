#pragma once

#include "LoadedRecord.h"
#include "TObj_Gene.h"

// A user account. Passwords are stored as hashes only: Open leaves Password empty, and Modify with an
// empty Password keeps the stored password. Adding, changing and deleting accounts needs an
// administrator as ActingUser; the account "admin" is never deleted. A modify or delete of the account
// that Open loaded is refused when another user has changed (its password too) or deleted it since.
class TObj_User : public TObj_Gene
{
public:
    using TObj_Gene::TObj_Gene;

    // True when ObjID and Password name an account. Errors go to the caller.
    bool CheckLogin();
    // Checks ObjID with the old password in Password, then stores the new one: the acting user's own
    // password, or anybody's for an administrator. Errors go to the caller.
    bool ChangePwd(const QString &newPassword);

    QString Password;
    QString UserName;
    bool Admin = false;

protected:
    void DoOpen() override;
    void DoModify() override;
    void DoDelete() override;
    void DoAddNew() override;

private:
    QString idMatches() const;
    void storeAccount(const QString &procedure, const QVariant &password);
    QVariantList lockedRow();

    LoadedRecord<QVariantList> m_loaded;
};
