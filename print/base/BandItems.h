#pragma once

#include "ReportFont.h"
#include "ReportItem.h"

#include <QRectF>
#include <QString>

#include <functional>

// How the report forms place their items: millimetres from the band's left edge (the left margin) and
// top, in the fonts the layouts name.
namespace BandItems {

// The font of the Chinese headings; ReportFonts substitutes it where it is not installed.
inline QFont heading(qreal points, bool bold = false)
{
    return ReportFont::points(QStringLiteral("幼圆"), points, bold);
}

inline QRectF at(qreal left, qreal top)
{
    return QRectF(left, top, 0, 0);
}

// Centred between two edges.
inline QRectF centredIn(qreal left, qreal right, qreal top)
{
    return QRectF(left, top, right - left, 0);
}

// Right-aligned, ending at the edge.
inline QRectF endingAt(qreal edge, qreal top)
{
    constexpr qreal width = 25;
    return QRectF(edge - width, top, width, 0);
}

// Puts a fixed text before the one about to be printed.
inline ReportItem::OnPrint prefixed(const QString &prefix)
{
    return [prefix](QString &printed, const PrintContext &) { printed.prepend(prefix); };
}

// Replaces the text about to be printed with one the function gives. A lambda that joins strings must
// say it returns QString: a deduced string builder would refer to the lambda's own temporaries.
inline ReportItem::OnPrint printing(std::function<QString()> text)
{
    return [text = std::move(text)](QString &printed, const PrintContext &) { printed = text(); };
}

} // namespace BandItems
