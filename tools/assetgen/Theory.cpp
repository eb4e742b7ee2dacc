// Pictures of the two demonstration windows: the lens, the collimating mirror and the
// labels of the three-lens system, and the layout, grating and screen of the spectrograph.
// The rays of both windows are drawn by the program along fixed points; the parts here are
// placed so that those rays meet them.
#include "Gen.h"

#include <QtMath>

using namespace gen;

namespace {

// ---- Three-lens system (drawn on black). -------------------------------------------------

// A biconvex lens seen edge-on, held at both ends by the small clamps of its mount.
QImage lensEdge(const Entry &e, const QColor &base)
{
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    const qreal w = e.width, h = e.height;
    QPainterPath lens;
    lens.moveTo(w / 2, 2);
    lens.cubicTo(w + 0.9, h * 0.27, w + 0.9, h * 0.73, w / 2, h - 2);
    lens.cubicTo(-0.9, h * 0.73, -0.9, h * 0.27, w / 2, 2);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, base.darker(170));
    g.setColorAt(0.35, base.lighter(160));
    g.setColorAt(0.55, base.lighter(125));
    g.setColorAt(1, base.darker(150));
    p.setPen(QPen(base.darker(120), 0.6));
    p.setBrush(g);
    p.drawPath(lens);
    // A glint along the front face.
    p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
    p.drawLine(QPointF(2.6, h * 0.3), QPointF(2.6, h * 0.55));
    // Clamps of the mount.
    p.setPen(Qt::NoPen);
    p.setBrush(cylinder(1.5, w - 1.5, QColor(150, 150, 158)));
    p.drawRect(QRectF(1.5, 0, w - 3, 2.2));
    p.drawRect(QRectF(1.5, h - 2.2, w - 3, 2.2));
    p.end();
    return img;
}

QImage collimator(const Entry &e)
{
    // Concave mirror facing left; its face runs through x = 21 - 0.0022 (y - 93)^2, where the
    // rays of every scene end.
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    QPainterPath face, back;
    for (int y = 4; y <= 184; ++y) {
        const qreal x = 21 - 0.0022 * (y - 93) * (y - 93);
        if (y == 4) {
            face.moveTo(x, y);
            back.moveTo(x + 4.5, y);
        } else {
            face.lineTo(x, y);
            back.lineTo(x + 4.5, y);
        }
    }
    p.setPen(QPen(QColor(58, 66, 86), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(back);
    p.setPen(QPen(QColor(110, 124, 150), 1, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(back.translated(2.5, 0));
    p.setPen(QPen(QColor(215, 238, 255), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(face);
    // Its holder at the middle of the back.
    p.setPen(Qt::NoPen);
    p.setBrush(cylinder(0, 0, QColor(120, 124, 136), true, 84, 102));
    p.drawRect(QRectF(25.5, 84, 3.5, 18));
    p.end();
    return img;
}

// ---- Grating rotation (dark blue-grey ground, a plan view). ------------------------------

const QColor kGround(40, 48, 64);
const QColor kHousing(28, 33, 45);
const QColor kLabel(255, 232, 130);
const QColor kLeader(150, 160, 182);
// The base plate under the grating cells and the holder around the screen cells: the cells'
// own edges have these colours, so that they sit in the layout without a seam.
const QColor kTurntablePlate(56, 62, 80);
const QColor kScreenFrame(112, 118, 132);

// Places on the layout (imgShow coordinates).
const QRectF kGratingPlace(226, 111, 104, 47);
const QRectF kScreenPlace(298, 17, 89, 59);

void label(QPainter &p, const QRectF &r, const QString &text, Qt::Alignment align = Qt::AlignCenter)
{
    p.setFont(cjk(13, QFont::Bold));
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(r.translated(1, 1), align, text);
    p.setPen(kLabel);
    p.drawText(r, align, text);
}

void leader(QPainter &p, QPointF from, QPointF to)
{
    p.setPen(QPen(kLeader, 1));
    p.drawLine(from, to);
    p.setPen(Qt::NoPen);
    p.setBrush(kLeader);
    p.drawEllipse(to, 1.6, 1.6);
}

QPointF along(QPointF a, QPointF b, qreal t)
{
    return a + (b - a) * t;
}

qreal angleOf(QPointF a, QPointF b)
{
    return qRadiansToDegrees(qAtan2(b.y() - a.y(), b.x() - a.x()));
}

// A lens across a beam running at `beamAngle`, in its ring mount.
void lensAcross(QPainter &p, QPointF c, qreal beamAngle, qreal half)
{
    p.save();
    p.translate(c);
    p.rotate(beamAngle);
    QLinearGradient g(-3.5, 0, 3.5, 0);
    g.setColorAt(0, QColor(80, 130, 180));
    g.setColorAt(0.45, QColor(225, 242, 255));
    g.setColorAt(1, QColor(80, 130, 180));
    p.setPen(QPen(QColor(20, 30, 50), 0.8));
    p.setBrush(g);
    p.drawEllipse(QRectF(-3.5, -half, 7, 2 * half));
    p.setPen(Qt::NoPen);
    p.setBrush(cylinder(-4.5, 4.5, QColor(150, 150, 158)));
    p.drawRoundedRect(QRectF(-4.5, -half - 3, 9, 4), 1, 1);
    p.drawRoundedRect(QRectF(-4.5, half - 1, 9, 4), 1, 1);
    p.restore();
}

// A thin plate across a beam, rotated so that it stands square to it.
void plateAcross(QPainter &p, QPointF c, qreal beamAngle, qreal half, qreal thickness, const QColor &base)
{
    p.save();
    p.translate(c);
    p.rotate(beamAngle);
    p.setPen(QPen(base.darker(200), 0.7));
    p.setBrush(cylinder(-thickness / 2, thickness / 2, base));
    p.drawRect(QRectF(-thickness / 2, -half, thickness, 2 * half));
    p.restore();
}

void groundGrid(QPainter &p, const QRectF &r)
{
    for (int x = 0; x <= r.width(); x += 10) {
        p.setPen(QPen(x % 50 == 0 ? QColor(52, 62, 82) : QColor(45, 54, 71), 1));
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, r.height()));
    }
    for (int y = 0; y <= r.height(); y += 10) {
        p.setPen(QPen(y % 50 == 0 ? QColor(52, 62, 82) : QColor(45, 54, 71), 1));
        p.drawLine(QPointF(0, y + 0.5), QPointF(r.width(), y + 0.5));
    }
}

QImage layout(const Entry &e)
{
    QImage img = opaque(e.width, e.height, kGround);
    QPainter p;
    begin(p, img);
    p.setRenderHint(QPainter::Antialiasing, false);
    groundGrid(p, img.rect());
    p.setRenderHint(QPainter::Antialiasing, true);

    // The spectrograph's case, seen from above with its lid off; the light enters through a
    // window in its front wall where beam A crosses it.
    const QRectF housing(8, 5, 436, 209);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(housing.translated(2, 3), 9, 9);
    QLinearGradient wall(housing.topLeft(), housing.bottomRight());
    wall.setColorAt(0, QColor(150, 158, 176));
    wall.setColorAt(0.5, QColor(104, 112, 130));
    wall.setColorAt(1, QColor(70, 76, 92));
    p.setBrush(wall);
    p.drawRoundedRect(housing, 9, 9);
    const QRectF inside = housing.adjusted(5, 5, -5, -5);
    QRadialGradient floorShade(inside.center(), inside.width() * 0.6);
    floorShade.setColorAt(0, kHousing.lighter(118));
    floorShade.setColorAt(1, kHousing);
    p.setBrush(floorShade);
    p.drawRoundedRect(inside, 5, 5);
    for (const QPointF s : {QPointF(14, 11), QPointF(438, 11), QPointF(14, 208), QPointF(438, 208)})
        screw(p, s, 2.4, 35);

    // Entrance window in the front wall, on beam A.
    const QPointF lamp(400, 270), aStart(275, 205);
    const qreal aAngle = angleOf(aStart, lamp);
    const qreal wallX = 275 + (housing.bottom() - 2.5 - 205) / qTan(qDegreesToRadians(aAngle));
    p.setPen(Qt::NoPen);
    p.setBrush(kHousing.darker(130));
    p.drawRect(QRectF(wallX - 8, housing.bottom() - 5.5, 16, 6));
    p.setBrush(cylinder(wallX - 10, wallX + 10, QColor(170, 170, 178)));
    p.drawRect(QRectF(wallX - 10, housing.bottom() - 6.5, 2.5, 8));
    p.drawRect(QRectF(wallX + 7.5, housing.bottom() - 6.5, 2.5, 8));

    // Collimating mirror on the left: a concave face that meets the beams at x 57..70.
    QPainterPath face;
    for (int y = 114; y <= 162; ++y) {
        const qreal x = 55.5 + 0.035 * (y - 138) * (y - 138);
        y == 114 ? face.moveTo(x, y) : face.lineTo(x, y);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(cylinder(0, 0, QColor(120, 126, 142), true, 128, 148));
    p.drawRoundedRect(QRectF(34, 128, 14, 20), 2, 2); // mount on the floor
    screw(p, QPointF(39, 133), 1.8, 10);
    screw(p, QPointF(39, 143), 1.8, 100);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(76, 86, 108), 8, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(face.translated(-5, 0));
    p.setPen(QPen(QColor(120, 132, 158), 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(face.translated(-8.5, 0));
    p.setPen(QPen(QColor(222, 240, 255), 2.4, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(face);
    label(p, QRectF(14, 168, 80, 18), QStringLiteral("准直面镜"));

    // Screen holder around the screen's place.
    const QRectF holder = kScreenPlace.adjusted(-7, -7, 7, 7);
    p.setPen(QPen(QColor(20, 22, 28), 1));
    p.setBrush(cylinder(0, 0, kScreenFrame, true, holder.top(), holder.bottom()));
    p.drawRoundedRect(holder, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kScreenFrame);
    p.drawRect(kScreenPlace.adjusted(-2, -2, 2, 2));
    for (const QPointF s : {holder.topLeft() + QPointF(3.5, 3.5), holder.topRight() + QPointF(-3.5, 3.5),
                            holder.bottomLeft() + QPointF(3.5, -3.5), holder.bottomRight() + QPointF(-3.5, -3.5)})
        screw(p, s, 1.9, 45);
    label(p, QRectF(398, 36, 42, 18), QStringLiteral("光屏"));
    leader(p, QPointF(400, 46), QPointF(holder.right() + 1, 46));

    // Turntable base plate under the grating's place.
    const QRectF plate = kGratingPlace.adjusted(-7, -6, 7, 7);
    p.setPen(QPen(QColor(16, 18, 24), 1));
    p.setBrush(QColor(92, 100, 120));
    p.drawRoundedRect(plate, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(kTurntablePlate);
    p.drawRoundedRect(plate.adjusted(2, 2, -2, -2), 4, 4);
    // The tangent screw's thimble at the plate's edge, on the spindle's row (12 in the cells).
    const qreal spindle = kGratingPlace.top() + 12;
    p.setPen(QPen(QColor(16, 18, 24), 0.8));
    p.setBrush(cylinder(0, 0, QColor(176, 178, 188), true, spindle - 5, spindle + 5));
    p.drawRoundedRect(QRectF(kGratingPlace.right(), spindle - 5, 10, 10), 1.5, 1.5);
    p.setPen(QPen(QColor(70, 72, 80), 0.8));
    for (qreal x = kGratingPlace.right() + 2; x < kGratingPlace.right() + 10; x += 2)
        p.drawLine(QPointF(x, spindle - 4.5), QPointF(x, spindle + 4.5));
    label(p, QRectF(262, 166, 76, 18), QStringLiteral("反射光栅"));

    // Plane mirror at (210, 175): it turns the light coming up from the slit (C) towards the
    // collimating mirror (D); its face lies square to the bisector of the two.
    {
        const QPointF hit(210, 175);
        const QPointF in = QPointF(235, 187) - hit, out = QPointF(65, 153) - hit;
        const QPointF n = in / qSqrt(QPointF::dotProduct(in, in)) + out / qSqrt(QPointF::dotProduct(out, out));
        const qreal faceAngle = qRadiansToDegrees(qAtan2(n.y(), n.x())) + 90;
        p.save();
        p.translate(hit);
        p.rotate(faceAngle);
        // The reflecting face towards the light, the back and its holder away from it.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(76, 86, 108));
        p.drawRect(QRectF(-12, -5, 24, 5));
        p.setBrush(cylinder(0, 0, QColor(130, 134, 146), true, -9, -5));
        p.drawRect(QRectF(-5, -9, 10, 4));
        p.setPen(QPen(QColor(225, 242, 255), 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(-12, 0), QPointF(12, 0));
        p.restore();
    }
    label(p, QRectF(146, 180, 56, 18), QStringLiteral("反射镜"));

    // Slit between beams B and C, Hartmann diaphragm between A and B, both square to the beam.
    const qreal bcAngle = angleOf(QPointF(235, 187), QPointF(250, 195));
    {
        const QPointF slit(242.5, 191);
        p.save();
        p.translate(slit);
        p.rotate(bcAngle);
        p.setPen(QPen(QColor(14, 14, 18), 0.7));
        p.setBrush(cylinder(-2, 2, QColor(176, 180, 192)));
        p.drawRect(QRectF(-2, -11, 4, 10.2));
        p.drawRect(QRectF(-2, 0.8, 4, 10.2));
        p.restore();
    }
    {
        const QPointF hartmann(267.5, 202);
        plateAcross(p, hartmann, angleOf(QPointF(260, 199), aStart), 11, 3.2, QColor(190, 150, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 16, 10));
        p.drawEllipse(hartmann, 1.2, 1.2);
    }

    // Optical bench with the three lenses along beam A, and the lamp at its end.
    const QPointF nrm(-qSin(qDegreesToRadians(aAngle)), qCos(qDegreesToRadians(aAngle)));
    const QPointF railA = along(aStart, lamp, 0.2) + nrm * 17, railB = along(aStart, lamp, 0.93) + nrm * 17;
    p.setPen(QPen(QColor(16, 18, 24), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(railA, railB);
    p.setPen(QPen(QColor(120, 126, 140), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(railA, railB);
    p.setPen(QPen(QColor(170, 176, 190), 1.2));
    p.drawLine(railA - nrm * 1.5, railB - nrm * 1.5);
    for (qreal t : {0.3, 0.55, 0.8}) {
        const QPointF c = along(aStart, lamp, t);
        p.setPen(QPen(QColor(90, 94, 106), 3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + nrm * 13, c + nrm * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(cylinder(0, 0, QColor(140, 144, 156), true, -3, 3));
        p.save();
        p.translate(c + nrm * 17);
        p.rotate(aAngle);
        p.drawRoundedRect(QRectF(-6, -3.5, 12, 7), 1.5, 1.5);
        p.restore();
        lensAcross(p, c, aAngle, 11);
    }
    label(p, QRectF(296, 266, 62, 18), QStringLiteral("三透镜"));
    leader(p, QPointF(336, 266), along(aStart, lamp, 0.55) + nrm * 20);

    // The lamp housing behind its glowing window at the end of beam A.
    p.save();
    p.translate(lamp);
    p.rotate(aAngle);
    p.setPen(QPen(QColor(14, 14, 18), 1));
    p.setBrush(cylinder(0, 0, QColor(70, 74, 86), true, -12, 12));
    p.drawRoundedRect(QRectF(6, -12, 34, 24), 3, 3);
    p.setPen(QPen(QColor(30, 32, 40), 1.2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(16 + 6 * i, -8), QPointF(16 + 6 * i, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(cylinder(0, 0, QColor(160, 162, 172), true, -7, 7));
    p.drawRect(QRectF(1, -7, 6, 14));
    p.restore();
    QRadialGradient glow(lamp, 13);
    glow.setColorAt(0, QColor(255, 255, 255));
    glow.setColorAt(0.3, QColor(255, 200, 255, 230));
    glow.setColorAt(1, QColor(140, 60, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(lamp, 13, 13);
    p.end();
    return img;
}

// Five grating positions, seen from above like the layout: the graduated turntable, the
// grating block on it with its ruled face towards the collimating mirror, and the lever that
// the tangent screw pushes. The beams meet the ruled face at (44, 29) of every cell; the face
// keeps touching that point while it turns about the table's centre.
QImage gratings(const Entry &e)
{
    const int cw = e.width / e.cells;
    QImage img = opaque(e.width, e.height, kTurntablePlate);
    QPainter p;
    begin(p, img);
    const QPointF centre(50, 24), hit(44, 29);
    const QPointF toHit = hit - centre;
    const qreal reach = qSqrt(QPointF::dotProduct(toHit, toHit));
    const qreal hitAngle = qRadiansToDegrees(qAtan2(toHit.y(), toHit.x()));
    for (int k = 0; k < e.cells; ++k) {
        p.save();
        p.setClipRect(QRectF(k * cw, 0, cw, e.height));
        p.translate(k * cw, 0);
        const qreal turn = 7.0 * (k - 2); // degrees, clockwise on the page
        // Turntable with its degree ring, turning with the grating.
        QRadialGradient table(centre - QPointF(6, 6), 30);
        table.setColorAt(0, QColor(176, 180, 192));
        table.setColorAt(1, QColor(96, 100, 114));
        p.setPen(QPen(QColor(20, 22, 28), 1));
        p.setBrush(table);
        p.drawEllipse(centre, 22, 22);
        p.setPen(QPen(QColor(60, 62, 72), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, 17, 17);
        for (int d = 0; d < 360; d += 10) {
            const qreal a = qDegreesToRadians(d + turn);
            const qreal inner = d % 30 == 0 ? 17 : 19;
            p.setPen(QPen(QColor(36, 38, 46), d % 30 == 0 ? 1.1 : 0.7));
            p.drawLine(centre + QPointF(qCos(a), qSin(a)) * inner, centre + QPointF(qCos(a), qSin(a)) * 21.5);
        }
        // Lever up to the tangent screw, whose spindle runs in from the right along row 12 and
        // is screwed further in the more the grating has turned.
        const qreal leverAngle = qDegreesToRadians(-30 + turn);
        const qreal spindleY = 12;
        const QPointF tip = centre + QPointF(qCos(leverAngle), qSin(leverAngle)) * ((centre.y() - spindleY) / -qSin(leverAngle));
        p.setPen(QPen(QColor(16, 18, 24), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, tip);
        p.setPen(QPen(QColor(150, 156, 170), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, tip);
        p.setPen(QPen(QColor(16, 18, 24), 0.8));
        p.setBrush(cylinder(0, 0, QColor(200, 202, 210), true, spindleY - 2, spindleY + 2));
        p.drawRect(QRectF(tip.x() + 1.5, spindleY - 2, cw + 1 - tip.x(), 4));
        p.setPen(QPen(QColor(90, 92, 100), 0.6));
        for (qreal x = tip.x() + 4; x < cw; x += 2)
            p.drawLine(QPointF(x, spindleY - 1.6), QPointF(x + 1, spindleY + 1.6)); // thread
        screw(p, centre, 3, 20 + turn);
        // The grating block: its ruled face on the side towards the beams.
        p.save();
        p.translate(centre);
        p.rotate(hitAngle + turn);
        // +x now points from the centre to the face.
        const QRectF block(reach - 9, -17, 9, 34);
        p.setPen(QPen(QColor(10, 10, 14), 0.8));
        p.setBrush(cylinder(block.left(), block.right(), QColor(58, 62, 78)));
        p.drawRect(block);
        QLinearGradient rainbow(0, -17, 0, 17);
        rainbow.setColorAt(0.0, QColor(255, 110, 200));
        rainbow.setColorAt(0.3, QColor(140, 150, 255));
        rainbow.setColorAt(0.5, QColor(120, 255, 200));
        rainbow.setColorAt(0.75, QColor(255, 245, 140));
        rainbow.setColorAt(1.0, QColor(255, 150, 110));
        p.setPen(Qt::NoPen);
        p.setBrush(rainbow);
        p.drawRect(QRectF(reach - 2.4, -17, 2.6, 34));
        p.setPen(QPen(QColor(255, 255, 255, 170), 0.6));
        p.drawLine(QPointF(reach, -16.5), QPointF(reach, 16.5));
        p.restore();
        p.restore();
    }
    p.end();
    return img;
}

// Five screen pictures: ground glass on its frame with a millimetre scale, and the spectral
// lines where the three coloured beams of the position arrive.
QImage screens(const Entry &e)
{
    // x of the green, magenta and aqua beam ends on the screen, per grating position.
    static const int hits[5][3] = {{27, 42, 67}, {17, 47, 62}, {12, 37, 77}, {32, 42, 72}, {22, 42, 62}};
    const QColor colours[3] = {QColor(0, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255)};
    const int cw = e.width / e.cells;
    QImage img = opaque(e.width, e.height, kScreenFrame);
    QPainter p;
    begin(p, img);
    for (int k = 0; k < e.cells; ++k) {
        const QRectF cell(k * cw, 0, cw, e.height);
        const QRectF glass = cell.adjusted(2, 2, -2, -11);
        p.setPen(Qt::NoPen);
        QLinearGradient g(glass.topLeft(), glass.bottomLeft());
        g.setColorAt(0, QColor(34, 36, 44));
        g.setColorAt(1, QColor(14, 15, 20));
        p.setBrush(g);
        p.drawRect(glass);
        // Frosting: a faint fixed grain.
        quint32 seed = 12345;
        for (int i = 0; i < 90; ++i) {
            seed = seed * 1103515245u + 12345u;
            const qreal x = glass.left() + (seed >> 8) % int(glass.width());
            seed = seed * 1103515245u + 12345u;
            const qreal y = glass.top() + (seed >> 8) % int(glass.height());
            p.setPen(QPen(QColor(42, 45, 55), 1));
            p.drawPoint(QPointF(x + 0.5, y + 0.5));
        }
        for (int i = 0; i < 3; ++i) {
            const qreal x = cell.left() + hits[k][i] + 0.5;
            QLinearGradient halo(x - 4, 0, x + 4, 0);
            QColor faint = colours[i];
            faint.setAlpha(0);
            QColor soft = colours[i];
            soft.setAlpha(90);
            halo.setColorAt(0, faint);
            halo.setColorAt(0.5, soft);
            halo.setColorAt(1, faint);
            p.setPen(Qt::NoPen);
            p.setBrush(halo);
            p.drawRect(QRectF(x - 4, glass.top() + 2, 8, glass.height() - 4));
            p.setPen(QPen(colours[i], 1.6, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x, glass.top() + 2), QPointF(x, glass.bottom() - 2));
            p.setPen(QPen(colours[i].lighter(160), 0.6, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(x, glass.top() + 3), QPointF(x, glass.bottom() - 3));
        }
        p.setPen(QPen(QColor(8, 8, 10), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(glass.adjusted(0.5, 0.5, -0.5, -0.5));
        // The scale under the glass.
        const QRectF scale(glass.left(), glass.bottom() + 1, glass.width(), 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(226, 224, 212));
        p.drawRect(scale);
        p.setPen(QPen(QColor(30, 30, 34), 0.8));
        for (int i = 0; i * 3 < scale.width() - 1; ++i) {
            const qreal x = scale.left() + 1.5 + 3 * i;
            p.drawLine(QPointF(x, scale.top()), QPointF(x, scale.top() + (i % 5 == 0 ? 5.5 : 3)));
        }
    }
    p.end();
    return img;
}

Register r1("frmMirrowSystem_imgMirrow", [](const Entry &e) { return lensEdge(e, QColor(112, 142, 196)); });
Register r2("frmMirrowSystem_imgNoM", [](const Entry &e) { return lensEdge(e, QColor(224, 38, 38)); });
Register r3("frmMirrowSystem_imgMask", [](const Entry &e) { return opaque(e.width, e.height, Qt::black); });
Register r4("frmMirrowSystem_imgFS", collimator);
Register r5("frmTheory_imgSou", layout);
Register r6("frmTheory_imgGS", gratings);
Register r7("frmTheory_imgGP", screens);

} // namespace
