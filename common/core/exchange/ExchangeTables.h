#pragma once

#include <QList>
#include <QString>

// What a column of the seven tables holds, as an export or import checks and converts it.
enum class ColumnKind {
    Identity, // the key the database assigns (the first column of lines and fees)
    Text,     // within `width` characters when width > 0
    Password, // a user's password hash; a plain password is hashed on import
    Integer,
    Real,
    Flag,    // 0 or 1
    DateTime // the stored form "yyyy-MM-dd HH:mm:ss"
};

struct ExchangeColumn
{
    QString name;
    ColumnKind kind;
    int width = 0;
    bool required = false; // a null is refused
};

// A table of the database and its table in an exchange file ("dbo_" + name), column for column.
struct ExchangeTable
{
    QString fileTable;
    QString databaseTable;
    QList<ExchangeColumn> columns;

    // The first column that an import copies: the database assigns the identity keys anew.
    int firstImportedColumn() const;
    QString columnList(int first) const; // "a, b, c" from column `first` on
};

namespace ExchangeTables {

// The seven tables in the order they are copied: those that others refer to first. Tables are emptied
// in the reverse order.
const QList<ExchangeTable> &all();

// Whether the database assigns the table's first column `id` itself (lines and fees).
bool HasIdentityID(const QString &databaseTable);

} // namespace ExchangeTables
