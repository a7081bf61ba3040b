/*
 * Reads a row's values in the same way at load and at write time, so LoadedRecord can compare
 * them, and gives the clause that locks rows on the server engine.
 */
#include "LoadedRecord.h"

#include "db/SqlQuery.h"

#include <QSqlRecord>

namespace RecordValues {

QVariantList read(SqlQuery &row, bool found, const QStringList &columns)
{
    QVariantList values;
    if (!found)
        return values;
    if (!columns.isEmpty()) {
        for (const QString &column : columns)
            values.append(row.value(column));
        return values;
    }
    // With no named columns, every column is read by position, in the statement's column order.
    const int count = row.query().record().count();
    for (int column = 0; column < count; ++column)
        values.append(row.value(column));
    return values;
}

QString lockClause(const DbConnection &db)
{
    return db.engine() == DbEngine::PostgreSQL ? QStringLiteral(" for update") : QString();
}

} // namespace RecordValues
