#pragma once
// Where a kept face is put down: the ratio of the device a widget's painter paints on (the
// window's, or that of a picture the widget is rendered into), if the face lands there pixel for
// pixel; 0 if the painter scales, turns or shifts by part of a pixel, where drawing anew is exact
// and a kept face would be resampled.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QTransform>
#include <QWidget>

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

// Whether a control looks other in an active window than in an inactive one. Fusion picks the
// colours of the kept controls from the palette's group for the window's state and uses the state
// for nothing else; where the palette's active and inactive groups are the same (the program's
// palette), a control looks the same either way, and one kept face serves both: the unseen first
// paint of a hidden window, which is never active, is then the face it shows when it opens.
inline bool activeChangesLook(const QWidget *w)
{
    return w->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
           !w->palette().isEqual(QPalette::Active, QPalette::Inactive);
}

// A style state as it bears on the look: the window's being active left out where it changes
// nothing.
inline int lookState(const QWidget *w, QStyle::State state)
{
    return int(activeChangesLook(w) ? state : (state | QStyle::State_Active));
}

} // namespace kit
