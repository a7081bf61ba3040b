#pragma once

#include <QString>

// What a text field may hold: at most its column's width in characters, counted as the databases count
// them (Unicode code points, so an emoji is one), and no control characters; line breaks only where
// the field holds several lines.
namespace TextRules {

enum class Problem { None, TooLong, ControlCharacter };

qsizetype characterCount(const QString &text);
Problem check(const QString &text, int maxCharacters, bool multiLine = false);

// What is wrong with the text of the field named fieldName, in words for a warning box; empty when the
// text is acceptable.
QString problemMessage(const QString &fieldName, const QString &text, int maxCharacters,
                       bool multiLine = false);

} // namespace TextRules
