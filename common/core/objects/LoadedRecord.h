#pragma once

#include "RecordChanged.h"
#include "db/DbConnection.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class SqlQuery;

// What a business object has loaded of one record, kept so that a later write never silently replaces
// what another user wrote in between. A write of the loaded record reads it again inside its own
// transaction, locked against other writers until it ends, and goes on only while the stored values
// still equal the remembered ones; once it has committed, the record as it then stands is remembered
// instead. Open and AddNew make an object hold a record; a write of another record (an ID the user typed
// over the loaded one, a number set by hand) has nothing to compare with and is neither checked nor
// remembered.
//
// The values themselves are kept and compared, not a hash of them: a record has a few columns and a
// note a few lines, the state never leaves the program, and two reads of the same stored values by the
// same statement give equal values on either engine, with no encoding in between to get wrong. An empty
// Values stands for "no such record", so that a record deleted since it was loaded is told apart too.
template <typename Values> class LoadedRecord
{
public:
    // The record as just read under `key`.
    void remember(const QString &key, Values values)
    {
        m_key = key;
        m_values = std::move(values);
        m_known = true;
    }

    // The same once the transaction open on `db` has committed: for a record the object has just added.
    void rememberOnCommit(DbConnection &db, const QString &key, Values values)
    {
        db.afterCommit([this, key, values = std::move(values)] { remember(key, values); });
    }

    const Values &values() const { return m_values; }

    // Whether a write of `key` addresses the loaded record. IDs compare as the database compares them:
    // letter case and trailing blanks do not count.
    bool holds(const QString &key) const { return m_known && comparable(m_key) == comparable(key); }

    // Before a write of `key`, inside its transaction: when it addresses the loaded record, `readStored()`
    // reads that again, locked, and any difference refuses the write.
    template <typename Read> void requireUnchanged(const QString &key, Read readStored) const
    {
        if (holds(key) && !(readStored() == m_values))
            throw RecordChanged();
    }

    // After a write of `key`, still inside its transaction: when it addressed the loaded record,
    // `readStored()` reads it as it now stands, to be remembered once the transaction has committed. A
    // rollback leaves the earlier state, which is what the database then holds again.
    template <typename Read> void refreshOnCommit(DbConnection &db, const QString &key, Read readStored)
    {
        if (holds(key))
            rememberOnCommit(db, key, readStored());
    }

private:
    static QString comparable(const QString &key)
    {
        QString text = key;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text.toCaseFolded();
    }

    QString m_key;
    Values m_values;
    bool m_known = false;
};

// Reading records for LoadedRecord, the same way at load and at write time.
namespace RecordValues {

// The columns of the row the query stands on, as the engine gives them: every column, or the named
// ones. Nothing when `found` is false.
QVariantList read(SqlQuery &row, bool found, const QStringList &columns = {});

// Appended to a select of the rows a write is about to change: the server engine locks them until the
// transaction ends. The embedded engine's write transaction holds the whole database already.
QString lockClause(const DbConnection &db);

} // namespace RecordValues
