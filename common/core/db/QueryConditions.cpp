#include "QueryConditions.h"

#include "DbConnection.h"
#include "DbError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <cmath>
#include <optional>

namespace {

struct Comparison
{
    const char *text;
    const char *sqlOperator;
};

constexpr Comparison kComparisons[] = {
    {QT_TRANSLATE_NOOP("QueryConditions", "类似于"), "like"},
    {QT_TRANSLATE_NOOP("QueryConditions", "大于"), ">"},
    {QT_TRANSLATE_NOOP("QueryConditions", "小于"), "<"},
    {QT_TRANSLATE_NOOP("QueryConditions", "大于等于"), ">="},
    {QT_TRANSLATE_NOOP("QueryConditions", "小于等于"), "<="},
};
const Comparison &kLike = kComparisons[0];

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(QueryConditions)
};

const Comparison *comparisonNamed(const QString &text)
{
    for (const Comparison &comparison : kComparisons) {
        if (Text::tr(comparison.text) == text)
            return &comparison;
    }
    return nullptr;
}

// The program writes table and key names unquoted, and the server folds the letters A to Z of an
// unquoted name to lower case: their quoted form must do the same to name the same object.
QString programIdentifier(const DbConnection &db, const QString &name)
{
    QString folded = name;
    if (db.engine() == DbEngine::PostgreSQL) {
        for (QChar &c : folded) {
            if (c >= u'A' && c <= u'Z')
                c = c.toLower();
        }
    }
    return db.quotedIdentifier(folded);
}

// A column of a result by its name, without regard to case; -1 when there is none.
int columnNamed(const QSqlRecord &columns, const QString &name)
{
    for (int column = 0; column < columns.count(); ++column) {
        if (columns.fieldName(column).compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

enum class ColumnKind { Text, Number, DateTime, Other };

ColumnKind kindOf(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::QString:
        return ColumnKind::Text;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return ColumnKind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ColumnKind::DateTime;
    default:
        return ColumnKind::Other;
    }
}

std::optional<QVariant> typedNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong whole = QLocale::c().toLongLong(trimmed, &ok);
    if (ok)
        return QVariant(whole);
    const double decimal = QLocale::c().toDouble(trimmed, &ok);
    if (ok && std::isfinite(decimal))
        return QVariant(decimal);
    return std::nullopt;
}

// A typed date, with or without a time ("2024-3-1", "2024/03/01 8:30", "2024-03-01 08:30:15"), in the
// form the embedded engine stores date-times in. The server reads that form too; it is bound as text
// because the driver would send a date-time value as a time-zone-converted instant, while the columns
// hold local times.
std::optional<QString> storedDateTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T]+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QLocale::c().toString(QDateTime(date, time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant converted(const DbConnection &db, const QString &attribute, ColumnKind kind, const QString &text)
{
    switch (kind) {
    case ColumnKind::Number:
        if (const auto number = typedNumber(text))
            return *number;
        throw DbError(Text::tr("属性“%1”的值“%2”不是数字。").arg(attribute, text));
    case ColumnKind::DateTime:
        if (const auto dateTime = storedDateTime(text))
            return *dateTime;
        throw DbError(Text::tr("属性“%1”的值“%2”不是日期。").arg(attribute, text));
    case ColumnKind::Text:
        // The embedded engine keeps date-times as text in the stored form, which orders like the dates
        // themselves; a typed date takes that form so that it orders the same way.
        if (db.engine() == DbEngine::SQLite) {
            if (const auto dateTime = storedDateTime(text))
                return *dateTime;
        }
        return text;
    case ColumnKind::Other:
        break;
    }
    return text;
}

} // namespace

QStringList QueryConditions::comparisons()
{
    QStringList texts;
    for (const Comparison &comparison : kComparisons)
        texts.append(Text::tr(comparison.text));
    return texts;
}

QueryConditions::Statement QueryConditions::probe(const DbConnection &db, const QString &table,
                                                  const QString &keyField)
{
    return {QStringLiteral("select * from ") + programIdentifier(db, table) + QStringLiteral(" where ") +
                programIdentifier(db, keyField) + QStringLiteral(" = :probe"),
            {{QStringLiteral("probe"), QStringLiteral("789456123")}}};
}

void QueryConditions::setColumns(const QSqlRecord &probed, const QString &keyField)
{
    if (columnNamed(probed, keyField) < 0)
        throw DbError(Text::tr("结果中没有列“%1”。").arg(keyField));
    m_columns = probed;
}

QStringList QueryConditions::columnNames() const
{
    QStringList names;
    for (int column = 0; column < m_columns.count(); ++column)
        names.append(m_columns.fieldName(column));
    return names;
}

QueryConditions::Statement QueryConditions::search(const DbConnection &db, const QString &table,
                                                   const QList<Condition> &conditions) const
{
    Q_ASSERT(!conditions.isEmpty());
    Statement statement;
    QStringList parts;
    for (qsizetype i = 0; i < conditions.size(); ++i) {
        const QString parameter = QStringLiteral("v%1").arg(i + 1);
        QVariant value;
        parts.append(condition(db, conditions.at(i), parameter, &value));
        statement.params.insert(parameter, value);
    }
    statement.sql = QStringLiteral("select * from ") + programIdentifier(db, table) +
                    QStringLiteral(" where ") + parts.join(QStringLiteral(" and "));
    return statement;
}

QString QueryConditions::condition(const DbConnection &db, const Condition &condition,
                                   const QString &parameter, QVariant *value) const
{
    if (condition.attribute.isEmpty())
        throw DbError(Text::tr("查询条件缺少属性。"));
    const int column = columnNamed(m_columns, condition.attribute);
    if (column < 0)
        throw DbError(Text::tr("“%1”不是可查询的属性。").arg(condition.attribute));
    const Comparison *comparison = comparisonNamed(condition.comparison);
    if (!comparison)
        throw DbError(Text::tr("“%1”不是可用的比较符。").arg(condition.comparison));

    const QSqlField field = m_columns.field(column);
    const QString name = db.quotedIdentifier(field.name());
    const ColumnKind kind = kindOf(field);
    if (comparison == &kLike) {
        // The user's own % and _ are the wildcards. The server's like takes text only; its citext
        // columns stay as they are, so that like ignores case there as it does on the embedded engine.
        *value = condition.value;
        const bool asText = db.engine() == DbEngine::PostgreSQL && kind != ColumnKind::Text;
        return (asText ? QStringLiteral("cast(") + name + QStringLiteral(" as text)") : name) +
               QStringLiteral(" like :") + parameter;
    }
    *value = converted(db, field.name(), kind, condition.value);
    return name + QLatin1Char(' ') + QLatin1String(comparison->sqlOperator) + QStringLiteral(" :") +
           parameter;
}
