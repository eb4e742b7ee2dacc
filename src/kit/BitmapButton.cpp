#include "kit/BitmapButton.h"

#include "kit/FaceTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>

namespace kit {

BitmapButton::BitmapButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // Connected first, so that the button paints again before any other slot runs.
    connect(this, &QAbstractButton::pressed, this, [this] { showPaint(); });
    connect(this, &QAbstractButton::released, this, [this] { showPaint(); });
}

void BitmapButton::holdPaint()
{
    if (m_held || !updatesEnabled())
        return;
    m_held = true;
    setUpdatesEnabled(false);
}

void BitmapButton::showPaint()
{
    if (!m_held)
        return;
    m_held = false;
    setUpdatesEnabled(true); // asks for the paint
}

void BitmapButton::mousePressEvent(QMouseEvent *e)
{
    // Qt sets the button down, paints it at once and emits `pressed`.
    QPointer<BitmapButton> self(this);
    holdPaint();
    QPushButton::mousePressEvent(e);
    if (self)
        showPaint(); // a press that did not reach `pressed`
}

void BitmapButton::keyPressEvent(QKeyEvent *e)
{
    // The space bar presses as the mouse does.
    QPointer<BitmapButton> self(this);
    holdPaint();
    QPushButton::keyPressEvent(e);
    if (self)
        showPaint();
}

void BitmapButton::nextCheckState()
{
    // Qt calls this on every click of a button, checkable or not, between setting it up again
    // and painting it at once; `released` follows that paint. With its signals blocked nothing
    // would end the hold, so the button then paints as Qt's does.
    QPushButton::nextCheckState();
    if (!signalsBlocked())
        holdPaint();
}

void BitmapButton::mouseReleaseEvent(QMouseEvent *e)
{
    QPointer<BitmapButton> self(this);
    QPushButton::mouseReleaseEvent(e);
    if (self)
        showPaint();
}

void BitmapButton::keyReleaseEvent(QKeyEvent *e)
{
    QPointer<BitmapButton> self(this);
    QPushButton::keyReleaseEvent(e);
    if (self)
        showPaint();
}

void BitmapButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter p(this);
    // The style draws for the ratio of the button's window; what is painted on has that ratio
    // too, unless the button is rendered into a picture of another.
    const qreal ratio = p.device()->devicePixelRatioF();
    QStyle *const s = style();
    // A face is put down pixel for pixel only at a whole ratio, the target's. A flat button's
    // caption lies on what is under it, and text drawn onto a see-through picture is blended
    // otherwise. A style sheet draws from properties of its own. A font sized in points is laid
    // out for the button's screen, a picture's for the primary screen.
    const bool keep = ratio == std::floor(ratio) && ratio == faceRatio(p)
                      && !(option.features & QStyleOptionButton::Flat) && !s->inherits("QStyleSheetStyle")
                      && (font().pixelSize() > 0
                          || logicalDpiY() == QImage(1, 1, QImage::Format_ARGB32).logicalDpiY());
    if (!keep) {
        s->drawControl(QStyle::CE_PushButton, &option, &p, this);
        return;
    }
    const Look look{lookState(this, option.state),
                    int(option.features),
                    option.text,
                    option.icon.cacheKey(),
                    option.iconSize,
                    option.palette.cacheKey(),
                    activeChangesLook(this) || option.palette.currentColorGroup() != QPalette::Inactive
                        ? int(option.palette.currentColorGroup())
                        : int(QPalette::Active),
                    font(),
                    int(option.direction),
                    s};
    const QImage &face = m_faces.face(look, size(), ratio, [&](QPainter &f) {
        // What a painter on the button starts with (its direction is the application's).
        f.setPen(palette().color(foregroundRole()));
        f.setBrush(palette().brush(backgroundRole()));
        f.setFont(font());
        s->drawControl(QStyle::CE_PushButton, &option, &f, this);
    });
    p.drawImage(0, 0, face);
}

} // namespace kit
