#pragma once

#include <QFont>

// Report fonts are given in points or in screen pixels (96 to the inch); both are physical sizes on paper.
namespace ReportFont {

QFont points(const QString &family, qreal size, bool bold = false);
QFont pixels(const QString &family, int size, bool bold = false);
// The font sized in device pixels for a device of the given resolution.
QFont forResolution(const QFont &font, qreal dotsPerInch);

} // namespace ReportFont
