#pragma once

#include <QFont>
#include <QStringList>

// Text sizes in millimetres, measured at a fine reference resolution so that the layout does not depend on
// the screen and comes out the same on any printer.
namespace TextMeasure {

qreal lineHeightMm(const QFont &font);
qreal widthMm(const QFont &font, const QString &text);
// The text's lines as written; "\r\n" and "\r" count as line breaks too.
QStringList paragraphs(const QString &text);
// The lines the text takes in a box of the given width: line breaks kept, long lines wrapped at word
// boundaries, or anywhere where a line has none (Chinese text).
QStringList wrap(const QFont &font, const QString &text, qreal widthMm);

} // namespace TextMeasure
