#pragma once

#include <QList>
#include <QPixmap>

// The program's 30 action pictures of 32 x 32 pixels, drawn at start-up; the index of a picture is
// what actions and tool buttons refer to.
QList<QPixmap> DrawToolImages();
// One of them, where only one is needed (the window icon at start-up).
QPixmap DrawToolImage(int index);

constexpr int kToolImageCount = 30;
constexpr int kToolImageSize = 32;
