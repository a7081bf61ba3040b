/*
 * Computes and paints the one-pixel green lines of a gradient band. GreenGradientLevels works out
 * each line's level from the mode, extent and start level, and PaintGreenGradient fills one line
 * per level across or down the rectangle.
 */
#include "PaintGreenGradient.h"

#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRect>

namespace {

bool knownMode(int mode)
{
    return mode >= ggVerticalRising && mode <= ggHorizontalRising;
}

bool verticalLines(int mode)
{
    return mode == ggVerticalRising || mode == ggVerticalFalling;
}

bool rising(int mode)
{
    return mode == ggVerticalRising || mode == ggHorizontalRising;
}

} // namespace

QList<int> GreenGradientLevels(int extent, int startLevel, int mode)
{
    if (!knownMode(mode) || extent <= 0)
        return {};
    // e.g. an extent of 100 gives a step of 2, an extent over 256 gives 0 and so a single flat
    // shade, and an extent of 1 gives 256, a full jump that always wraps.
    const int step = (rising(mode) ? 1 : -1) * (256 / extent);
    QList<int> levels;
    levels.reserve(extent);
    int level = startLevel;
    for (int i = 0; i < extent; ++i) {
        level += step;
        // Wraps to the far end rather than by modulo: rising from 254 by 2 gives 0, not 1.
        if (level > 255)
            level = 0;
        else if (level < 0)
            level = 255;
        levels.append(level);
    }
    return levels;
}

void PaintGreenGradient(QPainter &painter, const QRect &rect, int startLevel, int mode, QWidget *errorParent)
{
    if (!knownMode(mode)) {
        MsgBox::show(errorParent, QCoreApplication::translate("PaintGreenGradient", "error"),
                     Application::Title(), QMessageBox::NoIcon, QMessageBox::Ok);
        return;
    }
    const bool vertical = verticalLines(mode);
    // Vertical lines are spread across the width, horizontal ones down the height.
    const QList<int> levels = GreenGradientLevels(vertical ? rect.width() : rect.height(), startLevel, mode);
    for (int i = 0; i < levels.size(); ++i) {
        const QRect line = vertical ? QRect(rect.left() + i, rect.top(), 1, rect.height())
                                    : QRect(rect.left(), rect.top() + i, rect.width(), 1);
        painter.fillRect(line, QColor(0, levels[i], 0));
    }
}
