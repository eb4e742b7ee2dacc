#pragma once
// The program's pictures are pixel pictures of a fixed 640 x 480 window. On a screen with a
// device pixel ratio of 2 or 3 each picture pixel becomes a 2 x 2 or 3 x 3 block of device
// pixels, copied, never smoothed, so the pictures stay sharp; Qt draws its own text at the
// full resolution.
#include <QIcon>
#include <QImage>

class QPainter;

namespace platform {

// Ratios that pictures are prepared for, besides 1.
inline constexpr int largestPixelRatio = 3;

// The picture with every pixel repeated k times across and down, marked with the device pixel
// ratio k so that it is drawn 1:1 on such a device.
QImage enlarged(const QImage &picture, int k);
// An icon whose picture keeps its pixels at every ratio up to largestPixelRatio (Qt would
// otherwise scale the one picture smoothly).
QIcon pixelIcon(const QImage &picture);
// Sets a painter on a widget to copy pictures by whole pixels.
void copyWholePixels(QPainter &painter);

} // namespace platform
