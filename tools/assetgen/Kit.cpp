// The instrument kit's strips and glyphs: counter drums, the stopwatch's seven-segment cells,
// the push buttons, the speed-button glyphs and the four hand pointers.
#include "Gen.h"

#include <QtMath>

using namespace gen;

namespace {

// Counter of the grating drive: white figures on black drums, as on a mechanical counter.
QImage counterDigits(const Entry &e)
{
    // Integer division: a width of 200 with 11 cells gives 18 per cell and leaves 2 black pixels
    // at the right. The width should be a multiple of the cell count, which must not be zero.
    const int cw = e.width / e.cells, h = e.height;
    QImage img = opaque(e.width, h, Qt::black);
    QPainter p;
    begin(p, img);
    for (int k = 0; k < e.cells; ++k) {
        const QRectF cell(k * cw, 0, cw, h);
        // Drum shading: darker at the top and bottom where the drum turns away.
        QLinearGradient drum(0, 0, 0, h);
        drum.setColorAt(0, QColor(0, 0, 0));
        drum.setColorAt(0.5, QColor(44, 44, 48));
        drum.setColorAt(1, QColor(0, 0, 0));
        // One column is left out on each side, so neighbouring drums are parted by a black gap two
        // pixels wide.
        p.fillRect(cell.adjusted(1, 0, -1, 0), drum);
        p.setPen(QColor(245, 245, 240));
        // The cell index is the figure itself for the first ten cells. Later cells hold a dot near
        // the bottom edge instead.
        if (k < 10) {
            p.setFont(latin(19, QFont::Bold));
            p.drawText(cell.adjusted(0, 1, 0, 0), Qt::AlignCenter, QString::number(k));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(245, 245, 240));
            p.drawEllipse(QPointF(cell.center().x(), h - 5.5), 2.2, 2.2);
        }
    }
    p.end();
    return img;
}

// Seven segments a..g of one digit cell; `lit` says which segments glow.
void sevenSegments(QPainter &p, const QRectF &cell, unsigned lit, const QColor &on, const QColor &off)
{
    const qreal w = cell.width(), h = cell.height();
    const qreal t = 2.6;               // segment thickness
    const qreal x0 = cell.left() + 3.0, x1 = cell.left() + w - 3.0;
    // y0 and y2 bound the digit and y1 is its middle, where the upper and lower uprights meet and
    // the middle bar lies.
    const qreal y0 = cell.top() + 2.5, y2 = cell.top() + h - 2.5, y1 = (y0 + y2) / 2;
    const qreal slant = 1.5;           // the digits lean slightly forward
    // Shifts a point sideways by its height above the middle: +1.5 at y0, nothing at y1 and -1.5
    // at y2, so the top stands 3 units to the right of the bottom.
    auto sx = [&](qreal x, qreal y) { return QPointF(x + slant * (y1 - y) / (y2 - y0) * 2, y); };
    // A bar centred on y with pointed ends. The 1.5 inset at each end leaves a gap between it and
    // the uprights at the corners.
    auto horiz = [&](qreal y) {
        QPolygonF poly;
        poly << sx(x0 + 1.5, y) << sx(x0 + 1.5 + t / 2, y - t / 2) << sx(x1 - 1.5 - t / 2, y - t / 2)
             << sx(x1 - 1.5, y) << sx(x1 - 1.5 - t / 2, y + t / 2) << sx(x0 + 1.5 + t / 2, y + t / 2);
        return poly;
    };
    // The same six-sided shape upright, centred on x and running from ya to yb with the same
    // inset.
    auto vert = [&](qreal x, qreal ya, qreal yb) {
        QPolygonF poly;
        poly << sx(x, ya + 1.5) << sx(x + t / 2, ya + 1.5 + t / 2) << sx(x + t / 2, yb - 1.5 - t / 2)
             << sx(x, yb - 1.5) << sx(x - t / 2, yb - 1.5 - t / 2) << sx(x - t / 2, ya + 1.5 + t / 2);
        return poly;
    };
    // The index is the bit number in `lit`: top, upper right, lower right, bottom, lower left,
    // upper left, middle. This order must stay in step with the pattern table. Moving the outer
    // segments in by t / 2 keeps their outer edges on the digit's box.
    const QPolygonF seg[7] = {horiz(y0 + t / 2), vert(x1 - t / 2, y0, y1), vert(x1 - t / 2, y1, y2),
                              horiz(y2 - t / 2), vert(x0 + t / 2, y1, y2), vert(x0 + t / 2, y0, y1),
                              horiz(y1)};
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        // Pattern 0x06 has bits 1 and 2 set, so the two right uprights glow and make a 1. Unlit
        // segments are still painted, in the `off` colour.
        p.setBrush((lit >> s) & 1 ? on : off);
        p.drawPolygon(seg[s]);
    }
}

QImage clockDigits(const Entry &e)
{
    // Segment patterns a..g of the digits 0..9.
    static const unsigned pattern[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const QColor red(255, 32, 24), grey(78, 78, 78), dark(34, 34, 34);
    const int cw = e.width / e.cells;
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    for (int k = 0; k < e.cells; ++k) {
        const QRectF cell(k * cw, 0, cw, e.height);
        // Cells 0 to 9 are lit digits, cell 10 is a full figure in grey, cell 11 a red colon, and
        // any later cell a grey colon. The test also keeps k within the pattern table.
        if (k < 10) {
            sevenSegments(p, cell, pattern[k], red, dark);
        } else if (k == 10) {
            // Both colours are the same, so all seven segments come out grey whatever the bits
            // say.
            sevenSegments(p, cell, 0x7F, grey, grey);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(k == 11 ? red : grey);
            const qreal cx = cell.center().x();
            p.drawEllipse(QPointF(cx, e.height * 0.34), 1.8, 1.8);
            // The lower dot sits 0.6 to the left so that the colon leans the same way as the
            // digits.
            p.drawEllipse(QPointF(cx - 0.6, e.height * 0.68), 1.8, 1.8);
        }
    }
    p.end();
    return img;
}

// A push button seen from above in its bezel: cell 1 up, cell 2 pressed.
QImage pushButton(const Entry &e, const QColor &cap)
{
    // The strip is split into two halves here, without consulting e.cells.
    const int cw = e.width / 2, h = e.height;
    QImage img = opaque(e.width, h, kAnodised);
    QPainter p;
    begin(p, img);
    for (int k = 0; k < 2; ++k) {
        const bool pressed = k == 1;
        const QRectF cell(k * cw, 0, cw, h);
        // Bezel.
        QLinearGradient bezel(cell.topLeft(), cell.bottomLeft());
        // Dark above and light below, the reverse of the cap's shading, which makes the bezel look
        // sunk into the panel.
        bezel.setColorAt(0, QColor(20, 20, 24));
        bezel.setColorAt(1, QColor(92, 94, 100));
        p.setPen(Qt::NoPen);
        p.setBrush(bezel);
        p.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        // Cap: lower and darker when pressed.
        const QRectF capRect = pressed ? cell.adjusted(3, 3.5, -3, -2) : cell.adjusted(2.5, 2, -2.5, -3.5);
        // Both cap rectangles are h - 5.5 high. Pressing moves the cap down by 1.5 and takes 0.5
        // off each side.
        QLinearGradient g(capRect.topLeft(), capRect.bottomLeft());
        const QColor c = pressed ? cap.darker(135) : cap;
        g.setColorAt(0, c.lighter(pressed ? 110 : 150));
        g.setColorAt(0.5, c);
        g.setColorAt(1, c.darker(150));
        p.setBrush(g);
        p.setPen(QPen(c.darker(250), 0.8));
        p.drawRoundedRect(capRect, 2.5, 2.5);
        // The bright line along the top edge belongs to the raised cap; leaving it off helps the
        // pressed one look sunk.
        if (!pressed) {
            p.setPen(QPen(QColor(255, 255, 255, 110), 1));
            p.drawLine(capRect.topLeft() + QPointF(2.5, 1.2), capRect.topRight() + QPointF(-2.5, 1.2));
        }
    }
    p.end();
    return img;
}

QImage glyphBase(const Entry &e)
{
    // Speed-button glyphs stand on the button face; its silver is their background.
    return opaque(e.width, e.height, kSilver);
}

QImage switchGlyph(const Entry &e)
{
    QImage img = glyphBase(e);
    QPainter p;
    begin(p, img);
    const QPointF c(e.width / 2.0, e.height / 2.0);
    // An eye between two curved arrows: turn the view round.
    p.setPen(QPen(QColor(20, 20, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(c.x() - 13, c.y() - 13, 26, 26);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The arcs cover
    // 30 to 150 and 210 to 330 degrees, leaving 60-degree gaps at the left and right.
    p.drawArc(ring, 30 * 16, 120 * 16);
    p.drawArc(ring, 210 * 16, 120 * 16);
    auto head = [&](qreal deg, qreal dir) {
        // Angles run as in drawArc while y grows downwards, hence the minus signs on the sines.
        // The tangent follows the ring, the normal points outwards, and a `dir` of -1 would flip
        // the triangle.
        const qreal a = qDegreesToRadians(deg);
        const QPointF tip(c.x() + 13 * qCos(a), c.y() - 13 * qSin(a));
        const QPointF tangent(-qSin(a) * dir, -qCos(a) * dir);
        const QPointF normal(qCos(a), -qSin(a));
        QPolygonF tri;
        tri << tip + tangent * 5 << tip + normal * 4 << tip - normal * 4;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 90));
        p.drawPolygon(tri);
    };
    // Each call leaves the painter without a pen and with a blue brush, so the arcs have to come
    // before this and the eye sets its own pen and brush.
    head(30, 1);
    head(210, 1);
    QPainterPath eye;
    // A quadratic curve reaches half the height of its control point, so the lids stand 3.5 from
    // the centre line and the iris of radius 2.8 fits between them.
    eye.moveTo(c.x() - 8, c.y());
    eye.quadTo(c.x(), c.y() - 7, c.x() + 8, c.y());
    eye.quadTo(c.x(), c.y() + 7, c.x() - 8, c.y());
    p.setPen(QPen(QColor(20, 20, 20), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(eye);
    p.setBrush(QColor(30, 60, 160));
    p.drawEllipse(c, 2.8, 2.8);
    p.end();
    return img;
}

QImage arrowGlyph(const Entry &e, bool up)
{
    QImage img = glyphBase(e);
    QPainter p;
    begin(p, img);
    // The points stay 1.5 inside the image so that the outline is not cut off. The shaft runs from
    // 34 to 66 percent of the width, 6.8 to 13.2 for a width of 20, and the down arrow mirrors the
    // heights (0.45 for 0.55).
    const qreal w = e.width, h = e.height;
    QPolygonF arrow;
    if (up)
        arrow << QPointF(w / 2, 1.5) << QPointF(w - 1.5, h * 0.55) << QPointF(w * 0.66, h * 0.55)
              << QPointF(w * 0.66, h - 1.5) << QPointF(w * 0.34, h - 1.5) << QPointF(w * 0.34, h * 0.55)
              << QPointF(1.5, h * 0.55);
    else
        arrow << QPointF(w / 2, h - 1.5) << QPointF(w - 1.5, h * 0.45) << QPointF(w * 0.66, h * 0.45)
              << QPointF(w * 0.66, 1.5) << QPointF(w * 0.34, 1.5) << QPointF(w * 0.34, h * 0.45)
              << QPointF(1.5, h * 0.45);
    // The gradient is the same for both directions, so the light comes from the upper left
    // whichever way the arrow points.
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(60, 60, 140));
    g.setColorAt(1, QColor(10, 10, 60));
    p.setPen(QPen(QColor(0, 0, 30), 1));
    p.setBrush(g);
    p.drawPolygon(arrow);
    p.end();
    return img;
}

// The hand pointers: white hands with a black outline on a transparent ground.
QImage cursorImage(const QPainterPath &hand, QPoint hot)
{
    // Pointers are 32 by 32 whatever size the entry gives, because the hand shapes and hotspots
    // are written in these pixel coordinates.
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand.simplified());
    p.end();
    // The hotspot travels inside the image as text, for example "10,1", so it survives saving in a
    // format that keeps text entries, such as PNG.
    img.setText(QStringLiteral("hotspot"), QStringLiteral("%1,%2").arg(hot.x()).arg(hot.y()));
    return img;
}

QPainterPath finger(qreal x, qreal top, qreal bottom, qreal w)
{
    QPainterPath f;
    // A corner radius of half the width makes both ends semicircles. Callers run the lower end
    // into the palm, where the rounding does not matter.
    f.addRoundedRect(QRectF(x, top, w, bottom - top), w / 2, w / 2);
    return f;
}

QPainterPath pointingHand(qreal fingerTop)
{
    QPainterPath hand;
    // Spans x = 8 to 13, with its tip around x = 10.5, which the hotspots of both pointers built
    // from this shape follow. fingerTop must stay well above the fixed bottom at 20.
    hand.addPath(finger(8, fingerTop, 20, 5));              // index finger, raised
    hand.addPath(finger(13, 12, 20, 4.6));                  // folded fingers
    hand.addPath(finger(17.3, 13, 21, 4.6));
    hand.addPath(finger(21.6, 14.5, 22, 4.4));
    QPainterPath palm;
    // Starts at y = 16, above the lower ends of the fingers at 20 to 22, so that no gap shows
    // between them.
    palm.addRoundedRect(QRectF(8, 16, 18, 13), 5, 5);
    hand.addPath(palm);
    QPainterPath thumb;
    thumb.moveTo(9, 21);
    thumb.cubicTo(5, 18, 2, 18, 2.5, 20.5);
    thumb.cubicTo(3, 23, 6, 26, 9, 28);
    // The closing edge runs along x = 9, just inside the palm's left side at 8, so the thumb joins
    // it without a gap.
    thumb.closeSubpath();
    hand.addPath(thumb);
    return hand;
}

// The hotspot row follows the fingertip: a top of 1.5 goes with row 1 here, and 6.5 with row 6 in
// the next pointer. Change the two numbers together.
QImage cursor200(const Entry &) { return cursorImage(pointingHand(1.5), QPoint(10, 1)); }
QImage cursor201(const Entry &) { return cursorImage(pointingHand(6.5), QPoint(10, 6)); }

QImage cursor202(const Entry &)
{
    // The hand from the side, index finger pointing left.
    QPainterPath hand;
    QPainterPath f;
    // Covers y = 11 to 16 and starts at x = 1, which is why the hotspot below is (1, 13), at the
    // tip.
    f.addRoundedRect(QRectF(1, 11, 17, 5), 2.5, 2.5);
    hand.addPath(f);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(13, 9, 16, 15), 5, 5);
    hand.addPath(palm);
    QPainterPath knuckles;
    // The folded fingers begin at x = 10 and 11, left of the palm's edge at 13, so they show below
    // the index finger.
    knuckles.addRoundedRect(QRectF(10, 16, 9, 4.5), 2.2, 2.2);
    knuckles.addRoundedRect(QRectF(11, 20, 8, 4.2), 2.1, 2.1);
    hand.addPath(knuckles);
    QPainterPath thumb;
    thumb.moveTo(17, 10);
    thumb.cubicTo(14, 6, 10, 6, 9.5, 8.5);
    thumb.cubicTo(11, 10, 13, 11, 15, 13);
    thumb.closeSubpath();
    hand.addPath(thumb);
    QPainterPath cuff;
    // Overlaps the palm by 2 and ends at x = 31, leaving room for half the outline's width before
    // the image edge.
    cuff.addRect(QRectF(27, 10, 4, 13));
    hand.addPath(cuff);
    return cursorImage(hand, QPoint(1, 13));
}

QImage cursor203(const Entry &)
{
    QPainterPath hand;
    // Four upright fingers with tips at different heights, the second reaching highest at y = 2.
    // They end at 18 or 19, inside the palm that starts at 14.
    hand.addPath(finger(8.5, 5, 18, 4.4));
    hand.addPath(finger(12.8, 2, 18, 4.4));
    hand.addPath(finger(17.1, 3, 18, 4.4));
    hand.addPath(finger(21.4, 6, 19, 4.2));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(8.5, 14, 17, 15), 5, 5);
    hand.addPath(palm);
    QPainterPath thumb;
    thumb.moveTo(9.5, 20);
    thumb.cubicTo(6, 15, 3, 12, 2, 14);
    thumb.cubicTo(2, 17, 5, 23, 9.5, 27);
    thumb.closeSubpath();
    hand.addPath(thumb);
    // No finger points at anything here, so the hotspot is the middle of the image.
    return cursorImage(hand, QPoint(16, 16));
}

// These names are the keys that rendererFor looks up, so renaming one breaks its lookup. The
// objects exist for their constructors' effect and are not used again.
Register r1("digits", counterDigits);
Register r2("clockDigits", clockDigits);
// A Renderer takes just the entry, so the lambda supplies the cap colour; the arrows below fix
// their direction the same way.
Register r3("anOn", [](const Entry &e) { return pushButton(e, QColor(200, 30, 30)); });
Register r4("anSwitch", [](const Entry &e) { return pushButton(e, QColor(30, 150, 50)); });
Register r5("anClear", [](const Entry &e) { return pushButton(e, QColor(220, 200, 60)); });
Register r6("sbSwitch", switchGlyph);
Register r7("sbUpArrow", [](const Entry &e) { return arrowGlyph(e, true); });
Register r8("sbDownArrow", [](const Entry &e) { return arrowGlyph(e, false); });
Register r9("cursor200", cursor200);
Register r10("cursor201", cursor201);
Register r11("cursor202", cursor202);
Register r12("cursor203", cursor203);

} // namespace
