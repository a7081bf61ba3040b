#pragma once

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class DbConnection;

// The statements of the query builder. A probe learns the columns of a table or view; a search then
// selects its rows by conditions "attribute, comparison, value" joined with "and". Only the probed
// columns and the fixed comparisons reach the statement text, as quoted identifiers and operators; every
// value is bound, converted to its column's type, so that numbers and dates compare as such.
class QueryConditions
{
public:
    struct Condition
    {
        QString attribute;
        QString comparison; // one of comparisons()
        QString value;      // as typed
    };

    struct Statement
    {
        QString sql;
        QVariantMap params;
    };

    // "类似于" (like, with the user's own % and _), "大于", "小于", "大于等于", "小于等于".
    static QStringList comparisons();

    // Selects the rows whose key equals a value taken to match no key: its columns are what counts.
    static Statement probe(const DbConnection &db, const QString &table, const QString &keyField);

    // The columns of a probe's result, with their types. Throws DbError when the key column is not among
    // them: the embedded engine reads an unknown quoted name in the probe as a text, not as an error.
    void setColumns(const QSqlRecord &probed, const QString &keyField);
    QStringList columnNames() const;

    // "select * from <table> where <conditions>". Throws DbError, naming the condition, for an attribute
    // that is no probed column, an unknown comparison, or a value that does not convert to the column's
    // type. Takes at least one condition.
    Statement search(const DbConnection &db, const QString &table, const QList<Condition> &conditions) const;

private:
    QString condition(const DbConnection &db, const Condition &condition, const QString &parameter,
                      QVariant *value) const;

    QSqlRecord m_columns;
};
