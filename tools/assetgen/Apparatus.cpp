// The apparatus picture VL1 and its seven highlight pictures mask01..mask07.
// Each of the seven parts is drawn into its own layer; a highlight picture is the apparatus
// with that part lit and outlined, cut to the part's hot-spot rectangle, so that drawing it
// over the apparatus changes nothing but the part.
//
// Coordinates are VL1 pixels. The picture is drawn at (100, 20) on the 632 x 472 view, so the
// 432 px of the bench leave 100 px of ground on either side, about the margins of the title
// banner under it. The view keeps the caption box (200..400, 280..330 here) and
// everything from row 360 for itself, so nothing is drawn there. The optical axis runs along
// row 200; the discharge tube is drawn at (135, 180), over the arc.
#include "Gen.h"

#include <QtMath>

using namespace gen;

namespace {

const int kW = 432, kH = 352;
const qreal kAxis = 200;
const qreal kTable = 272;

struct Hot {
    QPoint at;
    QSize size;
};
// Top-left corners are fixed by the view; the sizes are ours and make the hot spots. Each part
// keeps inside its rectangle with the 2 px of its outline, but for the stand, whose column and
// arms reach up and over the arc.
const Hot kHot[7] = {
    {{2, 167}, {144, 105}},  // electrode stand
    {{148, 204}, {44, 26}},  // slag tray
    {{210, 155}, {62, 117}}, // lens (sensitive 15 px in from each side)
    {{258, 144}, {48, 128}}, // lens and transmission diaphragm (likewise)
    {{291, 129}, {42, 143}}, // Hartmann diaphragm
    {{333, 159}, {57, 80}},  // grating angle adjustment
    {{390, 126}, {36, 114}}, // photographing screen (plate holder)
};

const QColor kBody(46, 50, 62);

void rider(QPainter &p, qreal cx, qreal w)
{
    p.setPen(QPen(QColor(12, 12, 14), 1));
    p.setBrush(cylinder(0, 0, QColor(70, 72, 80), true, 250, 262));
    p.drawRoundedRect(QRectF(cx - w / 2, 250, w, 12), 2, 2);
    knurledWheel(p, QPointF(cx + w / 2 - 4, 256), 4, 0, QColor(60, 60, 66), 10);
}

void post(QPainter &p, qreal cx, qreal top)
{
    p.setPen(QPen(QColor(20, 20, 24), 1));
    p.setBrush(cylinder(cx - 3, cx + 3, QColor(170, 172, 180)));
    p.drawRect(QRectF(cx - 3, top, 6, 250 - top));
}

void lensMount(QPainter &p, qreal cx, qreal halfH, qreal halfW)
{
    const QRectF ring(cx - halfW, kAxis - halfH, 2 * halfW, 2 * halfH);
    p.setPen(QPen(QColor(8, 8, 10), 1));
    p.setBrush(cylinder(ring.left(), ring.right(), QColor(50, 52, 60)));
    p.drawEllipse(ring);
    // Glass seen slightly from the side.
    QLinearGradient glass(ring.left(), 0, ring.right(), 0);
    glass.setColorAt(0, QColor(120, 170, 210));
    glass.setColorAt(0.45, QColor(225, 245, 255));
    glass.setColorAt(1, QColor(90, 140, 190));
    p.setBrush(glass);
    p.setPen(QPen(QColor(30, 40, 60), 0.8));
    p.drawEllipse(ring.adjusted(halfW * 0.35, halfH * 0.12, -halfW * 0.35, -halfH * 0.12));
}

void drawBase(QPainter &p)
{
    // Table: top edge at row 272, the whole width of the picture; its legs stand outside the
    // caption box's columns, as far in from either end.
    QLinearGradient top(0, kTable, 0, kTable + 8);
    top.setColorAt(0, QColor(150, 120, 80));
    top.setColorAt(1, QColor(96, 72, 44));
    p.setPen(QPen(QColor(60, 42, 24), 1));
    p.setBrush(top);
    p.drawRect(QRectF(0.5, kTable + 0.5, kW - 1, 6.5)); // the edge must end above row 280
    for (qreal x : {8.0, kW - 8.0 - 16}) {
        p.setBrush(cylinder(x, x + 16, QColor(110, 84, 52)));
        p.drawRect(QRectF(x, kTable + 8, 16, kH - kTable - 8));
    }
    // Optical bench rail from the source to the slit.
    p.setPen(QPen(QColor(12, 12, 14), 1));
    p.setBrush(cylinder(0, 0, QColor(120, 122, 130), true, 262, 272));
    p.drawRect(QRectF(120, 262, 196, 10));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    for (int x = 126; x < 314; x += 6)
        p.drawLine(QPointF(x + 0.5, 263), QPointF(x + 0.5, x % 30 == 6 ? 268 : 265));
    // Spectrograph body: a black crackle-finish case on two feet, the slit on its front, the
    // grating drum on its side and the plate holder standing at its back end.
    const QRectF box(318.5, 146.5, 107, 111);
    QLinearGradient body(0, box.top(), 0, box.bottom() + 4);
    body.setColorAt(0, kBody.lighter(135));
    body.setColorAt(0.15, kBody);
    body.setColorAt(1, kBody.darker(160));
    p.setPen(QPen(QColor(8, 8, 10), 1.2));
    p.setBrush(body);
    p.drawRoundedRect(box, 5, 5);
    p.setBrush(QColor(30, 32, 38));
    p.drawRect(QRectF(330, 258, 24, 14));
    p.drawRect(QRectF(392, 258, 24, 14));
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.drawLine(QPointF(325, box.top() + 3), QPointF(box.right() - 5, box.top() + 3));
    // Name plate along the foot of the body: a brass plate with dark letters, large enough to
    // be read at a glance.
    const QRectF plate(321.5, 240.5, 102, 15);
    QLinearGradient brass(plate.topLeft(), plate.bottomLeft());
    brass.setColorAt(0, QColor(236, 214, 140));
    brass.setColorAt(1, QColor(196, 166, 88));
    p.setPen(QPen(QColor(110, 86, 30), 1));
    p.setBrush(brass);
    p.drawRoundedRect(plate, 2, 2);
    QFont name = cjk(12, QFont::Bold);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(name);
    p.setPen(QColor(36, 26, 8));
    p.drawText(plate.adjusted(1, 0, 0, 0), Qt::AlignCenter, QStringLiteral("平面光栅摄谱仪"));
    // Optical axis, dash-dotted, from the arc to the slit.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1, Qt::DashDotLine));
    p.drawLine(QPointF(172, kAxis + 0.5), QPointF(296, kAxis + 0.5));
}

void drawStand(QPainter &p)
{
    // Base plate, column and the two cross slides that hold the rods over the arc at x 169.
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(cylinder(0, 0, QColor(58, 60, 68), true, 256, 272));
    p.drawRoundedRect(QRectF(6, 256, 134, 16), 3, 3);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    for (qreal x = 10; x < 136; x += 3)
        p.drawLine(QPointF(x, 259), QPointF(x + 2, 269));
    p.setPen(QPen(QColor(12, 12, 14), 1));
    p.setBrush(cylinder(22, 38, QColor(160, 162, 170)));
    p.drawRect(QRectF(22, 104, 16, 152));
    p.setBrush(QColor(60, 62, 70));
    p.drawRoundedRect(QRectF(18, 98, 24, 8), 2, 2);
    for (qreal y : {126.0, 234.0}) {
        p.setBrush(cylinder(0, 0, QColor(64, 66, 74), true, y, y + 11));
        p.drawRect(QRectF(30, y, 150, 11));
        p.setBrush(cylinder(0, 0, QColor(72, 74, 82), true, y - 4, y + 15));
        p.drawRoundedRect(QRectF(16, y - 4, 28, 19), 3, 3);
    }
    // Hand wheels on the column.
    const QPointF wheels[] = {{52, 176}, {52, 200}, {52, 224}, {80, 246}, {108, 246}};
    p.setPen(QPen(QColor(12, 12, 14), 1));
    for (QPointF w : wheels) {
        p.setBrush(cylinder(0, 0, QColor(170, 172, 180), true, w.y() - 2, w.y() + 2));
        if (w.y() < 240)
            p.drawRect(QRectF(38, w.y() - 2, w.x() - 38, 4));
        else
            p.drawRect(QRectF(w.x() - 2, w.y(), 4, 256 - w.y()));
        knurledWheel(p, w, 8, 15, QColor(62, 64, 72), 16);
    }
    // Rod clamps and the two iron electrodes; the arc burns between them on the axis.
    p.setBrush(cylinder(160, 178, QColor(150, 152, 160)));
    p.drawRoundedRect(QRectF(160, 124, 18, 16), 2, 2);
    p.drawRoundedRect(QRectF(160, 231, 18, 17), 2, 2);
    p.setBrush(cylinder(165, 173, QColor(92, 90, 92)));
    QPainterPath upper;
    upper.moveTo(165, 140);
    upper.lineTo(173, 140);
    upper.lineTo(173, 190);
    upper.lineTo(170, 196);
    upper.lineTo(168, 196);
    upper.lineTo(165, 190);
    upper.closeSubpath();
    p.drawPath(upper);
    QPainterPath lower;
    lower.moveTo(168, 204);
    lower.lineTo(170, 204);
    lower.lineTo(173, 210);
    lower.lineTo(173, 231);
    lower.lineTo(165, 231);
    lower.lineTo(165, 210);
    lower.closeSubpath();
    p.drawPath(lower);
    QRadialGradient arc(169, kAxis, 7);
    arc.setColorAt(0, QColor(255, 255, 255));
    arc.setColorAt(0.4, QColor(200, 220, 255, 220));
    arc.setColorAt(1, QColor(128, 128, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(arc);
    p.drawEllipse(QPointF(169, kAxis), 7, 7);
}

void drawTray(QPainter &p)
{
    // Shallow dish under the arc that catches the molten slag.
    p.setPen(QPen(QColor(12, 12, 14), 1));
    QLinearGradient g(0, 212, 0, 226);
    g.setColorAt(0, QColor(190, 190, 196));
    g.setColorAt(1, QColor(80, 80, 88));
    p.setBrush(g);
    QPainterPath dish;
    dish.moveTo(152, 214);
    dish.lineTo(188, 214);
    dish.lineTo(183, 226);
    dish.lineTo(157, 226);
    dish.closeSubpath();
    p.drawPath(dish);
    p.setBrush(QColor(40, 40, 44));
    p.drawEllipse(QRectF(152, 211, 36, 6));
    p.setBrush(QColor(90, 60, 40));
    p.drawEllipse(QRectF(160, 212.5, 9, 3));
    p.setBrush(cylinder(165, 173, QColor(92, 90, 92)));
    p.drawRect(QRectF(165, 210, 8, 6));
}

void drawLens(QPainter &p)
{
    rider(p, 241, 32);
    post(p, 241, 232);
    lensMount(p, 241, 34, 10);
}

void drawLensDiaphragm(QPainter &p)
{
    rider(p, 282, 36);
    post(p, 282, 240);
    lensMount(p, 282, 40, 11);
    // Step-diaphragm turret on top with its knurled knob.
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(cylinder(274, 290, QColor(60, 62, 70)));
    p.drawRect(QRectF(275, 154, 14, 8));
    p.setBrush(cylinder(272, 292, QColor(80, 82, 90)));
    p.drawRoundedRect(QRectF(272, 148, 20, 7), 2, 2);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    for (qreal x = 274; x < 291; x += 2.5)
        p.drawLine(QPointF(x, 149), QPointF(x, 154));
}

void drawHartmann(QPainter &p)
{
    // Slit tube on the body front, the Hartmann slide across it and its knob on top.
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(cylinder(0, 0, QColor(70, 72, 82), true, 178, 222));
    p.drawRect(QRectF(304, 178, 24, 44));
    p.setBrush(cylinder(0, 0, QColor(170, 172, 180), true, 186, 214));
    p.drawRect(QRectF(296, 186, 10, 28));
    p.setBrush(cylinder(306, 318, QColor(150, 130, 80)));
    p.drawRect(QRectF(306, 140, 12, 110));
    for (int k = 0; k < 9; ++k) {
        p.setBrush(QColor(20, 20, 20));
        p.drawRect(QRectF(310, 150 + k * 10, 4, 5));
    }
    p.setBrush(cylinder(302, 322, QColor(70, 72, 80)));
    p.drawRoundedRect(QRectF(302, 133, 20, 8), 2, 2);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    for (qreal x = 304; x < 321; x += 2.5)
        p.drawLine(QPointF(x, 134), QPointF(x, 140));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(QColor(30, 30, 34));
    p.drawRect(QRectF(306, 250, 12, 12));
}

void drawGratingDrive(QPainter &p)
{
    // Drum with the angle scale and the crank that turns the grating.
    const QPointF c(361.5, 202);
    p.setPen(QPen(QColor(10, 10, 12), 1));
    QRadialGradient drum(c - QPointF(8, 10), 35);
    drum.setColorAt(0, QColor(235, 235, 238));
    drum.setColorAt(1, QColor(150, 150, 158));
    p.setBrush(drum);
    p.drawEllipse(c, 24, 24);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    for (int i = 0; i < 36; ++i) {
        const qreal a = qDegreesToRadians(i * 10.0);
        const qreal r0 = i % 3 == 0 ? 17 : 20;
        p.drawLine(c + QPointF(qCos(a), qSin(a)) * r0, c + QPointF(qCos(a), qSin(a)) * 23);
    }
    knurledWheel(p, c, 14, 0, QColor(60, 62, 70), 24);
    // Crank handle.
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(cylinder(0, 0, QColor(170, 172, 180), true, 170, 176));
    p.drawRect(QRectF(358, 170, 24, 6));
    p.setBrush(QColor(30, 30, 34));
    p.drawRoundedRect(QRectF(376, 164, 9, 14), 3, 3);
    p.setPen(QPen(QColor(255, 80, 60), 2));
    p.drawLine(QPointF(c.x(), 176), QPointF(c.x(), 184));
}

void drawCamera(QPainter &p)
{
    // Plate holder standing at the back of the body, seen from the side: its dark case above
    // the body's top, the dark-slide handle on it, a window on the plate with the spectra
    // taken so far one under the other, and the wheel that moves the plate up and down.
    p.setPen(QPen(QColor(8, 8, 10), 1.2));
    p.setBrush(cylinder(0, 0, QColor(170, 172, 180), true, 130, 136));
    p.drawRoundedRect(QRectF(398, 130, 20, 6), 2.5, 2.5);
    p.setBrush(QColor(120, 122, 130));
    p.drawRect(QRectF(405, 136, 6, 3));
    QLinearGradient g(394, 0, 422, 0);
    g.setColorAt(0, QColor(24, 24, 28));
    g.setColorAt(0.3, QColor(74, 76, 86));
    g.setColorAt(1, QColor(18, 18, 22));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(394, 139, 28, 97), 3, 3);
    p.setBrush(QColor(150, 110, 60));
    p.drawRect(QRectF(398, 147, 20, 48));
    p.setBrush(QColor(20, 20, 24));
    p.drawRect(QRectF(401, 150, 14, 42));
    p.setPen(QPen(QColor(120, 120, 130), 1));
    for (int k = 0; k < 5; ++k)
        p.drawLine(QPointF(403, 155.5 + k * 8), QPointF(413, 155.5 + k * 8));
    p.setFont(cjk(10, QFont::Bold));
    p.setPen(QColor(210, 210, 215));
    p.drawText(QRectF(394, 198, 28, 13), Qt::AlignCenter, QStringLiteral("暗箱"));
    knurledWheel(p, QPointF(408, 224), 7, 0, QColor(60, 62, 70), 14);
}

using PartFn = void (*)(QPainter &);
const PartFn kParts[7] = {drawStand, drawTray, drawLens, drawLensDiaphragm, drawHartmann,
                          drawGratingDrive, drawCamera};

QImage layer(PartFn fn)
{
    QImage img = transparent(kW, kH);
    QPainter p;
    begin(p, img);
    fn(p);
    p.end();
    return img;
}

QImage scene()
{
    QImage img = opaque(kW, kH, kLightBlue);
    QPainter p;
    begin(p, img);
    drawBase(p);
    for (PartFn fn : kParts)
        p.drawImage(0, 0, layer(fn));
    p.end();
    return img;
}

QImage vl1(const Entry &) { return scene(); }

// Part i lit and outlined in warm yellow, cut to its hot-spot rectangle.
QImage highlight(int i)
{
    QImage img = scene();
    const QImage part = layer(kParts[i]);
    QImage halo = part;
    {
        QPainter hp(&halo);
        hp.setCompositionMode(QPainter::CompositionMode_SourceIn);
        hp.fillRect(halo.rect(), QColor(255, 214, 40));
    }
    QImage lit = part;
    {
        QPainter lp(&lit);
        lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        lp.fillRect(lit.rect(), QColor(255, 246, 200, 60));
    }
    QPainter p;
    begin(p, img);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx * dx + dy * dy <= 4)
                p.drawImage(dx, dy, halo);
    p.drawImage(0, 0, lit);
    p.end();
    return img.copy(QRect(kHot[i].at, kHot[i].size));
}

Register r0("VL1", vl1);
Register r1("mask01", [](const Entry &) { return highlight(0); });
Register r2("mask02", [](const Entry &) { return highlight(1); });
Register r3("mask03", [](const Entry &) { return highlight(2); });
Register r4("mask04", [](const Entry &) { return highlight(3); });
Register r5("mask05", [](const Entry &) { return highlight(4); });
Register r6("mask06", [](const Entry &) { return highlight(5); });
Register r7("mask07", [](const Entry &) { return highlight(6); });

} // namespace
