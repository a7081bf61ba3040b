/*
 * Draws the program's action pictures, each into a transparent 32 by 32 pixmap with antialiasing,
 * in pixel coordinates of that square. DrawToolImages asks DrawToolImage for every index in order,
 * and DrawToolImage hands its painter to drawImage, which picks the figure by index and builds it
 * from small helpers in one shared palette. Each helper sets the pen and brush it needs, but
 * whatever it sets stays on the painter for the steps after it in the same picture. Indices
 * without a figure of their own get a coloured tile with a sign.
 */
#include "ToolImages.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(0x2B, 0x3A, 0x55);
const QColor kPaper(0xFD, 0xFD, 0xF7);
const QColor kBlue(0x2F, 0x6F, 0xC4);
const QColor kGreen(0x2E, 0x9E, 0x4F);
const QColor kOrange(0xE8, 0x8A, 0x1A);
const QColor kRed(0xC8, 0x3A, 0x2E);

// Rule i lies at top + 5 + i * (height - 8) / lines, 3 pixels in from each side: for the 26-high
// sheet with 4 rules the step is 4.5, giving y = 8, 12.5, 17 and 21.5. With lines at zero no rule
// is drawn and nothing is divided.
void document(QPainter &p, const QRectF &r, int lines = 4)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(kBlue, 1.5));
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + 5 + i * (r.height() - 8) / lines;
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

void cylinder(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    // The caps are ellipses a quarter of the height tall, 4.75 pixels for a height of 19. The body
    // starts half a cap below the top and its lower arc runs from 180 degrees through the bottom
    // to 0, so filling closes it along the top.
    const qreal cap = r.height() / 4;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + cap / 2);
    body.lineTo(r.left(), r.bottom() - cap / 2);
    body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    body.lineTo(r.right(), r.top() + cap / 2);
    p.drawPath(body);
    p.setBrush(colour.lighter(140));
    // Drawn after the body, the lighter top cap covers the body's upper edge.
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

// A thick arrow from one point to another.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour)
{
    p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The shaft is taken from the tip back towards the start, so both 6-pixel wings, turned 35
    // degrees either way, spread back from the tip.
    const QLineF shaft(to, from);
    QLineF wing1 = shaft;
    wing1.setLength(6);
    wing1.setAngle(shaft.angle() + 35);
    QLineF wing2 = shaft;
    wing2.setLength(6);
    wing2.setAngle(shaft.angle() - 35);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

void window(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(kBlue);
    // The blue strip 4 pixels deep across the top stands for the title bar.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 4));
}

void person(QPainter &p, const QPointF &head, qreal size, const QColor &colour)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawEllipse(head, size * 0.28, size * 0.28);
    // The shoulders are the upper half of a size-by-size circle whose top lies 0.3 * size below
    // the head's centre; chord angles are in sixteenths of a degree, hence 180 * 16.
    p.drawChord(QRectF(head.x() - size / 2, head.y() + size * 0.3, size, size), 0, 180 * 16);
}

// A round tile with a sign on it, for the pictures no action shows yet.
void tile(QPainter &p, const QColor &colour, const QString &sign)
{
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 6, 6);
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    // The bold 18-pixel font stays on the painter after the tile.
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, sign);
}

void drawImage(QPainter &p, int index)
{
    switch (index) {
    case 0: // delivery note
        document(p, QRectF(6, 3, 20, 26));
        break;
    case 1: // sample data into the database
        cylinder(p, QRectF(4, 10, 18, 19), kBlue);
        arrow(p, QPointF(28, 2), QPointF(18, 12), kGreen);
        break;
    case 2: // export
        cylinder(p, QRectF(4, 10, 18, 19), kBlue);
        arrow(p, QPointF(16, 14), QPointF(28, 3), kOrange);
        break;
    case 3: // import
        document(p, QRectF(12, 8, 17, 21), 3);
        arrow(p, QPointF(2, 4), QPointF(14, 16), kGreen);
        break;
    case 4: // statistics
        p.setPen(QPen(kInk, 1));
        p.drawLine(4, 28, 29, 28);
        p.setBrush(kBlue);
        p.drawRect(QRectF(6, 16, 5, 12));
        p.setBrush(kGreen);
        p.drawRect(QRectF(13, 8, 5, 20));
        p.setBrush(kOrange);
        p.drawRect(QRectF(20, 12, 5, 16));
        break;
    case 5: // receivables by age: a bill under a clock
        document(p, QRectF(3, 3, 17, 22), 3);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawEllipse(QRectF(13, 13, 17, 17));
        p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::RoundCap));
        // Both hands start at the dial's centre, 13 + 17 / 2 = 21.5.
        p.drawLine(QPointF(21.5, 21.5), QPointF(21.5, 15.5));
        p.drawLine(QPointF(21.5, 21.5), QPointF(26, 23.5));
        break;
    case 6: // payment request
        document(p, QRectF(6, 3, 20, 26), 2);
        p.setPen(QPen(kRed, 2));
        // The sign takes the red pen just set and the painter's current font.
        p.drawText(QRectF(6, 12, 20, 17), Qt::AlignCenter, QStringLiteral("¥"));
        break;
    case 7: // password
        p.setPen(QPen(kOrange.darker(130), 1));
        p.setBrush(kOrange);
        p.drawEllipse(QRectF(3, 9, 13, 13));
        p.drawRect(QRectF(15, 14, 14, 4));
        p.drawRect(QRectF(23, 18, 3, 5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(6, 13, 5, 5));
        break;
    case 9: // users
        // The figure at the back is drawn first, so the front one covers it.
        person(p, QPointF(20, 9), 14, kGreen);
        person(p, QPointF(12, 12), 16, kBlue);
        break;
    case 14: // factory
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0x9A, 0x6B, 0x4A));
        p.drawRect(QRectF(22, 4, 5, 12));
        p.drawPolygon(QPolygonF({QPointF(3, 28), QPointF(3, 14), QPointF(11, 19), QPointF(11, 14),
                                 QPointF(19, 19), QPointF(19, 14), QPointF(29, 14), QPointF(29, 28)}));
        p.setBrush(Qt::yellow);
        p.drawRect(QRectF(7, 22, 4, 3));
        p.drawRect(QRectF(15, 22, 4, 3));
        p.drawRect(QRectF(23, 22, 4, 3));
        break;
    case 25: // customers: a card with a person on it
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(0xF3, 0xE3, 0xB5));
        p.drawRoundedRect(QRectF(2, 6, 28, 21), 3, 3);
        person(p, QPointF(10, 12), 11, kBlue);
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(18, 13), QPointF(27, 13));
        p.drawLine(QPointF(18, 18), QPointF(27, 18));
        break;
    case 26: // next window
        window(p, QRectF(3, 6, 20, 18));
        arrow(p, QPointF(14, 22), QPointF(29, 22), kGreen);
        break;
    case 27: // cascade
        window(p, QRectF(3, 3, 17, 14));
        window(p, QRectF(8, 9, 17, 14));
        window(p, QRectF(13, 15, 17, 14));
        break;
    case 28: // tile vertically: side by side
        window(p, QRectF(3, 4, 12, 24));
        window(p, QRectF(17, 4, 12, 24));
        break;
    case 29: // tile horizontally: one above the other
        window(p, QRectF(3, 3, 26, 12));
        window(p, QRectF(3, 17, 26, 12));
        break;
    default: {
        static const QString signs = QStringLiteral("?!+-*#@%&=<>~^$ABCDEFGHIJKLMNOP");
        // Hues step by 37 degrees, wrapping at 360: index 8 gets 296 and index 10 gets 10. The
        // sign string holds 31 characters, so from index 31 on the tile carries no sign.
        const QColor colour = QColor::fromHsv((index * 37) % 360, 150, 190);
        tile(p, colour, signs.mid(index, 1));
        break;
    }
    }
}

} // namespace

QPixmap DrawToolImage(int index)
{
    QPixmap image(kToolImageSize, kToolImageSize);
    // The fill leaves every pixel no figure touches transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawImage(painter, index);
    return image;
}

QList<QPixmap> DrawToolImages()
{
    QList<QPixmap> images;
    // A picture's place in the list is its index, which is what the actions refer to.
    images.reserve(kToolImageCount);
    for (int index = 0; index < kToolImageCount; ++index)
        images.append(DrawToolImage(index));
    return images;
}
