#pragma once

#include <QList>
#include <QPixmap>

// The program's 30 action pictures of 32 x 32 pixels, drawn at start-up; the index of a picture is
// what actions and tool buttons refer to.
QList<QPixmap> DrawToolImages();

constexpr int kToolImageCount = 30;
constexpr int kToolImageSize = 32;
