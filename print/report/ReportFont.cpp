/*
 * Builds report fonts sized in points or in 96-to-the-inch pixels, and resizes either kind to a
 * pixel size for a device of a given resolution, so the font keeps its physical height on any
 * device.
 */
#include "ReportFont.h"

#include <QtMath>

namespace ReportFont {

namespace {
constexpr qreal screenDotsPerInch = 96;
constexpr qreal pointsPerInch = 72;
} // namespace

QFont points(const QString &family, qreal size, bool bold)
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

QFont pixels(const QString &family, int size, bool bold)
{
    QFont font(family);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QFont forResolution(const QFont &font, qreal dotsPerInch)
{
    // A pixel size takes precedence over a point size. For example, 12 pt at 600 dpi is 12 / 72 ×
    // 600 = 100 device pixels, and 16 px at 300 dpi is 16 / 96 × 300 = 50.
    const qreal inches =
        font.pixelSize() > 0 ? font.pixelSize() / screenDotsPerInch : font.pointSizeF() / pointsPerInch;
    QFont scaled(font);
    scaled.setPixelSize(qMax(1, qRound(inches * dotsPerInch)));
    return scaled;
}

} // namespace ReportFont
