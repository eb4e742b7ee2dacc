#pragma once
// Where a kept face is put down: the ratio of the device a widget's painter paints on (the
// window's, or that of a picture the widget is rendered into), if the face lands there pixel for
// pixel; 0 if the painter scales, turns or shifts by part of a pixel, where drawing anew is exact
// and a kept face would be resampled.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace kit {

inline qreal faceRatio(const QPainter &p)
{
    const QPaintEngine *engine = p.paintEngine();
    const QPaintDevice *target = engine ? engine->paintDevice() : nullptr;
    if (!target)
        return 0;
    const qreal ratio = target->devicePixelRatio();
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio)
        return 0;
    if (t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy()))
        return 0;
    return ratio;
}

} // namespace kit
