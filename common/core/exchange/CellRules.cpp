/*
 * Converts each incoming cell into the form its column stores, or throws CellRefused with a reason
 * meant for the user. apply first settles nulls and blobs, then switches on the column kind.
 * Converted numbers are returned by value, while any text it builds (dates, hashes, numbers as
 * text) is copied into that column's scratch string through keep, so the returned pointer stays
 * valid until the same column's next cell. The small parsers here work directly on the UTF-8
 * bytes.
 */
#include "CellRules.h"

#include "db/PasswordHash.h"

#include <QCoreApplication>
#include <QDate>
#include <charconv>
#include <cmath>

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(CellRules)
};

QString shown(const ExchangeCell &value)
{
    switch (value.type) {
    case ExchangeCell::Null:
        return Text::tr("空值");
    case ExchangeCell::Integer:
        return QString::number(value.integer);
    case ExchangeCell::Real:
        // Seventeen significant digits show a double without losing any of its value.
        return QString::number(value.real, 'g', 17);
    case ExchangeCell::Text:
        // Only the first 40 characters go into a message, so a long value cannot flood it.
        return QStringLiteral("“") + QString::fromUtf8(value.text, value.size).left(40) +
               QStringLiteral("”");
    case ExchangeCell::Blob:
        return Text::tr("二进制数据");
    }
    return QString();
}

[[noreturn]] void refuse(const QString &reason)
{
    throw CellRules::CellRefused{reason};
}

int characters(const char *text, int size)
{
    int count = 0;
    for (int i = 0; i < size; ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    return count;
}

bool parseInteger(const char *text, int size, qint64 &result)
{
    const char *end = text + size;
    // from_chars takes no leading plus, so one is skipped here; an empty text or a lone "+" fails
    // the from != end test.
    const char *from = text != end && *text == '+' ? text + 1 : text;
    const auto [stop, error] = std::from_chars(from, end, result);
    return error == std::errc() && stop == end && from != end;
}

bool parseReal(const char *text, int size, double &result)
{
    const char *end = text + size;
    const char *from = text != end && *text == '+' ? text + 1 : text;
    const auto [stop, error] = std::from_chars(from, end, result);
    // from_chars also reads "inf" and "nan", which the isfinite test refuses.
    return error == std::errc() && stop == end && from != end && std::isfinite(result);
}

int digits(const char *text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        // -1 marks a non-digit, which QDate::isValid and QTime::isValid then reject as out of
        // range.
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "yyyy-MM-dd HH:mm:ss" (also with a "T" between date and time, or the date alone for midnight).
bool validDateTime(const char *text, int size)
{
    // Checking the size first keeps every later index inside the text.
    if ((size != 10 && size != 19) || text[4] != '-' || text[7] != '-')
        return false;
    if (!QDate::isValid(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2)))
        return false;
    if (size == 10)
        return true;
    return (text[10] == ' ' || text[10] == 'T') && text[13] == ':' && text[16] == ':' &&
           QTime::isValid(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
}

} // namespace

ExchangeCell CellRules::keep(std::string &scratch, const char *text, int size) const
{
    scratch.assign(text, size_t(size));
    return ExchangeCell::ofText(scratch.data(), size);
}

ExchangeCell CellRules::apply(const ExchangeColumn &column, int columnIndex, const ExchangeCell &value)
{
    // Each column has its own scratch string, so converting one cell does not overwrite text
    // returned for an earlier cell of the same row; columnIndex must be below 16.
    std::string &scratch = m_scratch[columnIndex];
    // A null in a password column is neither refused nor returned: it goes on to the Password case
    // and is hashed as an empty password, even in a required column.
    if (value.type == ExchangeCell::Null) {
        if (column.required && column.kind != ColumnKind::Password)
            refuse(Text::tr("不能为空"));
        if (column.kind != ColumnKind::Password)
            return value;
    }
    if (value.type == ExchangeCell::Blob)
        refuse(Text::tr("%1不能存入此列").arg(shown(value)));

    switch (column.kind) {
    case ColumnKind::Identity:
    case ColumnKind::Integer: {
        qint64 number = 0;
        if (value.type == ExchangeCell::Integer)
            return value;
        // A real with no fractional part converts, 42.0 becoming 42 while 42.5 is refused; the
        // 9e15 bound keeps it within the integers a double holds exactly.
        if (value.type == ExchangeCell::Real && value.real == std::trunc(value.real) &&
            std::abs(value.real) < 9.0e15)
            number = qint64(value.real);
        else if (value.type != ExchangeCell::Text || !parseInteger(value.text, value.size, number))
            refuse(Text::tr("%1不是整数").arg(shown(value)));
        return {ExchangeCell::Integer, number};
    }
    case ColumnKind::Real: {
        double number = 0;
        if (value.type == ExchangeCell::Real)
            return value;
        // Anything that is not an Integer here is Text, since Null has returned and Blob has
        // thrown already.
        if (value.type == ExchangeCell::Integer)
            number = double(value.integer);
        else if (!parseReal(value.text, value.size, number))
            refuse(Text::tr("%1不是数字").arg(shown(value)));
        return {ExchangeCell::Real, 0, number};
    }
    case ColumnKind::Flag: {
        qint64 flag = -1;
        if (value.type == ExchangeCell::Integer)
            flag = value.integer;
        else if (value.type == ExchangeCell::Real && (value.real == 0 || value.real == 1))
            flag = qint64(value.real);
        else if (value.type == ExchangeCell::Text && value.size == 1)
            flag = value.text[0] - '0';
        if (flag != 0 && flag != 1)
            refuse(Text::tr("%1不是 0 或 1").arg(shown(value)));
        return {ExchangeCell::Integer, flag};
    }
    case ColumnKind::DateTime: {
        if (value.type != ExchangeCell::Text || !validDateTime(value.text, value.size))
            refuse(Text::tr("%1不是“年-月-日 时:分:秒”形式的日期时间").arg(shown(value)));
        // Only the form with a space passes unchanged; a "T" form is rebuilt with a space, and a
        // date alone gets " 00:00:00", both in scratch.
        if (value.size == 19 && value.text[10] == ' ')
            return value;
        scratch.assign(value.text, 10);
        scratch.append(value.size == 19 ? " " + std::string(value.text + 11, 8) : " 00:00:00");
        return ExchangeCell::ofText(scratch.data(), int(scratch.size()));
    }
    case ColumnKind::Password: {
        // Stored hashes pass as they are; anything else is a password as typed, stored hashed.
        const QString given = value.type == ExchangeCell::Null   ? QString()
                              : value.type == ExchangeCell::Text ? QString::fromUtf8(value.text, value.size)
                                                                 : shown(value);
        // A null is hashed as the empty password and an integer as its shown digits, so 123
        // becomes the password "123".
        if (given.startsWith(QStringLiteral("$argon2id$")))
            return value;
        const QByteArray hash = PasswordHash::hash(given).toUtf8();
        return keep(scratch, hash.constData(), int(hash.size()));
    }
    case ColumnKind::Text:
        break;
    }

    // Text columns take numbers too, written as their shortest decimal text by to_chars.
    ExchangeCell text = value;
    if (value.type == ExchangeCell::Integer) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.integer);
        text = keep(scratch, buffer, int(result.ptr - buffer));
    } else if (value.type == ExchangeCell::Real) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.real);
        text = keep(scratch, buffer, int(result.ptr - buffer));
    }
    // A width of zero or less means no limit, and the width counts characters, not bytes.
    if (column.width > 0 && characters(text.text, text.size) > column.width)
        refuse(Text::tr("%1超过 %2 个字符").arg(shown(text)).arg(column.width));
    return text;
}
