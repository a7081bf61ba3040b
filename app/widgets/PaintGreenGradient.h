#pragma once

#include <QList>

class QPainter;
class QRect;
class QWidget;

// Modes of PaintGreenGradient: which way the one-pixel lines run and which way the shade moves.
enum GreenGradientMode {
    ggVerticalRising = 1,    // vertical lines left to right, shade rising
    ggHorizontalFalling = 2, // horizontal lines top down, shade falling
    ggVerticalFalling = 3,   // vertical lines left to right, shade falling
    ggHorizontalRising = 4,  // horizontal lines top down, shade rising
};

// The green level (0..255) of each line of a band of the given extent, the first line already one step
// away from the start level. The step is 256 / extent (integer division), the level wraps past 255 to 0
// and below 0 to 255. Empty for an extent of 0 or less or an unknown mode.
QList<int> GreenGradientLevels(int extent, int startLevel, int mode);

// Paints rect line by line in the colours RGB(0, level, 0). An unknown mode shows the box "error" (with
// errorParent as its parent) and paints nothing.
void PaintGreenGradient(QPainter &painter, const QRect &rect, int startLevel, int mode,
                        QWidget *errorParent = nullptr);
