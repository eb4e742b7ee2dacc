// The knob strips and the faces they sit on. A knob cell is copied opaquely over its face
// picture, so each cell is cut from the very same face drawing and only the turning part
// differs: the step diaphragm (GL), the Hartmann diaphragm (HDM over imgHDM), the grating
// wheel (XUAN over imgBack) and the electrode hand wheels (imgButtonArr).
#include "Gen.h"

#include <QtMath>

using namespace gen;

namespace {

// ---- Step diaphragm: 8 positions, the correct one is 8. ---------------------------------

QImage glCell(int w, int h, int position)
{
    QImage img = opaque(w, h, kAnodised);
    QPainter p;
    begin(p, img);
    // Black anodised front plate with a brushed sheen.
    QLinearGradient plate(0, 0, w, h);
    plate.setColorAt(0, QColor(58, 60, 68));
    plate.setColorAt(1, QColor(22, 23, 27));
    p.fillRect(img.rect(), plate);
    p.setPen(QPen(QColor(90, 92, 100), 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    for (QPointF s : {QPointF(9, 9), QPointF(w - 9, 9), QPointF(9, h - 9), QPointF(w - 9, h - 9)})
        screw(p, s, 4, 40);

    const QPointF c(w / 2.0, 84);
    const qreal scaleR = 70;
    // Engraved scale: eight positions over 280 degrees, 1 at the lower left.
    p.setFont(latin(13, QFont::Bold));
    for (int k = 1; k <= 8; ++k) {
        const qreal a = qDegreesToRadians(230.0 - (k - 1) * 40.0);
        const QPointF dir(qCos(a), -qSin(a));
        p.setPen(QPen(QColor(230, 230, 230), 1.5));
        p.drawLine(c + dir * (scaleR - 12), c + dir * (scaleR - 5));
        const QPointF t = c + dir * (scaleR + 3);
        p.setPen(k == 8 ? QColor(255, 210, 60) : QColor(235, 235, 235));
        p.drawText(QRectF(t.x() - 9, t.y() - 8, 18, 16), Qt::AlignCenter, QString::number(k));
    }
    // The turning knob: knurled rim, pointer line towards the chosen position.
    const qreal angle = 230.0 - (position - 1) * 40.0;
    knurledWheel(p, c, 48, -angle, QColor(70, 72, 78), 40);
    const qreal a = qDegreesToRadians(angle);
    const QPointF dir(qCos(a), -qSin(a));
    p.setPen(QPen(QColor(255, 255, 255), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + dir * 10, c + dir * 34);
    screw(p, c, 6, angle);
    // Label.
    p.setFont(cjk(14, QFont::Bold));
    p.setPen(QColor(225, 225, 225));
    p.drawText(QRectF(0, h - 30, w, 22), Qt::AlignCenter, QStringLiteral("阶 梯 光 阑"));
    p.end();
    return img;
}

QImage gl(const Entry &e)
{
    const int cw = e.width / e.cells;
    QImage strip = opaque(e.width, e.height, Qt::black);
    QPainter p(&strip);
    for (int k = 0; k < e.cells; ++k)
        p.drawImage(k * cw, 0, glCell(cw, e.height, k + 1));
    p.end();
    return strip;
}

// ---- Hartmann diaphragm housing and its 23 settings. -------------------------------------

const QPoint kHdmKnobAt(51, 46); // HDM knob (54, 49) minus imgHDM (3, 3) inside the panel
const QSize kHdmCell(90, 100);

QImage hdmHousing(int w, int h)
{
    QImage img = opaque(w, h, QColor(150, 150, 156));
    QPainter p;
    begin(p, img);
    // Bench-grey ground, then the dark spherical housing.
    QLinearGradient ground(0, 0, 0, h);
    ground.setColorAt(0, QColor(176, 176, 182));
    ground.setColorAt(1, QColor(132, 132, 138));
    p.fillRect(img.rect(), ground);
    // Side knob (turns the diaphragm) on the left.
    const QRectF knob(2, 80, 26, 30);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(cylinder(0, 0, QColor(70, 70, 76), true, knob.top(), knob.bottom()));
    p.drawRoundedRect(knob, 3, 3);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    for (qreal y = knob.top() + 3; y < knob.bottom() - 2; y += 2.5)
        p.drawLine(QPointF(knob.left() + 2, y), QPointF(knob.right() - 2, y));
    const QPointF c(w / 2.0 + 8, h / 2.0);
    const qreal R = 82;
    QRadialGradient sphere(c - QPointF(30, 34), R * 1.55);
    sphere.setColorAt(0, QColor(120, 124, 134));
    sphere.setColorAt(0.35, QColor(56, 58, 66));
    sphere.setColorAt(1, QColor(8, 8, 10));
    p.setPen(QPen(QColor(10, 10, 12), 1.2));
    p.setBrush(sphere);
    p.drawEllipse(c, R - 8, R);
    // Window bezel around where the diaphragm shows.
    const QPointF wc(kHdmKnobAt.x() + kHdmCell.width() / 2.0, kHdmKnobAt.y() + kHdmCell.height() / 2.0);
    QRadialGradient bezel(wc - QPointF(8, 10), 52);
    bezel.setColorAt(0, QColor(210, 210, 214));
    bezel.setColorAt(1, QColor(70, 70, 76));
    p.setBrush(bezel);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawEllipse(wc, 44.5, 49.5);
    // Index mark above the window and four fixing screws.
    p.setBrush(QColor(255, 210, 60));
    p.setPen(Qt::NoPen);
    QPolygonF mark;
    mark << QPointF(wc.x() - 4, kHdmKnobAt.y() - 9) << QPointF(wc.x() + 4, kHdmKnobAt.y() - 9)
         << QPointF(wc.x(), kHdmKnobAt.y() - 3);
    p.drawPolygon(mark);
    for (int i = 0; i < 4; ++i) {
        const qreal a = qDegreesToRadians(45.0 + 90 * i);
        screw(p, c + QPointF(qCos(a) * 66, qSin(a) * 72), 3.5, 20 + 35 * i);
    }
    // Engraved black label plates, so the white letters stand out from the bench grey.
    auto label = [&p](const QRectF &plate, const QFont &font, const QString &text) {
        p.setPen(QPen(QColor(110, 110, 118), 1));
        p.setBrush(QColor(24, 24, 28));
        p.drawRoundedRect(plate, 3, 3);
        p.setFont(font);
        p.setPen(QColor(240, 240, 244));
        p.drawText(plate, Qt::AlignCenter, text);
    };
    label(QRectF(c.x() - 40.5, 1.5, 81, 18), cjk(12, QFont::Bold), QStringLiteral("哈特曼光阑"));
    label(QRectF(c.x() - 42.5, h - 17.5, 85, 16), cjk(11), QStringLiteral("右键：滤色镜"));
    p.end();
    return img;
}

QImage imgHDM(const Entry &e) { return hdmHousing(e.width, e.height); }

struct HdmSetting {
    const char *name;
    char series;                 // 'C', 'B' or 'A'
    QList<QPair<qreal, qreal>> holes; // (top, height) in units of one window
};

QList<HdmSetting> hdmSettings()
{
    QList<HdmSetting> s;
    s.append({"C258", 'C', {{1, 1}, {4, 1}, {7, 1}}});
    const int c[] = {1, 3, 4, 6, 7, 9};
    for (int k : c)
        s.append({nullptr, 'C', {{qreal(k - 1), 1}}});
    for (int k = 1; k <= 9; ++k)
        s.append({nullptr, 'B', {{qreal(k - 1), 1}}});
    s.append({"A10", 'A', {{1, 7}}});
    s.append({"A8", 'A', {{1.5, 6}}});
    s.append({"A6", 'A', {{2, 5}}});
    s.append({"A5", 'A', {{2.5, 4}}});
    s.append({"A4", 'A', {{3, 3}}});
    s.append({"A3", 'A', {{3.5, 2}}});
    s.append({"A2", 'A', {{4, 1}}});
    return s;
}

QString hdmName(int index, const HdmSetting &s)
{
    if (s.name)
        return QString::fromLatin1(s.name);
    static const int c[] = {1, 3, 4, 6, 7, 9};
    if (s.series == 'C')
        return QStringLiteral("C%1").arg(c[index - 1]);
    return QStringLiteral("B%1").arg(index - 6);
}

QImage hdm(const Entry &e)
{
    const int cw = e.width / e.cells;
    const QImage housing = hdmHousing(176, 190);
    QImage strip = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, strip);
    const QList<HdmSetting> settings = hdmSettings();
    for (int k = 0; k < e.cells; ++k) {
        const QRectF cell(k * cw, 0, cw, e.height);
        p.save();
        p.translate(cell.topLeft());
        p.drawImage(0, 0, housing, kHdmKnobAt.x(), kHdmKnobAt.y(), cw, e.height);
        const QPointF wc(cw / 2.0, e.height / 2.0);
        QPainterPath window;
        window.addEllipse(wc, 40, 45);
        p.setClipPath(window);
        // The diaphragm plate seen through the window: blued steel with a fine machined finish.
        QLinearGradient steel(0, 0, cw, e.height);
        steel.setColorAt(0, QColor(150, 158, 176));
        steel.setColorAt(1, QColor(70, 76, 92));
        p.fillRect(QRectF(0, 0, cw, e.height), steel);
        // Nine window places, one above the other; the open ones let the light through.
        const qreal unit = 8, top = wc.y() - 4.5 * unit, x = wc.x() - 10;
        // The places are numbered on a black scale beside them, white on black.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(22, 22, 28));
        p.drawRoundedRect(QRectF(x - 20, top - 1, 17, 9 * unit + 2), 2, 2);
        p.setFont(latin(7, QFont::Bold));
        for (int w = 0; w < 9; ++w) {
            p.setPen(QPen(QColor(200, 200, 210), 1));
            p.drawLine(QPointF(x - 8, top + w * unit + unit / 2), QPointF(x - 4, top + w * unit + unit / 2));
            p.setPen(QColor(240, 240, 246));
            p.drawText(QRectF(x - 18, top + w * unit - 1, 9, unit + 2), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(w + 1));
        }
        const HdmSetting &s = settings[k];
        const qreal holeW = s.series == 'C' ? 8 : 12;
        for (const auto &h : s.holes) {
            const QRectF hole(x + (12 - holeW) / 2, top + h.first * unit + 0.5, holeW, h.second * unit - 1);
            QLinearGradient light(hole.topLeft(), hole.topRight());
            light.setColorAt(0, QColor(255, 236, 150));
            light.setColorAt(0.5, QColor(255, 255, 230));
            light.setColorAt(1, QColor(255, 226, 120));
            p.setPen(QPen(QColor(20, 20, 20), 1));
            p.setBrush(light);
            p.drawRect(hole);
        }
        // Engraved name of the setting.
        const QRectF tag(wc.x() + 8, wc.y() - 8, 30, 16);
        p.setPen(QPen(QColor(10, 10, 10), 1));
        p.setBrush(QColor(24, 24, 28));
        p.drawRoundedRect(tag, 2, 2);
        p.setFont(latin(10, QFont::Bold));
        p.setPen(QColor(255, 220, 90));
        p.drawText(tag, Qt::AlignCenter, hdmName(k, s));
        p.setClipping(false);
        // Inner shadow of the window rim.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 150), 2));
        p.drawEllipse(wc, 40, 45);
        p.restore();
    }
    p.end();
    return strip;
}

// ---- Grating drive face and its wheel. -------------------------------------------------

const QPoint kXuanAt(82, 27);    // xuan (85, 30) minus imgBack (3, 3)
const QRect kCounterAt(17, 55, 60, 24); // dCount (20, 58) minus imgBack (3, 3)

QImage backPlate(int w, int h)
{
    QImage img = opaque(w, h, QColor(170, 170, 174));
    QPainter p;
    begin(p, img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(196, 196, 200));
    g.setColorAt(1, QColor(140, 140, 146));
    p.fillRect(img.rect(), g);
    // Brushed texture.
    p.setPen(QPen(QColor(255, 255, 255, 22), 1));
    for (int y = 1; y < h; y += 3)
        p.drawLine(QPointF(0, y + 0.5), QPointF(w, y + 0.5));
    p.setPen(QPen(QColor(90, 90, 96), 1));
    p.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
    for (QPointF s : {QPointF(7, 7), QPointF(w - 7, 7), QPointF(7, h - 7), QPointF(w - 7, h - 7)})
        screw(p, s, 3.5, 30);
    // Counter window: a black bezel just around the counter's 60 x 24.
    const QRectF win = QRectF(kCounterAt).adjusted(-4, -4, 4, 4);
    p.setPen(QPen(QColor(240, 240, 240), 1));
    p.setBrush(QColor(20, 20, 22));
    p.drawRoundedRect(win, 3, 3);
    p.setPen(QPen(QColor(70, 70, 75), 1));
    p.drawLine(win.topLeft() + QPointF(2, 0.5), win.topRight() + QPointF(-2, 0.5));
    p.setFont(cjk(12, QFont::Bold));
    p.setPen(QColor(30, 30, 34));
    p.drawText(QRectF(kCounterAt.left() - 6, kCounterAt.top() - 26, 74, 16), Qt::AlignCenter,
               QStringLiteral("光栅转角"));
    p.setFont(latin(10));
    p.drawText(QRectF(kCounterAt.left(), kCounterAt.bottom() + 7, 60, 14), Qt::AlignCenter,
               QStringLiteral("(°)"));
    p.setFont(cjk(11));
    p.drawText(QRectF(kXuanAt.x(), kXuanAt.y() + 82, 80, 16), Qt::AlignCenter, QStringLiteral("细 调"));
    // Recess of the wheel.
    const QPointF wc(kXuanAt.x() + 40, kXuanAt.y() + 40);
    QRadialGradient recess(wc, 40);
    recess.setColorAt(0.8, QColor(60, 60, 64));
    recess.setColorAt(1, QColor(150, 150, 156));
    p.setPen(Qt::NoPen);
    p.setBrush(recess);
    p.drawEllipse(wc, 39.5, 39.5);
    p.end();
    return img;
}

void xuanWheel(QPainter &p, QPointF c, qreal angle)
{
    knurledWheel(p, c, 35, angle, QColor(82, 84, 90), 44);
    const qreal a = qDegreesToRadians(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c + QPointF(qCos(a), qSin(a)) * 19, 3.4, 3.4);
}

QImage imgBack(const Entry &e)
{
    QImage img = backPlate(e.width, e.height);
    QPainter p;
    begin(p, img);
    xuanWheel(p, QPointF(kXuanAt.x() + 40, kXuanAt.y() + 40), -90);
    p.end();
    return img;
}

QImage xuan(const Entry &e)
{
    const int cw = e.width / e.cells;
    const QImage plate = backPlate(170, 138);
    QImage strip = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, strip);
    for (int k = 0; k < e.cells; ++k) {
        p.save();
        p.translate(k * cw, 0);
        p.drawImage(0, 0, plate, kXuanAt.x(), kXuanAt.y(), cw, e.height);
        // One cell further is a step clockwise.
        xuanWheel(p, QPointF(cw / 2.0, e.height / 2.0), -90 + k * 360.0 / e.cells);
        p.restore();
    }
    p.end();
    return strip;
}

// ---- Electrode hand wheels. ----------------------------------------------------------

QImage buttonArr(const Entry &e)
{
    const int cw = e.width / e.cells;
    QImage strip = opaque(e.width, e.height, kSilver);
    QPainter p;
    begin(p, strip);
    for (int k = 0; k < e.cells; ++k) {
        const QPointF c(k * cw + cw / 2.0, e.height / 2.0);
        const qreal angle = k * 40.0;
        knurledWheel(p, c, 19.5, angle, QColor(60, 62, 70), 30);
        // The slot across the face shows how far the wheel has turned.
        p.save();
        p.translate(c);
        p.rotate(angle);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(12, 12, 14));
        p.drawRoundedRect(QRectF(-10, -1.8, 20, 3.6), 1.5, 1.5);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawRect(QRectF(-10, 1.8, 20, 0.8));
        p.restore();
    }
    p.end();
    return strip;
}

Register r1("GL", gl);
Register r2("HDM", hdm);
Register r3("imgHDM", imgHDM);
Register r4("XUAN", xuan);
Register r5("imgBack", imgBack);
Register r6("imgButtonArr", buttonArr);

} // namespace
