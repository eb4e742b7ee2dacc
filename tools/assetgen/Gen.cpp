/*
 * Keeps the table from picture names to drawing functions and supplies the drawing helpers that
 * those functions share. Register objects fill the table while static objects are being
 * constructed, and rendererFor looks a name up afterwards. A drawing can start from opaque or
 * transparent, attach a painter with begin, and then pass it to the text and metal helpers.
 * knurledWheel and screw restore the painter's state, while paragraph leaves its font and pen set.
 * splitSprite works on a finished image with alpha.
 */
#include "Gen.h"

#include <QHash>
#include <QTextLayout>
#include <QtMath>

namespace gen {

namespace {
QHash<QString, Renderer> &registry()
{
    // Built on the first call, so a Register object in another source file can insert safely
    // whatever order the static objects are constructed in.
    static QHash<QString, Renderer> r;
    return r;
}
} // namespace

Register::Register(const char *name, Renderer renderer)
{
    // A name registered twice keeps the later renderer, and the order between source files is
    // unspecified, so names must be unique.
    registry().insert(QString::fromLatin1(name), std::move(renderer));
}

const Renderer *rendererFor(const QString &name)
{
    // Unlike operator[], constFind adds no empty entry for an unknown name. The returned pointer
    // goes stale if the table changes later.
    auto it = registry().constFind(name);
    return it == registry().constEnd() ? nullptr : &it.value();
}

QImage opaque(int w, int h, const QColor &fill)
{
    // A new QImage holds uninitialised pixels, so the fill is needed even where the drawing will
    // cover most of it.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage transparent(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void begin(QPainter &p, QImage &image)
{
    // QPainter::begin resets the painter's settings, so the hints have to follow it. The image
    // must outlive the painting, which lasts until end.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont cjk(int pixelSize, int weight, bool serif)
{
    QFont f(serif ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Noto Sans CJK SC"));
    // Pixels rather than points, so the text size does not depend on the image's resolution
    // setting.
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont latin(int pixelSize, int weight)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

int paragraph(QPainter &p, const QRectF &rect, const QString &text, const QFont &font,
              const QColor &color, qreal lineHeight, qreal firstIndent)
{
    static const QString noLineStart = QStringLiteral("，。、；：！？）」』”％");
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(color);
    qreal y = rect.top();
    int i = 0;
    bool first = true;
    while (i < text.size()) {
        // The indent applies to the very first line of the text, not to each line that follows a
        // newline.
        const qreal avail = rect.width() - (first ? firstIndent : 0);
        int j = i;
        qreal w = 0;
        while (j < text.size() && text[j] != QLatin1Char('\n')) {
            const qreal cw = fm.horizontalAdvance(text[j]);
            if (w + cw > avail)
                break;
            w += cw;
            ++j;
        }
        // Keep closing punctuation on the line it closes.
        while (j < text.size() && j > i + 1 && noLineStart.contains(text[j]))
            --j;
        // With characters 10 wide and 45 available, j stops at 4. If text[4] is a comma, j steps
        // back to 3, so the next line starts with the character before it. The j > i + 1 test
        // keeps at least one character here.
        const QString line = text.mid(i, j - i);
        // drawText expects the baseline, so the ascent is added to put the top of the line at y.
        p.drawText(QPointF(rect.left() + (first ? firstIndent : 0), y + fm.ascent()), line);
        y += lineHeight;
        i = j;
        // The newline is consumed with the line it ends. Two in a row therefore give one blank
        // line, and one at the very end of the text adds no height.
        if (i < text.size() && text[i] == QLatin1Char('\n'))
            ++i;
        first = false;
    }
    return int(y - rect.top());
}

QLinearGradient cylinder(qreal x0, qreal x1, const QColor &base, bool vertical, qreal y0, qreal y1)
{
    // The x range is ignored when vertical is set, the y range otherwise. From x0 = 10 to x1 = 60
    // the brightest stop, 0.28, falls at x = 24.
    QLinearGradient g = vertical ? QLinearGradient(0, y0, 0, y1) : QLinearGradient(x0, 0, x1, 0);
    g.setColorAt(0.0, base.darker(160));
    g.setColorAt(0.28, base.lighter(150));
    g.setColorAt(0.45, base.lighter(120));
    g.setColorAt(0.8, base.darker(125));
    g.setColorAt(1.0, base.darker(190));
    return g;
}

void knurledWheel(QPainter &p, QPointF c, qreal r, qreal angle, const QColor &base, int teeth)
{
    p.save();
    // Rim teeth.
    QPainterPath rim;
    // Even points are tooth tips at r, odd ones the gaps at 0.93 r. With 36 teeth that is 72
    // points, 5 degrees apart, so a turn of 10 degrees gives the same outline.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a = qDegreesToRadians(angle + i * 180.0 / teeth);
        const qreal rr = (i % 2 == 0) ? r : r * 0.93;
        const QPointF pt(c.x() + rr * qCos(a), c.y() + rr * qSin(a));
        if (i == 0)
            rim.moveTo(pt);
        else
            rim.lineTo(pt);
    }
    rim.closeSubpath();
    QRadialGradient rg(c - QPointF(r * 0.35, r * 0.4), r * 1.5);
    rg.setColorAt(0, base.lighter(170));
    rg.setColorAt(0.5, base);
    rg.setColorAt(1, base.darker(220));
    p.setPen(QPen(base.darker(300), 1));
    p.setBrush(rg);
    p.drawPath(rim);
    // Knurl lines on the rim band.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    // These angles match the tooth tips. The lines start at 0.80 r, just outside the face of
    // radius 0.78 r painted next.
    for (int i = 0; i < teeth; ++i) {
        const qreal a = qDegreesToRadians(angle + i * 360.0 / teeth);
        p.drawLine(QPointF(c.x() + r * 0.80 * qCos(a), c.y() + r * 0.80 * qSin(a)),
                   QPointF(c.x() + r * 0.93 * qCos(a), c.y() + r * 0.93 * qSin(a)));
    }
    // Raised centre face.
    QLinearGradient face(c - QPointF(r, r), c + QPointF(r, r));
    face.setColorAt(0, base.lighter(140));
    face.setColorAt(1, base.darker(170));
    p.setPen(QPen(base.darker(250), 1));
    p.setBrush(face);
    p.drawEllipse(c, r * 0.78, r * 0.78);
    QRadialGradient top(c - QPointF(r * 0.2, r * 0.25), r * 0.8);
    top.setColorAt(0, base.lighter(150));
    top.setColorAt(1, base.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    p.drawEllipse(c, r * 0.66, r * 0.66);
    p.restore();
}

void screw(QPainter &p, QPointF c, qreal r, qreal slotAngle)
{
    p.save();
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(235, 235, 235));
    g.setColorAt(1, QColor(90, 90, 95));
    p.setPen(QPen(QColor(50, 50, 55), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // The head is already painted, so its highlight stays put and the rotation turns just the slot
    // about c.
    p.translate(c);
    p.rotate(slotAngle);
    p.setPen(QPen(QColor(40, 40, 40), qMax<qreal>(1.0, r * 0.3), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-r * 0.75, 0), QPointF(r * 0.75, 0));
    p.restore();
}

void splitSprite(const QImage &argbIn, QImage *mask, QImage *sprite)
{
    // Undoes any premultiplication, so a half-transparent pure red comes back as full red, and
    // guarantees the 32-bit pixels that the QRgb casts below rely on.
    const QImage argb = argbIn.convertToFormat(QImage::Format_ARGB32);
    *mask = QImage(argb.size(), QImage::Format_RGB32);
    *sprite = QImage(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        QRgb *m = reinterpret_cast<QRgb *>(mask->scanLine(y));
        QRgb *s = reinterpret_cast<QRgb *>(sprite->scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // Alpha 127 falls outside and 128 inside, so both images get the same hard edge.
            const bool in = qAlpha(src[x]) >= 128;
            m[x] = in ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            // Unpremultiplied colour keeps the outline crisp instead of fading into black.
            s[x] = in ? qRgb(qRed(src[x]), qGreen(src[x]), qBlue(src[x])) : qRgb(0, 0, 0);
        }
    }
}

} // namespace gen
