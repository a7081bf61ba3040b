#pragma once

#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QPen>
#include <QRectF>
#include <QSizeF>
#include <QString>

// One screen pixel, the width of a thin line on layouts designed on the screen.
inline constexpr qreal screenPixelMm = 25.4 / 96;

// A laid-out report: everything each page shows, in millimetres from the paper's top-left corner.
struct PlacedItem
{
    enum class Kind { Text, Line };

    Kind kind = Kind::Text;
    QString text;
    QRectF mm; // a line runs from the top-left to the bottom-right corner
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QPen pen; // width in millimetres
};

struct ReportPage
{
    QList<PlacedItem> items;
};

struct PageModel
{
    QSizeF pageSizeMm;
    QMarginsF marginsMm;
    QList<ReportPage> pages;
};
