#pragma once

#include <QString>

class DbConnection;

// User and customer IDs compare as the first database of this program compared them: letter case and
// trailing blanks do not count, while the stored ID keeps the text as it was typed. Every statement
// that looks a row up by such an ID uses this condition, so that all of them agree; the schema's
// expression indexes are written to match it.
namespace IdMatch {

// The SQL condition "column holds the ID given in the named parameter", e.g.
// condition(db, "userID", "userID") for a statement that binds ":userID".
QString condition(const DbConnection &db, const QString &column, const QString &parameter);

} // namespace IdMatch
