#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class DbConnection;

// A statement with named parameters (":name", names matched without regard to case). Values are always
// bound, never placed into the text. Errors throw DbError with the connection's statement message.
// A statement prepared before its connection was opened again is prepared anew on the next exec().
// The prepared statement goes back to the connection when the SqlQuery ends, so that the next SqlQuery
// of the same text runs it without preparing it again.
class SqlQuery
{
public:
    SqlQuery(DbConnection &db, const QString &sql);
    ~SqlQuery();
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    void bind(const QString &name, const QVariant &value);
    void exec();

    bool next() { return m_query->next(); }
    QVariant value(int column) const { return m_query->value(column); }
    QVariant value(const QString &column) const;
    QSqlQuery &query() { return *m_query; }
    // Hands the executed statement with its result over for good, e.g. to a model.
    QSqlQuery release();

    // The statement text with the named parameters replaced by positional "?" and their names in order.
    static QString toPositional(const QString &sql, QStringList *names);

private:
    QVariantHash boundValues() const;

    DbConnection &m_db;
    std::unique_ptr<QSqlQuery> m_query;
    QString m_sql;
    QString m_positionalSql;
    QStringList m_names;          // parameter names in the order of their places, lower case
    QList<QVariant> m_values;     // one value per place
    int m_preparedSession = -1;   // the connection's session in which m_query was prepared
    mutable QSqlRecord m_columns; // the result's columns, read once per execution
};
