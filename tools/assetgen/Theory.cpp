// Pictures of the two demonstration windows: the lens, the collimating mirror and the
// labels of the three-lens system, and the layout, grating and screen of the spectrograph.
// The rays of both windows are drawn by the program along fixed points; the parts here are
// placed so that those rays meet them.
#include "Gen.h"

#include <QtMath>

using namespace gen;

namespace {

// ---- Three-lens system (drawn on black). -------------------------------------------------

QImage lensEdge(const Entry &e, const QColor &base)
{
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    QPainterPath lens;
    const qreal w = e.width, h = e.height;
    lens.moveTo(w / 2, 0.5);
    lens.cubicTo(w + 0.8, h * 0.25, w + 0.8, h * 0.75, w / 2, h - 0.5);
    lens.cubicTo(-0.8, h * 0.75, -0.8, h * 0.25, w / 2, 0.5);
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, base.darker(160));
    g.setColorAt(0.4, base.lighter(150));
    g.setColorAt(1, base.darker(140));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(lens);
    p.end();
    return img;
}

QImage collimator(const Entry &e)
{
    // Concave mirror facing left; its face runs through x = 21 - 0.0022 (y - 93)^2.
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    QPainterPath face, back;
    for (int y = 4; y <= 184; ++y) {
        const qreal x = 21 - 0.0022 * (y - 93) * (y - 93);
        if (y == 4) {
            face.moveTo(x, y);
            back.moveTo(x + 5, y);
        } else {
            face.lineTo(x, y);
            back.lineTo(x + 5, y);
        }
    }
    p.setPen(QPen(QColor(60, 70, 90), 5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(back);
    p.setPen(QPen(QColor(210, 235, 255), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(face);
    p.end();
    return img;
}

// ---- Grating rotation (dark blue-grey ground). --------------------------------------------

const QColor kGround(44, 52, 70);
const QColor kLabel(255, 236, 140);

void label(QPainter &p, const QRectF &r, const QString &text)
{
    p.setFont(cjk(13, QFont::Bold));
    p.setPen(kLabel);
    p.drawText(r, Qt::AlignCenter, text);
}

void lensAcross(QPainter &p, QPointF c, qreal angleDeg, qreal half)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    QLinearGradient g(-3, 0, 3, 0);
    g.setColorAt(0, QColor(90, 140, 190));
    g.setColorAt(0.5, QColor(220, 240, 255));
    g.setColorAt(1, QColor(90, 140, 190));
    p.setPen(QPen(QColor(20, 30, 50), 0.8));
    p.setBrush(g);
    p.drawEllipse(QRectF(-3, -half, 6, 2 * half));
    p.restore();
}

QImage layout(const Entry &e)
{
    QImage img = opaque(e.width, e.height, kGround);
    QPainter p;
    begin(p, img);
    // Housing outline of the spectrograph.
    p.setPen(QPen(QColor(90, 100, 124), 2));
    p.setBrush(QColor(36, 42, 58));
    p.drawRoundedRect(QRectF(24, 88, 340, 130), 8, 8);
    // Collimating mirror on the left: its face meets the beams at x 57..70.
    QPainterPath face;
    for (int y = 112; y <= 164; ++y) {
        const qreal x = 57 + 0.011 * (y - 137) * (y - 137);
        y == 112 ? face.moveTo(x, y) : face.lineTo(x, y);
    }
    p.setPen(QPen(QColor(80, 90, 110), 7, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(face.translated(-4, 0));
    p.setPen(QPen(QColor(210, 235, 255), 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(face);
    label(p, QRectF(20, 168, 80, 20), QStringLiteral("准直面镜"));
    // Screen holder around the screen pictures (298, 17)-(387, 76).
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(QColor(120, 124, 136));
    p.drawRoundedRect(QRectF(292, 11, 101, 71), 4, 4);
    label(p, QRectF(394, 34, 50, 20), QStringLiteral("光屏"));
    // Turntable base under the grating pictures (226, 111)-(330, 158).
    p.setBrush(QColor(60, 66, 84));
    p.setPen(QPen(QColor(100, 110, 130), 1));
    p.drawRoundedRect(QRectF(222, 107, 112, 55), 6, 6);
    label(p, QRectF(238, 160, 80, 20), QStringLiteral("反射光栅"));
    // Plane mirror that turns the light towards the collimator, at (210, 175).
    p.save();
    p.translate(212, 176);
    p.rotate(-72);
    p.setPen(QPen(QColor(80, 90, 110), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-13, 3), QPointF(13, 3));
    p.setPen(QPen(QColor(220, 240, 255), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(-13, 0), QPointF(13, 0));
    p.restore();
    label(p, QRectF(170, 182, 60, 20), QStringLiteral("反射镜"));
    // Slit and Hartmann diaphragm in the gaps of the entrance beam.
    p.setPen(QPen(QColor(200, 200, 210), 2));
    p.drawLine(QPointF(270, 193), QPointF(264, 206));
    p.drawLine(QPointF(268, 210), QPointF(262, 222));
    p.setPen(QPen(QColor(150, 130, 80), 3));
    p.drawLine(QPointF(247, 182), QPointF(239, 198));
    // Three lenses across the entrance beam (275, 205) -> (400, 270), and the lamp.
    const QPointF a(275, 205), b(400, 270);
    const qreal beamAngle = qRadiansToDegrees(qAtan2(b.y() - a.y(), b.x() - a.x()));
    for (qreal t : {0.22, 0.5, 0.78})
        lensAcross(p, a + (b - a) * t, beamAngle, 13);
    QRadialGradient lamp(QPointF(414, 278), 14);
    lamp.setColorAt(0, QColor(255, 255, 255));
    lamp.setColorAt(0.4, QColor(255, 210, 255));
    lamp.setColorAt(1, QColor(80, 40, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    p.drawEllipse(QPointF(414, 278), 14, 14);
    label(p, QRectF(300, 270, 70, 20), QStringLiteral("三透镜"));
    p.end();
    return img;
}

// Five grating positions. The beams meet the grating face at (44, 29) of every cell.
QImage gratings(const Entry &e)
{
    const int cw = e.width / e.cells;
    QImage img = opaque(e.width, e.height, QColor(60, 66, 84));
    QPainter p;
    begin(p, img);
    for (int k = 0; k < e.cells; ++k) {
        p.save();
        p.setClipRect(QRectF(k * cw, 0, cw, e.height));
        p.translate(k * cw, 0);
        QRadialGradient table(QPointF(50, 34), 46);
        table.setColorAt(0, QColor(130, 134, 146));
        table.setColorAt(1, QColor(70, 74, 88));
        p.setPen(QPen(QColor(20, 20, 26), 1));
        p.setBrush(table);
        p.drawEllipse(QPointF(50, 32), 44, 13);
        p.translate(44, 29);
        p.rotate(-14 + 5 * k);
        p.setBrush(cylinder(0, 0, QColor(60, 64, 80), true, 0, 9));
        p.drawRect(QRectF(-26, 0, 52, 9));
        QLinearGradient face(-26, 0, 26, 0);
        face.setColorAt(0, QColor(255, 120, 200));
        face.setColorAt(0.33, QColor(120, 255, 160));
        face.setColorAt(0.66, QColor(120, 200, 255));
        face.setColorAt(1, QColor(255, 240, 140));
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawRect(QRectF(-26, -2, 52, 2.5));
        p.restore();
    }
    p.end();
    return img;
}

// Five screen pictures: the spectral lines stand where the three coloured beams arrive.
QImage screens(const Entry &e)
{
    // x of the magenta, green and aqua beam ends on the screen, per grating position.
    static const int hits[5][3] = {{42, 27, 67}, {47, 17, 62}, {37, 12, 77}, {42, 32, 72}, {42, 22, 62}};
    const QColor colours[3] = {QColor(255, 0, 255), QColor(0, 255, 0), QColor(0, 255, 255)};
    const int cw = e.width / e.cells;
    QImage img = opaque(e.width, e.height, QColor(120, 124, 136));
    QPainter p;
    begin(p, img);
    for (int k = 0; k < e.cells; ++k) {
        const QRectF cell(k * cw, 0, cw, e.height);
        const QRectF glass = cell.adjusted(3, 3, -3, -3);
        QLinearGradient g(glass.topLeft(), glass.bottomLeft());
        g.setColorAt(0, QColor(28, 30, 36));
        g.setColorAt(1, QColor(10, 10, 14));
        p.setPen(QPen(QColor(200, 200, 210), 1));
        p.setBrush(g);
        p.drawRect(glass);
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(colours[i], 2, Qt::SolidLine, Qt::FlatCap));
            const qreal x = cell.left() + hits[k][i] + 0.5;
            p.drawLine(QPointF(x, glass.top() + 4), QPointF(x, glass.bottom() - 4));
        }
    }
    p.end();
    return img;
}

Register r1("frmMirrowSystem_imgMirrow", [](const Entry &e) { return lensEdge(e, QColor(110, 140, 190)); });
Register r2("frmMirrowSystem_imgNoM", [](const Entry &e) { return lensEdge(e, QColor(220, 40, 40)); });
Register r3("frmMirrowSystem_imgMask", [](const Entry &e) { return opaque(e.width, e.height, Qt::black); });
Register r4("frmMirrowSystem_imgFS", collimator);
Register r5("frmTheory_imgSou", layout);
Register r6("frmTheory_imgGS", gratings);
Register r7("frmTheory_imgGP", screens);

} // namespace
