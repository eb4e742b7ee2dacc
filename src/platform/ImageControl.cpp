#include "platform/ImageControl.h"

#include "platform/HighDpi.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace platform {

ImageControl::ImageControl(QWidget *parent, int x, int y, int w, int h)
    : QWidget(parent)
{
    setGeometry(x, y, w, h);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Only what a drawing touched is repainted; a new size can uncover or cover anything.
    m_picture.onChangedArea = [this](const QRect &area) {
        if (m_picture.image().size() != m_shownSize) {
            m_shownSize = m_picture.image().size();
            coverChanged();
        } else if (!area.isEmpty()) {
            update(area.translated(origin()));
        }
    };
}

// A picture that covers the whole control hides what lies under it, so that is never painted.
void ImageControl::coverChanged()
{
    const bool covers = !m_picture.isEmpty() && QRect(origin(), m_picture.image().size()).contains(rect());
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
    update();
}

void ImageControl::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    coverChanged();
}

void ImageControl::ensurePicture()
{
    if (m_picture.isEmpty())
        m_picture.setSize(width(), height());
}

void ImageControl::setCentered(bool on)
{
    m_centered = on;
    coverChanged();
}

void ImageControl::setFocusMarked(bool on)
{
    m_focusMarked = on;
    update();
}

QPoint ImageControl::origin() const
{
    if (!m_centered)
        return {0, 0};
    return {(width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2};
}

// Under a clip of one rectangle the raster engine copies a picture row by row; under a clip of
// several it blends span by span and hands tall areas to Qt's thread pool, whose threads the
// GUI thread then waits for. So a region of several rectangles is drawn one rectangle at a time.
void drawByRectangles(QPainter &p, const QRegion &region, const std::function<void()> &draw)
{
    if (region.rectCount() <= 1) {
        draw();
        return;
    }
    for (const QRect &r : region) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        draw();
        p.restore();
    }
}

void ImageControl::paintEvent(QPaintEvent *e)
{
    if (m_picture.isEmpty())
        return;
    QPainter p(this);
    copyWholePixels(p);
    const QPoint at = origin();
    drawByRectangles(p, e->region(), [&] { p.drawImage(at, m_picture.image()); });
    if (m_focusMarked && hasFocus())
        drawFocusMark(p, rect());
}

// Qt repaints a whole widget when it gains or loses the focus; a picture looks the same either
// way unless it marks its focus, and repainting a 640 x 480 picture twice is most of the cost of
// opening a window over the main one.
void ImageControl::focusInEvent(QFocusEvent *)
{
    if (m_focusMarked)
        update();
}

void ImageControl::focusOutEvent(QFocusEvent *)
{
    if (m_focusMarked)
        update();
}

void drawFocusMark(QPainter &p, const QRect &r)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.restore();
}

void ImageControl::mousePressEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    m_clicks.press(e->button());
    emit mousePressed(e->button(), e->modifiers(), pt.x(), pt.y());
    if (e->button() == Qt::RightButton && m_popup)
        m_popup->popup(e->globalPosition().toPoint());
}

void ImageControl::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    emit mouseMoved(e->modifiers(), pt.x(), pt.y());
}

void ImageControl::mouseReleaseEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    emit mouseReleased(e->button(), e->modifiers(), pt.x(), pt.y());
    if (m_clicks.release(e->button(), rect().contains(pt)))
        emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QPoint pt = e->position().toPoint();
    if (m_clicks.doublePress(e->button()))
        emit doubleClicked();
    emit mousePressed(e->button(), e->modifiers(), pt.x(), pt.y());
}

Panel::Panel(QWidget *parent, int x, int y, int w, int h)
    : QWidget(parent)
{
    setGeometry(x, y, w, h);
    setAutoFillBackground(false);
    // The face covers the whole panel in an opaque colour, so what lies under it is never painted.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void Panel::faceChanged()
{
    m_face = QPixmap();
    m_unkeptPaints = 0;
    update();
}

void Panel::setBevelOuter(Bevel b)
{
    m_outer = b;
    faceChanged();
}

void Panel::setBevelInner(Bevel b)
{
    m_inner = b;
    faceChanged();
}

void Panel::setBorderWidth(int w)
{
    m_border = w < 0 ? 0 : w;
    faceChanged();
}

void Panel::setBevelWidth(int w)
{
    m_bevelWidth = w < 1 ? 1 : w;
    faceChanged();
}

void Panel::setColor(Color c)
{
    m_color = c;
    faceChanged();
}

void Panel::setCaption(const QString &text)
{
    m_caption = text;
    faceChanged();
}

void Panel::setCaptionColor(Color c)
{
    m_captionColor = c;
    faceChanged();
}

int Panel::frameWidth() const
{
    return (m_outer != Bevel::None ? m_bevelWidth : 0) + m_border +
           (m_inner != Bevel::None ? m_bevelWidth : 0);
}

static void frame3d(QPainter &p, QRect &r, Bevel b, int width)
{
    if (b == Bevel::None)
        return;
    const QColor light(255, 255, 255), dark(128, 128, 128);
    const QColor &topLeft = b == Bevel::Raised ? light : dark;
    const QColor &bottomRight = b == Bevel::Raised ? dark : light;
    for (int i = 0; i < width; ++i) {
        p.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
        p.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        p.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

void Panel::paintFace(QPainter &p) const
{
    QRect r = rect();
    p.fillRect(r, toQColor(m_color));
    frame3d(p, r, m_outer, m_bevelWidth);
    r.adjust(m_border, m_border, -m_border, -m_border);
    frame3d(p, r, m_inner, m_bevelWidth);
    if (!m_caption.isEmpty()) {
        p.setPen(toQColor(m_captionColor));
        p.drawText(rect(), Qt::AlignCenter, m_caption);
    }
}

// A face painted a second time unchanged is drawn into a picture of the target's resolution and
// copied from then on: shaping the caption again on every paint was most of a panel's paint.
// The first paint draws straight away, so a face that changes with each paint (a hint line) and
// the start-up's first paint cost no more than before.
const QPixmap *Panel::keptFace(qreal ratio)
{
    const bool fits = !m_face.isNull() && m_face.devicePixelRatio() == ratio &&
                      m_face.deviceIndependentSize() == QSizeF(size());
    if (fits)
        return &m_face;
    if (m_unkeptPaints++ == 0)
        return nullptr;
    m_face = QPixmap(size() * ratio);
    m_face.setDevicePixelRatio(ratio);
    QPainter p(&m_face);
    p.setFont(font());
    paintFace(p);
    return &m_face;
}

void Panel::paintEvent(QPaintEvent *e)
{
    if (size().isEmpty())
        return;
    QPainter p(this);
    // The target's scale: the screen's ratio, or that of an image the panel is rendered into.
    const QTransform t = p.deviceTransform();
    const bool scaledOnly = t.type() <= QTransform::TxScale && t.m11() == t.m22() && t.m11() > 0;
    const QPixmap *picture = scaledOnly ? keptFace(t.m11()) : nullptr;
    if (!picture) {
        paintFace(p);
        return;
    }
    drawByRectangles(p, e->region(), [&] { p.drawPixmap(0, 0, *picture); });
}

void Panel::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::FontChange) {
        m_face = QPixmap();
        m_unkeptPaints = 0;
    }
    QWidget::changeEvent(e);
}

} // namespace platform
