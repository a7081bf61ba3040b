/*
 * Wraps a QSqlQuery that takes named parameters. The constructor rewrites each ":name" to "?" and
 * records the names in order, and bind stores a converted value for every matching place. exec
 * reconnects if needed, prepares again when the connection's session has changed, and binds by
 * position. The destructor hands a forward-only statement back to the connection for reuse;
 * release() takes the statement away instead.
 */
#include "SqlQuery.h"

#include "DbConnection.h"
#include "DbError.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Engines differ in how they take booleans; both take 0 and 1.
QVariant bindable(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool() ? 1 : 0);
    // An empty text is stored as empty text, not as NULL; only an unset value means NULL.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

} // namespace

SqlQuery::SqlQuery(DbConnection &db, const QString &sql) : m_db(db), m_sql(sql)
{
    m_positionalSql = toPositional(sql, &m_names);
    m_values.resize(m_names.size());
    // A borrowed statement was already prepared for this positional text, so its session is
    // recorded and exec skips preparing. A new one keeps -1, and exec compares that with the
    // current session.
    m_query = m_db.borrowStatement(m_positionalSql);
    if (m_query) {
        m_preparedSession = m_db.session();
    } else {
        m_query = std::make_unique<QSqlQuery>(db.database());
        m_query->setForwardOnly(true);
    }
}

SqlQuery::~SqlQuery()
{
    // A released statement leaves m_query null. A statement the caller made scrollable through
    // query() is dropped with the object instead of being reused.
    if (m_query && m_query->isForwardOnly())
        m_db.returnStatement(m_positionalSql, std::move(m_query), m_preparedSession);
}

QSqlQuery SqlQuery::release()
{
    // After this call m_query is null, so the object must not be used again except to be
    // destroyed.
    QSqlQuery statement = std::move(*m_query);
    m_query.reset();
    return statement;
}

QString SqlQuery::toPositional(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    QChar quote;
    // Text inside quotes is copied unchanged. For example, "where a::int = :Id and b = ':x'"
    // becomes "where a::int = ? and b = ':x'" with names ["id"]: the "::" cast is kept because of
    // the neighbouring-colon checks.
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            continue;
        }
        const bool castOperator = i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':');
        const bool afterColon = i > 0 && sql.at(i - 1) == QLatin1Char(':');
        if (c == QLatin1Char(':') && !castOperator && !afterColon && i + 1 < sql.size() &&
            isNameChar(sql.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql.at(end)))
                ++end;
            if (names)
                names->append(sql.mid(i + 1, end - i - 1).toLower());
            out += QLatin1Char('?');
            // The loop's increment then lands on the first character after the name.
            i = end - 1;
            continue;
        }
        out += c;
    }
    return out;
}

void SqlQuery::bind(const QString &name, const QVariant &value)
{
    // The leading colon is optional. A name used at several places binds every one of them; a name
    // not in the statement throws.
    const QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1).toLower() : name.toLower();
    bool found = false;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i) == key) {
            m_values[i] = bindable(value);
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("语句中没有参数“%1”。").arg(name));
}

void SqlQuery::exec()
{
    // Reconnecting first matters because reopening the connection changes its session, which the
    // next line compares.
    m_db.reconnectIfLost();
    if (m_preparedSession != m_db.session()) {
        // Marking the statement unprepared before preparing means a failed prepare is retried on
        // the next exec.
        m_preparedSession = -1;
        if (!m_query->prepare(m_positionalSql))
            throw DbError(m_db.statementMessage(m_query->lastError()));
        m_preparedSession = m_db.session();
    }
    for (qsizetype i = 0; i < m_values.size(); ++i)
        m_query->bindValue(int(i), m_values.at(i));
    // Cleared so that value(name) reads this execution's columns, not those of an earlier result.
    m_columns = QSqlRecord();
    if (!m_query->exec())
        throw DbError(m_db.statementMessage(m_query->lastError(), boundValues()));
}

QVariantHash SqlQuery::boundValues() const
{
    QVariantHash values;
    for (qsizetype i = 0; i < m_names.size(); ++i)
        values.insert(m_names.at(i), m_values.at(i));
    return values;
}

QVariant SqlQuery::value(const QString &column) const
{
    if (m_columns.isEmpty())
        m_columns = m_query->record();
    const int index = m_columns.indexOf(column);
    if (index < 0)
        throw DbError(QStringLiteral("结果中没有列“%1”。").arg(column));
    return m_query->value(index);
}
