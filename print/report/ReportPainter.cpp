/*
 * Paints a laid-out page model on a paged device. The device's page is set from the model's size
 * and margins. Each placed item is then mapped from paper millimetres to device units at the
 * device's logical resolution: lines get their millimetre pen widths scaled, and text gets its
 * font resized for that resolution.
 */
#include "ReportPainter.h"

#include "ReportFont.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

// Maps paper millimetres to device units; the painter's origin is the top-left margin corner.
class MmToDevice
{
public:
    // There are 25.4 mm to the inch, so at 600 dpi one millimetre is about 23.6 device units.
    MmToDevice(qreal dotsPerInch, const QMarginsF &margins) : m_scale(dotsPerInch / 25.4), m_margins(margins)
    {
    }

    qreal length(qreal mm) const { return mm * m_scale; }
    QPointF point(const QPointF &mm) const
    {
        // Model coordinates run from the paper edge. Subtracting the margins matches the painter,
        // whose origin is the margin corner.
        return {length(mm.x() - m_margins.left()), length(mm.y() - m_margins.top())};
    }
    QRectF rect(const QRectF &mm) const { return {point(mm.topLeft()), point(mm.bottomRight())}; }

private:
    qreal m_scale;
    QMarginsF m_margins;
};

void paintItem(QPainter &painter, const PlacedItem &item, const MmToDevice &toDevice, qreal dotsPerInch)
{
    if (item.kind == PlacedItem::Kind::Line) {
        QPen pen(item.pen);
        // The pen width is in millimetres and is converted to device units like any other length.
        pen.setWidthF(toDevice.length(item.pen.widthF()));
        painter.setPen(pen);
        painter.drawLine(toDevice.point(item.mm.topLeft()), toDevice.point(item.mm.bottomRight()));
        return;
    }
    // Text is always black; an item's pen applies only to lines.
    painter.setPen(Qt::black);
    painter.setFont(ReportFont::forResolution(item.font, dotsPerInch));
    painter.drawText(toDevice.rect(item.mm),
                     int(item.alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), item.text);
}

} // namespace

bool ReportPainter::paint(const PageModel &model, QPagedPaintDevice &device)
{
    device.setPageSize(QPageSize(model.pageSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageMargins(model.marginsMm, QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal dotsPerInch = device.logicalDpiX();
    const MmToDevice toDevice(dotsPerInch, model.marginsMm);
    for (qsizetype page = 0; page < model.pages.size(); ++page) {
        // The device already has its first page when painting starts, so only later pages need
        // newPage.
        if (page > 0)
            device.newPage();
        for (const PlacedItem &item : model.pages[page].items)
            paintItem(painter, item, toDevice, dotsPerInch);
    }
    return painter.end();
}
