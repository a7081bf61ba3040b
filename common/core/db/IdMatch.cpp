#include "IdMatch.h"

#include "DbConnection.h"

namespace IdMatch {

QString condition(const DbConnection &db, const QString &column, const QString &parameter)
{
    // rtrim() gives a plain text on both engines: SQLite loses the column's NOCASE collation and
    // PostgreSQL returns text instead of citext, so the comparison is made case-blind again.
    if (db.engine() == DbEngine::PostgreSQL)
        return QStringLiteral("rtrim(%1)::citext = rtrim(:%2)::citext").arg(column, parameter);
    return QStringLiteral("rtrim(%1) COLLATE NOCASE = rtrim(:%2)").arg(column, parameter);
}

} // namespace IdMatch
