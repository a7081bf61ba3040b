#pragma once

#include <QString>

class DbConnection;

// A business object: one record named by ObjID, loaded, written back, deleted or inserted.
// The guarded wrappers turn an error into a message box and a false result.
class TObj_Gene
{
public:
    explicit TObj_Gene(DbConnection &connection) : m_connection(connection) {}
    virtual ~TObj_Gene() = default;

    TObj_Gene(const TObj_Gene &) = delete;
    TObj_Gene &operator=(const TObj_Gene &) = delete;

    bool Open();
    bool Modify();
    bool Delete();
    bool AddNew();

    // Whether the last of the four operations failed because another user had changed or deleted the
    // record since this object loaded it; the screen then keeps what the user typed.
    bool refusedAsChanged() const { return m_refusedAsChanged; }

    QString ObjID;
    // The logged-in user on whose behalf the object writes (the stored ID). The database checks each
    // write against this user's rights; it stays put when ObjID moves to other records.
    QString ActingUser;

protected:
    virtual void DoOpen() = 0;
    virtual void DoModify() = 0;
    virtual void DoDelete() = 0;
    virtual void DoAddNew() = 0;

    DbConnection &connection() const { return m_connection; }

private:
    bool guarded(void (TObj_Gene::*operation)());

    DbConnection &m_connection;
    bool m_refusedAsChanged = false;
};
