/*
 * Counts text in code points, then checks it against a length limit and a ban on control
 * characters, turning the problem found into a translated warning.
 */
#include "TextRules.h"

#include <QCoreApplication>
#include <QStringView>

namespace TextRules {

qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair counts once, so an emoji held as two UTF-16 units adds 1. A lone
        // surrogate counts as a character of its own.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

Problem check(const QString &text, int maxCharacters, bool multiLine)
{
    for (const QChar c : text) {
        const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        if (c.category() == QChar::Other_Control && !(multiLine && lineBreak))
            return Problem::ControlCharacter;
    }
    // Control characters are checked before length, so a text that is both too long and holds a
    // tab reports ControlCharacter.
    return characterCount(text) > maxCharacters ? Problem::TooLong : Problem::None;
}

QString problemMessage(const QString &fieldName, const QString &text, int maxCharacters, bool multiLine)
{
    switch (check(text, maxCharacters, multiLine)) {
    case Problem::None:
        break;
    case Problem::ControlCharacter:
        return QCoreApplication::translate("TextRules", "“%1”中不能含有控制字符。").arg(fieldName);
    case Problem::TooLong:
        return QCoreApplication::translate("TextRules", "“%1”最多只能输入 %2 个字符。")
            .arg(fieldName)
            .arg(maxCharacters);
    }
    return {};
}

} // namespace TextRules
