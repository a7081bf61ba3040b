/*
 * Turns a refusal error from either engine into a Chinese sentence that names the field the way
 * the screens do. `refusal` picks a parser by engine: SQLite's extended result code with its
 * message, or PostgreSQL's SQLSTATE with its message. When a message names only a constraint or
 * index, the parser looks up that object's text in the definitions table, which is keyed by
 * lower-case name, and reads the column from it. When a message leaves out a duplicate value, the
 * statement's bound parameters supply it. An empty result means the error is not a refusal worded
 * here.
 */
#include "DbErrorText.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

namespace {

// SQLite's extended result codes of the refusals worded here.
constexpr int kSqliteCheck = 275;
constexpr int kSqliteNotNull = 1299;
constexpr int kSqlitePrimaryKey = 1555;
constexpr int kSqliteUnique = 2067;

// The width is passed on as the captured digit text; it is never parsed as a number.
QString tooLong(const QString &column, const QString &width)
{
    return DbErrorText::tr("“%1”的内容超过 %2 个字符。").arg(DbErrorText::fieldName(column), width);
}

// The caller may pass an absent parameter, which gives an invalid, null QVariant; the sentence
// then leaves out the value.
QString duplicate(const QString &column, const QVariant &value)
{
    if (value.isNull())
        return DbErrorText::tr("“%1”的值已存在。").arg(DbErrorText::fieldName(column));
    return DbErrorText::tr("“%1”的值“%2”已存在。").arg(DbErrorText::fieldName(column), value.toString());
}

QString missing(const QString &column)
{
    return DbErrorText::tr("“%1”不能为空。").arg(DbErrorText::fieldName(column));
}

// A width condition as SQLite reports it ("length(CustName) <= 100") or PostgreSQL keeps it
// ("CHECK ((length((custname)::text) <= 100))"); empty for any other condition.
QString lengthRefusal(const QString &condition)
{
    // SQLite's "length(CustName) <= 100" captures CustName and 100. PostgreSQL's
    // "length((custname)::text) <= 100" matches too: the optional "(", the optional ")" and the
    // "::text" cast are skipped, so the captures are custname and 100.
    static const QRegularExpression length(
        QString::fromLatin1(R"re(length\(\(?"?([^()":\s]+)"?\)?(?:::[a-z ]+)?\)\s*<=\s*(\d+))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = length.match(condition);
    // Any condition without such a width, such as a check on a value range, gives an empty text.
    return match.hasMatch() ? tooLong(match.captured(1), match.captured(2)) : QString();
}

// The one column of a key: "CustID", "rtrim(CustID) COLLATE NOCASE", "(rtrim(custid::text)::citext)".
// Function names, type casts and collations are left out; empty when no single column remains.
QString keyColumn(const QString &expression)
{
    // A word is either a double-quoted name or a run that starts with a letter or underscore, so
    // bare numbers never count as columns.
    static const QRegularExpression word(QString::fromLatin1(R"re("([^"]+)"|([^\W\d]\w*))re"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList columns;
    bool afterCollate = false;
    for (const QRegularExpressionMatch &match : word.globalMatch(expression)) {
        const bool quoted = match.capturedLength(1) > 0;
        const QString name = match.captured(quoted ? 1 : 2);
        const bool collation = afterCollate;
        // This is set before the skip test, so COLLATE itself is dropped, and the word after it is
        // dropped on the next match. A quoted "collate" is a column name, not the keyword.
        afterCollate = !quoted && name.compare(QLatin1String("collate"), Qt::CaseInsensitive) == 0;
        // A word followed by "(" is a function name, as rtrim is, and a word right after "::" is a
        // type, as text and citext are.
        const bool function = QStringView(expression).mid(match.capturedEnd()).trimmed().startsWith(u'(');
        const bool type = QStringView(expression).left(match.capturedStart()).endsWith(u"::");
        if (collation || afterCollate || function || type)
            continue;
        // The column may appear twice in different case; it still counts once, so one column is
        // found.
        if (!columns.contains(name, Qt::CaseInsensitive))
            columns.append(name);
    }
    // "rtrim(CustID) COLLATE NOCASE" leaves only CustID. "(rtrim(custid::text)::citext)" leaves
    // only custid. A key over two columns leaves two names and gives an empty text.
    return columns.size() == 1 ? columns.first() : QString();
}

// Compiles the pattern on each call.
QRegularExpressionMatch match(const char *pattern, const QString &text)
{
    return QRegularExpression(QString::fromLatin1(pattern)).match(text);
}

QString firstCapture(const char *pattern, const QString &text)
{
    return match(pattern, text).captured(1);
}

} // namespace

DbErrorText::DbErrorText(DbEngine engine, QHash<QString, QString> definitions)
    : m_engine(engine), m_definitions(std::move(definitions))
{
}

// Column names are looked up in lower case, because PostgreSQL folds unquoted names and SQLite
// keeps their spelling.
QString DbErrorText::fieldName(const QString &column)
{
    static const QHash<QString, const char *> names = {
        {QStringLiteral("custid"), QT_TRANSLATE_NOOP("DbErrorText", "客户ID")},
        {QStringLiteral("custname"), QT_TRANSLATE_NOOP("DbErrorText", "客户名称")},
        {QStringLiteral("userid"), QT_TRANSLATE_NOOP("DbErrorText", "用户ID")},
        {QStringLiteral("address"), QT_TRANSLATE_NOOP("DbErrorText", "地址")},
        {QStringLiteral("phone"), QT_TRANSLATE_NOOP("DbErrorText", "电话")},
        {QStringLiteral("fax"), QT_TRANSLATE_NOOP("DbErrorText", "传真")},
        {QStringLiteral("email"), QT_TRANSLATE_NOOP("DbErrorText", "E-mail")},
        {QStringLiteral("postnumber"), QT_TRANSLATE_NOOP("DbErrorText", "邮编")},
        {QStringLiteral("contactor"), QT_TRANSLATE_NOOP("DbErrorText", "联系人")},
        {QStringLiteral("memo"), QT_TRANSLATE_NOOP("DbErrorText", "备注")},
        {QStringLiteral("www"), QT_TRANSLATE_NOOP("DbErrorText", "网址")},
        {QStringLiteral("username"), QT_TRANSLATE_NOOP("DbErrorText", "用户名称")},
        {QStringLiteral("userpwd"), QT_TRANSLATE_NOOP("DbErrorText", "密码")},
        // PostgreSQL folds the Latin letters of the notes' 用户ID
        {QStringLiteral("用户id"), QT_TRANSLATE_NOOP("DbErrorText", "用户ID")},
    };
    const char *name = names.value(column.toLower());
    // An unknown column keeps its own spelling in the sentence.
    return name ? tr(name) : column;
}

QString DbErrorText::refusal(const QSqlError &error, const QVariantHash &boundValues) const
{
    if (m_engine == DbEngine::SQLite)
        return sqliteRefusal(error.nativeErrorCode().toInt(), error.databaseText(), boundValues);
    return postgresRefusal(error.nativeErrorCode(), error.databaseText());
}

// "CHECK constraint failed: length(CustName) <= 100", "NOT NULL constraint failed: cust.CustID",
// "UNIQUE constraint failed: cust.CustID" or "… failed: index 'ux_cust_id'". SQLite does not say which
// value was a duplicate; the statement's parameter of the column's name holds it.
QString DbErrorText::sqliteRefusal(int code, const QString &message, const QVariantHash &boundValues) const
{
    // From "UNIQUE constraint failed: cust.CustID" the subject is "cust.CustID". A message without
    // "failed: " gives an empty subject.
    const QString subject = message.section(QStringLiteral("failed: "), 1).trimmed();
    if (code == kSqliteCheck)
        return lengthRefusal(subject);
    if (code == kSqliteNotNull)
        return missing(subject.section(QLatin1Char('.'), -1));
    if (code != kSqlitePrimaryKey && code != kSqliteUnique)
        return {};
    QString column;
    // A unique expression index is reported only by its name; its stored CREATE INDEX text gives
    // the column.
    const QString index = firstCapture("^index '(.+)'$", subject);
    if (!index.isEmpty())
        column = keyColumn(
            firstCapture(R"re((?is)\bON\s+[^\s(]+\s*\((.*)\))re", m_definitions.value(index.toLower())));
    else if (!subject.contains(QLatin1Char(',')))
        column = subject.section(QLatin1Char('.'), -1);
    // SQLite's message leaves out the value, so it is taken from the statement's parameter of the
    // same name in lower case.
    return column.isEmpty() ? QString() : duplicate(column, boundValues.value(column.toLower()));
}

// PostgreSQL names the check constraint, the column of a missing value, and the key and value of a
// duplicate ("Key (custid)=(C1) already exists.").
QString DbErrorText::postgresRefusal(const QString &sqlState, const QString &message) const
{
    if (sqlState == QLatin1String("23514")) {
        // PostgreSQL names only the constraint, so its stored condition is looked up to find the
        // column and width.
        const QString constraint = firstCapture(R"re(check constraint "([^"]+)")re", message);
        return lengthRefusal(m_definitions.value(constraint.toLower()));
    }
    if (sqlState == QLatin1String("23502")) {
        // A message without a quoted column gives no sentence.
        const QString column = firstCapture(R"re(column "([^"]+)")re", message);
        return column.isEmpty() ? QString() : missing(column);
    }
    if (sqlState == QLatin1String("23505")) {
        // "Key (custid)=(C1) already exists." captures custid and C1. The lazy key capture stops
        // at the first ")=(", so an expression key keeps its own parentheses.
        const QRegularExpressionMatch key = match(R"re(Key \((.+?)\)=\((.*)\) already exists\.)re", message);
        const QString column = keyColumn(key.captured(1));
        return column.isEmpty() ? QString() : duplicate(column, key.captured(2));
    }
    if (sqlState == QLatin1String("22001")) {
        // "character varying(100)" yields 100. This message names no column, so the sentence gives
        // only the width.
        const QString width = firstCapture(R"re(character(?: varying)?\((\d+)\))re", message);
        return width.isEmpty() ? QString() : tr("输入的内容超过 %1 个字符。").arg(width);
    }
    return {};
}
