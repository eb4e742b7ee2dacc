/*
 * Draws lines, rectangles and pictures straight into the pixels of a QImage and reports the area
 * that may have changed. The public drawing calls check the image, write through plot,
 * fillClipped, copyUnscaled or a QPainter, and then report through touched. The row-wise code
 * treats scan lines as 32-bit pixels, so the image must be RGB32; Bitmap keeps to that by building
 * its pictures in that format. Pen, brush, copy mode and pen position stay in the canvas between
 * calls. A Bitmap hands out canvases over its own picture, and their reports come back to its
 * notify, which counts them.
 */
#include "platform/Canvas.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

QColor toQColor(Color c)
{
    // Red sits in the lowest byte, the reverse of QRgb: 0x0000ff is pure red here, so a Color must
    // pass through this function before it is written to an image.
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

Color fromQColor(const QColor &c)
{
    return rgb(c.red(), c.green(), c.blue());
}

Color pixelColor(const QImage &image, int x, int y)
{
    // Points outside read as black, so callers may probe beyond the edge.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return clBlack;
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

static QPainter::CompositionMode compositionOf(CopyMode m)
{
    switch (m) {
    case CopyMode::And:
        return QPainter::RasterOp_SourceAndDestination;
    case CopyMode::Or:
        return QPainter::RasterOp_SourceOrDestination;
    case CopyMode::Copy:
        break;
    }
    // Source replaces the destination pixels outright instead of blending.
    return QPainter::CompositionMode_Source;
}

// Raster operations need both sides opaque RGB32 to give exactly the bitwise result.
static QImage asRgb32(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB32)
        return picture;
    if (picture.hasAlphaChannel()) {
        // Transparent pixels count as black, so a sprite stays black outside its outline.
        QImage out(picture.size(), QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it must be filled before the picture is
        // blended over it. White at half opacity comes out as mid grey.
        out.fill(Qt::black);
        QPainter p(&out);
        p.drawImage(0, 0, picture);
        return out;
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The pixels from one point to another, both included, whichever way round they are given.
static QRect spanning(int x1, int y1, int x2, int y2)
{
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

Canvas::Canvas(QImage *image, std::function<void()> changed)
    : m_image(image), m_changed(std::move(changed))
{
}

Canvas::Canvas(QImage *image, std::function<void(const QRect &)> changedArea)
    : m_image(image), m_changedArea(std::move(changedArea))
{
}

// Reports a finished operation. The area is clipped to the image here, so callers may pass one
// that hangs over the edge; it can come out empty when everything was clipped away.
void Canvas::touched(const QRect &area)
{
    if (m_changedArea)
        m_changedArea(area.intersected(m_image->rect()));
    if (m_changed)
        m_changed();
}

// Sets one pixel in the pen colour without reporting it; line calls touched once for the whole
// run. The image must exist.
void Canvas::plot(int x, int y)
{
    if (x >= 0 && y >= 0 && x < m_image->width() && y < m_image->height())
        m_image->setPixel(x, y, toQColor(m_pen).rgb());
}

void Canvas::fillClipped(QRect area, QRgb colour)
{
    area = area.intersected(m_image->rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(m_image->scanLine(y));
        // QRect's right() is the last column inside, so the end pointer needs the + 1. Columns
        // 2..4 fill from row + 2 up to, but not including, row + 5.
        std::fill(row + area.left(), row + area.right() + 1, colour);
    }
}

void Canvas::fillRect(const Rect &r)
{
    if (!m_image || m_image->isNull() || m_brushClear)
        return;
    const QRect area = QRect(r.left, r.top, r.width(), r.height()).intersected(m_image->rect());
    if (area.isEmpty())
        return;
    fillClipped(area, toQColor(m_brush).rgb());
    touched(area);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (!m_image || m_image->isNull())
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // With equal edges the rectangle covers no pixel, so not even an outline is drawn.
    if (x2 == x1 || y2 == y1)
        return;
    // The inside goes first so that the outline lands on top of it. With a clear brush this does
    // nothing, and the outline is still drawn and reported below.
    fillRect({x1, y1, x2, y2});
    // The outline runs on the outermost columns and rows of the covered area, pen width rings
    // deep, each ring drawn as four one-pixel bands.
    const QRgb pen = toQColor(m_pen).rgb();
    for (int k = 0; k < m_penWidth; ++k) {
        const int l = x1 + k, t = y1 + k, r = x2 - 1 - k, b = y2 - 1 - k;
        // A wide pen can use up a small rectangle. For (0, 0, 5, 5), ring 0 runs on 0..4, ring 1
        // on 1..3 and ring 2 on the single pixel 2; ring 3 would run from 3 to 1, so the loop
        // ends.
        if (l > r || t > b)
            break;
        fillClipped(QRect(QPoint(l, t), QPoint(r, t)), pen);
        fillClipped(QRect(QPoint(l, b), QPoint(r, b)), pen);
        fillClipped(QRect(QPoint(l, t), QPoint(l, b)), pen);
        fillClipped(QRect(QPoint(r, t), QPoint(r, b)), pen);
    }
    touched(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void Canvas::moveTo(int x, int y)
{
    m_penX = x;
    m_penY = y;
}

void Canvas::lineTo(int x, int y)
{
    line(m_penX, m_penY, x, y);
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    // The pen moves before the image is checked, so a following lineTo continues from the right
    // point even when nothing could be drawn.
    m_penX = x2;
    m_penY = y2;
    if (!m_image || m_image->isNull())
        return;
    if (m_penWidth <= 1) {
        // Bresenham, stopping one pixel short of the end point.
        int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
        int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
        // err weighs steps in x against steps in y; dy is held negative. From (0, 0) to (3, 1), dx
        // = 3, dy = -1 and err starts at 2: the loop plots (0, 0), (1, 0) and (2, 1), then reaches
        // (3, 1) and stops. Equal points plot nothing.
        int err = dx + dy;
        int x = x1, y = y1;
        while (!(x == x2 && y == y2)) {
            plot(x, y);
            // Both tests must use the value from before either step, since the first one changes
            // err.
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
        touched(spanning(x1, y1, x2, y2));
        return;
    }
    const int w = m_penWidth;
    const int half = w / 2;
    if (x1 == x2 || y1 == y2) {
        // Wide straight lines are bands of exactly w pixels centred on the line. Drawn
        // backwards, the band starts one past the end point and takes in the start point.
        const auto span = [](int from, int to) {
            // From 4 to 10 gives {4, 10}, pixels 4..9; from 10 to 4 gives {5, 11}, pixels 5..10.
            return from <= to ? std::pair{from, to} : std::pair{to + 1, from + 1};
        };
        Rect band;
        if (x1 == x2) {
            const auto [top, bottom] = span(y1, y2);
            // Width 3 at x = 10 covers columns 9..11. An even width has its extra column on the
            // left: width 4 covers 8..11.
            band = {x1 - half, top, x1 - half + w, bottom};
        } else {
            const auto [left, right] = span(x1, x2);
            band = {left, y1 - half, right, y1 - half + w};
        }
        // fillRect paints with the brush and skips a clear one, so the pen colour is lent to the
        // brush for this call and both settings are put back afterwards.
        const Color keep = m_brush;
        const bool keepClear = m_brushClear;
        m_brush = m_pen;
        m_brushClear = false;
        fillRect(band);
        m_brush = keep;
        m_brushClear = keepClear;
        return;
    }
    QPainter p(m_image);
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(toQColor(m_pen));
    pen.setWidth(w);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // The half-pixel shift puts the ends on pixel centres.
    p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    // The painter must let go of the image before the owner is told and perhaps uses it.
    p.end();
    // The reported area grows by the pen width, as a slanted band reaches beyond the box between
    // its end points.
    touched(spanning(x1, y1, x2, y2).adjusted(-w, -w, w, w));
}

void Canvas::pixel(int x, int y, Color c)
{
    if (!m_image || x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return;
    m_image->setPixel(x, y, toQColor(c).rgb());
    touched(QRect(x, y, 1, 1));
}

Color Canvas::pixel(int x, int y) const
{
    return m_image ? pixelColor(*m_image, x, y) : clBlack;
}

// A copy without stretching is done row by row: the common case, and exact for every mode.
void Canvas::copyUnscaled(int x, int y, const QImage &source, const Rect &src)
{
    int sx = src.left, sy = src.top, w = src.width(), h = src.height();
    // Clip against the source picture, then against the destination.
    if (sx < 0) { x -= sx; w += sx; sx = 0; }
    if (sy < 0) { y -= sy; h += sy; sy = 0; }
    w = std::min(w, source.width() - sx);
    h = std::min(h, source.height() - sy);
    if (x < 0) { sx -= x; w += x; x = 0; }
    if (y < 0) { sy -= y; h += y; y = 0; }
    w = std::min(w, m_image->width() - x);
    h = std::min(h, m_image->height() - y);
    // After both clips a size of zero or less means that no part of the source meets the image.
    if (w <= 0 || h <= 0)
        return;
    for (int row = 0; row < h; ++row) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy + row)) + sx;
        auto *out = reinterpret_cast<QRgb *>(m_image->scanLine(y + row)) + x;
        switch (m_mode) {
        case CopyMode::Copy:
            std::copy(in, in + w, out);
            break;
        case CopyMode::And:
            for (int i = 0; i < w; ++i)
                out[i] &= in[i];
            break;
        case CopyMode::Or:
            for (int i = 0; i < w; ++i)
                out[i] |= in[i];
            break;
        }
    }
}

void Canvas::draw(int x, int y, const QImage &picture)
{
    if (picture.isNull())
        return;
    copyRect({x, y, x + picture.width(), y + picture.height()}, picture,
             {0, 0, picture.width(), picture.height()});
}

void Canvas::copyRect(const Rect &dst, const QImage &picture, const Rect &src)
{
    if (!m_image || m_image->isNull() || picture.isNull())
        return;
    if (dst.width() <= 0 || dst.height() <= 0 || src.width() <= 0 || src.height() <= 0)
        return;
    // This is a separate handle on the pixels. If the picture is the canvas's own image, the first
    // scanLine detaches that image, and the row copy goes on reading the old contents.
    const QImage source = asRgb32(picture);
    const QRect area(dst.left, dst.top, dst.width(), dst.height());
    // Equal sizes need no stretching, whatever the two positions are.
    if (dst.width() == src.width() && dst.height() == src.height()) {
        copyUnscaled(dst.left, dst.top, source, src);
        touched(area);
        return;
    }
    QPainter p(m_image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(compositionOf(m_mode));
    p.drawImage(area, source, QRect(src.left, src.top, src.width(), src.height()));
    p.end();
    touched(area);
}

void Bitmap::setSize(int w, int h)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    // An unchanged size is not a change: the contents stay, and neither the count nor the
    // callbacks are triggered.
    if (!m_image.isNull() && w == m_image.width() && h == m_image.height())
        return;
    QImage next;
    if (w > 0 && h > 0) {
        next = QImage(w, h, QImage::Format_RGB32);
        next.fill(Qt::white);
        if (!m_image.isNull()) {
            QPainter p(&next);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            // From 10 x 10 to 6 x 20, columns 0..5 of the ten old rows are kept and rows 10..19
            // stay white. If either size is 0, the picture becomes null and its contents are lost.
            p.drawImage(0, 0, m_image);
        }
    }
    m_image = next;
    notify(m_image.rect());
}

void Bitmap::assign(const QImage &image)
{
    // Converting here keeps the picture RGB32, which the scan line casts in Canvas depend on.
    m_image = image.isNull() ? QImage() : asRgb32(image);
    notify(m_image.rect());
}

void Bitmap::clear()
{
    m_image = QImage();
    notify(m_image.rect());
}

Canvas Bitmap::canvas()
{
    // The canvas points at the member itself, so it still works after setSize or assign, but it
    // must not outlive this Bitmap. Each call starts with default pen, brush and copy mode.
    return Canvas(&m_image, [this](const QRect &area) { notify(area); });
}

} // namespace platform
