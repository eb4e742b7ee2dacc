// The arc electrode panel: the stand seen from the front and from the side, the electrode
// rods and holders as sprites (mask + picture), the tips in the projection, the intermediate
// diaphragm, and the hydrogen-deuterium tube of the apparatus picture.
//
// Geometry that the panel's drawing relies on (levelled state):
//   front view: upper rod drawn at y = upperY + 5 = 28 ends at row 134, lower rod drawn at
//   y = lowerY - 20 = 140 starts there; both centred at x 86 (drawn at x 73).
//   side view: holder right edges meet at x 92 (upper at x 0, lower at x -28).
#include "Gen.h"

#include <QtMath>

using namespace gen;

namespace {

const QColor kSteel(150, 152, 160);
const QColor kIron(92, 90, 92);

void slideBar(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(cylinder(0, 0, QColor(64, 66, 74), true, r.top(), r.bottom()));
    p.drawRect(r);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawLine(QPointF(r.left() + 3, r.center().y()), QPointF(r.right() - 3, r.center().y()));
}

// Front view of the stand. Three bands are stretched independently by the panel:
// rows 0..165 follow the upper electrode, 165..220 the lower one, 220..290 stay.
QImage standFront(const Entry &e)
{
    QImage img = opaque(e.width, e.height, kLightBlue);
    QPainter p;
    begin(p, img);
    // Column on the right, with an engraved millimetre scale.
    const QRectF column(134, 4, 18, 286);
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(cylinder(column.left(), column.right(), QColor(150, 152, 160)));
    p.drawRect(column);
    p.setPen(QPen(QColor(30, 30, 30), 1));
    for (int y = 40; y < 230; y += 5)
        p.drawLine(QPointF(column.left() + 1, y + 0.5), QPointF(column.left() + (y % 25 == 15 ? 7 : 4), y + 0.5));
    p.setBrush(QColor(60, 62, 70));
    p.drawRoundedRect(QRectF(130, 1, 26, 7), 2, 2);
    // Upper cross slide (rows 14..29 carry the upper rod's clamp).
    slideBar(p, QRectF(38, 14, 120, 15));
    p.setBrush(cylinder(0, 0, QColor(70, 72, 80), true, 10, 34));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.drawRoundedRect(QRectF(128, 10, 30, 24), 3, 3);
    knurledWheel(p, QPointF(168, 22), 9, 10, QColor(70, 72, 80), 18);
    // Lower cross slide (rows 192..206 carry the lower rod's clamp).
    slideBar(p, QRectF(38, 192, 120, 14));
    p.setBrush(cylinder(0, 0, QColor(70, 72, 80), true, 188, 212));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.drawRoundedRect(QRectF(128, 188, 30, 24), 3, 3);
    knurledWheel(p, QPointF(168, 200), 9, 25, QColor(70, 72, 80), 18);
    // Knurled base.
    const QRectF base(14, 236, 152, 28);
    p.setBrush(cylinder(0, 0, QColor(60, 62, 70), true, base.top(), base.bottom()));
    p.drawRoundedRect(base, 3, 3);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    for (qreal x = base.left() + 3; x < base.right() - 2; x += 3)
        p.drawLine(QPointF(x, base.top() + 4), QPointF(x + 2, base.bottom() - 4));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(QColor(40, 42, 48));
    p.drawRect(QRectF(6, 264, 168, 26));
    p.end();
    return img;
}

QImage rodUpper()
{
    QImage img = transparent(26, 107);
    QPainter p;
    begin(p, img);
    // Clamp block with its screw.
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(cylinder(0.5, 25.5, kSteel));
    p.drawRoundedRect(QRectF(0.5, 0.5, 25, 16), 2, 2);
    screw(p, QPointF(13, 8.5), 4, 70);
    // Iron rod, turned to a point at the bottom row.
    QPainterPath rod;
    rod.moveTo(9, 16);
    rod.lineTo(17, 16);
    rod.lineTo(17, 97);
    rod.lineTo(14, 107);
    rod.lineTo(12, 107);
    rod.lineTo(9, 97);
    rod.closeSubpath();
    p.setBrush(cylinder(9, 17, kIron));
    p.setPen(QPen(QColor(20, 20, 22), 0.8));
    p.drawPath(rod);
    p.end();
    return img;
}

QImage rodLower()
{
    QImage img = transparent(26, 107);
    QPainter p;
    begin(p, img);
    QPainterPath rod;
    rod.moveTo(12, 0);
    rod.lineTo(14, 0);
    rod.lineTo(17, 10);
    rod.lineTo(17, 100);
    rod.lineTo(9, 100);
    rod.lineTo(9, 10);
    rod.closeSubpath();
    p.setBrush(cylinder(9, 17, kIron));
    p.setPen(QPen(QColor(20, 20, 22), 0.8));
    p.drawPath(rod);
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(cylinder(0.5, 25.5, kSteel));
    p.drawRoundedRect(QRectF(0.5, 64.5, 25, 16), 2, 2);
    screw(p, QPointF(13, 72.5), 4, 20);
    p.end();
    return img;
}

// Side view: the column stands at the left edge; holders reach right to the rods.
QImage standSide(const Entry &e)
{
    QImage img = opaque(e.width, e.height, kLightBlue);
    QPainter p;
    begin(p, img);
    // Lamp housing: a dark back wall with ventilation slots, a glass window towards the slit.
    const QRectF hood(16, 22, 114, 210);
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(QColor(70, 72, 80));
    p.drawRoundedRect(hood, 6, 6);
    p.setBrush(QColor(54, 56, 64));
    p.drawRoundedRect(hood.adjusted(6, 6, -6, -6), 4, 4);
    p.setPen(QPen(QColor(20, 20, 24), 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(34, 36 + i * 7), QPointF(112, 36 + i * 7));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(34, 200 + i * 7), QPointF(112, 200 + i * 7));
    // Window and condenser on the optical axis (row 131).
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(QColor(170, 220, 235));
    p.drawRect(QRectF(128, 108, 6, 46));
    p.setBrush(cylinder(0, 0, QColor(70, 72, 80), true, 100, 162));
    p.drawRect(QRectF(150, 100, 22, 62));
    QLinearGradient glass(0, 104, 0, 158);
    glass.setColorAt(0, QColor(200, 235, 250));
    glass.setColorAt(0.5, QColor(150, 200, 230));
    glass.setColorAt(1, QColor(110, 160, 200));
    p.setBrush(glass);
    p.drawEllipse(QRectF(156, 104, 10, 54));
    p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DashDotLine));
    p.drawLine(QPointF(134, 131.5), QPointF(180, 131.5));
    // Column seen from the side, at the left edge, and the base.
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(cylinder(0, 14, QColor(150, 152, 160)));
    p.drawRect(QRectF(0, 4, 14, 246));
    p.setBrush(cylinder(0, 0, QColor(60, 62, 70), true, 236, 264));
    p.drawRoundedRect(QRectF(-4, 236, 178, 28), 3, 3);
    p.setBrush(QColor(40, 42, 48));
    p.drawRect(QRectF(-2, 264, 184, 10));
    p.end();
    return img;
}

QImage holderUpper()
{
    QImage img = transparent(92, 80);
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(cylinder(0, 0, QColor(64, 66, 74), true, 4, 18));
    p.drawRect(QRectF(0, 4, 80, 14));
    p.setBrush(cylinder(76, 92, kSteel));
    p.drawRoundedRect(QRectF(74.5, 0.5, 17, 22), 2, 2);
    screw(p, QPointF(83, 11.5), 3.5, 45);
    QPainterPath rod;
    rod.moveTo(84, 22);
    rod.lineTo(92, 22);
    rod.lineTo(92, 72);
    rod.lineTo(89, 80);
    rod.lineTo(87, 80);
    rod.lineTo(84, 72);
    rod.closeSubpath();
    p.setBrush(cylinder(84, 92, kIron));
    p.setPen(QPen(QColor(20, 20, 22), 0.8));
    p.drawPath(rod);
    p.end();
    return img;
}

QImage holderLower()
{
    QImage img = transparent(120, 80);
    QPainter p;
    begin(p, img);
    QPainterPath rod;
    rod.moveTo(115, 0);
    rod.lineTo(117, 0);
    rod.lineTo(120, 8);
    rod.lineTo(120, 56);
    rod.lineTo(112, 56);
    rod.lineTo(112, 8);
    rod.closeSubpath();
    p.setBrush(cylinder(112, 120, kIron));
    p.setPen(QPen(QColor(20, 20, 22), 0.8));
    p.drawPath(rod);
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(cylinder(0, 0, QColor(64, 66, 74), true, 60, 74));
    p.drawRect(QRectF(0, 60, 106, 14));
    p.setBrush(cylinder(102, 120, kSteel));
    p.drawRoundedRect(QRectF(102.5, 54.5, 17, 22), 2, 2);
    screw(p, QPointF(111, 65.5), 3.5, 10);
    p.end();
    return img;
}

template <QImage (*draw)()>
QImage maskOf(const Entry &)
{
    QImage mask, sprite;
    splitSprite(draw(), &mask, &sprite);
    return mask;
}

template <QImage (*draw)()>
QImage spriteOf(const Entry &)
{
    QImage mask, sprite;
    splitSprite(draw(), &mask, &sprite);
    return sprite;
}

// The electrode tips as imaged on the diaphragm: grey gradients.
QImage tip(const Entry &e, bool upper)
{
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, 0, e.height);
    g.setColorAt(upper ? 0 : 1, QColor(225, 225, 228));
    g.setColorAt(upper ? 1 : 0, QColor(70, 70, 74));
    p.fillRect(img.rect(), g);
    QLinearGradient side(0, 0, e.width, 0);
    side.setColorAt(0, QColor(0, 0, 0, 70));
    side.setColorAt(0.4, QColor(0, 0, 0, 0));
    side.setColorAt(1, QColor(0, 0, 0, 90));
    p.fillRect(img.rect(), side);
    p.end();
    return img;
}

// Intermediate diaphragm: light disc with slots; its middle hole is the lavender bar at
// x 43..73, y 65..76 where the levelled tips' gap must sit.
QImage diaphragm(const Entry &e)
{
    QImage img = opaque(e.width, e.height, QColor(96, 96, 104));
    QPainter p;
    begin(p, img);
    QLinearGradient bg(0, 0, 0, e.height);
    bg.setColorAt(0, QColor(112, 112, 120));
    bg.setColorAt(1, QColor(70, 70, 78));
    p.fillRect(img.rect(), bg);
    const QPointF c(58.5, 71);
    QRadialGradient disc(c - QPointF(18, 22), 80);
    disc.setColorAt(0, QColor(250, 250, 246));
    disc.setColorAt(1, QColor(186, 186, 182));
    p.setPen(QPen(QColor(60, 60, 64), 1.2));
    p.setBrush(disc);
    p.drawEllipse(c, 56, 62);
    // Slots of the diaphragm, above and below the middle hole.
    p.setBrush(QColor(40, 40, 46));
    p.setPen(QPen(QColor(30, 30, 34), 1));
    p.drawRoundedRect(QRectF(46, 24, 25, 7), 3, 3);
    p.drawRoundedRect(QRectF(46, 111, 25, 7), 3, 3);
    p.drawRoundedRect(QRectF(14, 62, 7, 18), 3, 3);
    p.drawRoundedRect(QRectF(96, 62, 7, 18), 3, 3);
    // Cross hairs engraved on the disc.
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(58.5, 12), QPointF(58.5, 22));
    p.drawLine(QPointF(58.5, 120), QPointF(58.5, 130));
    // Central screw holding the disc (below the hole, out of the tips' way).
    screw(p, QPointF(58.5, 100), 5, 30);
    p.end();
    // The middle hole, pixel-exact.
    for (int y = 65; y <= 76; ++y)
        for (int x = 43; x <= 73; ++x)
            img.setPixel(x, y, qRgb(200, 170, 240));
    for (int x = 43; x <= 73; ++x) {
        img.setPixel(x, 65, qRgb(150, 120, 200));
    }
    return img;
}

// Hydrogen-deuterium discharge tube on its stand; the capillary crosses the optical axis
// (picture row 20 when drawn at (235, 200) on the apparatus).
QImage tube()
{
    QImage img = transparent(53, 117);
    QPainter p;
    begin(p, img);
    // Stand: rod on a foot, a clamp arm to the tube.
    p.setPen(QPen(QColor(15, 15, 18), 1));
    p.setBrush(cylinder(40, 46, QColor(150, 152, 160)));
    p.drawRect(QRectF(40, 34, 6, 54));
    p.setBrush(cylinder(0, 0, QColor(60, 62, 70), true, 86, 92));
    p.drawRoundedRect(QRectF(24, 86, 28, 6.5), 2, 2);
    p.setBrush(cylinder(0, 0, QColor(64, 66, 74), true, 40, 47));
    p.drawRect(QRectF(22, 40, 24, 7));
    // Glass: upper and lower electrode bulbs joined by the glowing capillary.
    QLinearGradient glass(10, 0, 34, 0);
    glass.setColorAt(0, QColor(150, 170, 190));
    glass.setColorAt(0.3, QColor(235, 245, 255));
    glass.setColorAt(1, QColor(120, 140, 160));
    p.setPen(QPen(QColor(60, 70, 90), 1));
    p.setBrush(glass);
    p.drawEllipse(QRectF(12, 1, 22, 16));
    p.drawEllipse(QRectF(12, 58, 22, 18));
    p.drawRect(QRectF(17, 13, 12, 48));
    QLinearGradient glow(18, 0, 28, 0);
    glow.setColorAt(0, QColor(190, 60, 200));
    glow.setColorAt(0.5, QColor(255, 190, 255));
    glow.setColorAt(1, QColor(190, 60, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRectF(21, 12, 4, 50));
    // Electrode leads.
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(23, 0), QPointF(23, 5));
    p.drawLine(QPointF(23, 72), QPointF(23, 80));
    p.end();
    return img;
}

Register r1("imgBJB01", standFront);
Register r2("imgBJF21", standSide);
Register r3("imgBJF01", maskOf<rodUpper>);
Register r4("imgBJF11", spriteOf<rodUpper>);
Register r5("imgBJF02", maskOf<rodLower>);
Register r6("imgBJF22", spriteOf<rodLower>);
Register r7("imgBJFF01", maskOf<holderUpper>);
Register r8("imgBJFF11", spriteOf<holderUpper>);
Register r9("imgBJFF21", maskOf<holderLower>);
Register r10("imgBJFF22", spriteOf<holderLower>);
Register r11("imgUp", [](const Entry &e) { return tip(e, true); });
Register r12("imgDown", [](const Entry &e) { return tip(e, false); });
Register r13("imgH", diaphragm);
Register r14("imgMGuan", maskOf<tube>);
Register r15("imgGuan", spriteOf<tube>);

} // namespace
