// Faces of the plate camera panel: the camera back "GP" behind the observation window and
// the selector, and the stopwatch case behind the display and its three buttons.
#include "Gen.h"

using namespace gen;

namespace {

// Places of the controls that sit on these pictures, in picture coordinates.
const QRectF kLabelAt(148, 24, 69, 16);      // labPu (151, 27) minus imgGP (3, 3)
const QRectF kSelectorAt(221, 22, 81, 22);   // cbPu (224, 25)
const QRectF kWindowAt(33, 57, 404, 111);    // Panel1 (36, 60), 404 x 111
const QRectF kDisplayAt(16, 14, 128, 27);    // clock (19, 17) minus imgClock (3, 3)
const QRectF kButtonsAt[3] = {{5, 51, 33, 17}, {60, 49, 34, 20}, {116, 50, 34, 19}};
// The exposure lamp on the camera back, and the square around it that the panel redraws
// (imgLamp at (407, 20) of palMuShow, minus imgGP (3, 3)): room for the glow of the lit lamp.
const QPointF kLampAt(420, 33);
constexpr qreal kLampRadius = 7;
constexpr int kLampCell = 32;
const QPoint kLampCellAt(404, 17);

// The lamp's glass, dark or lit.
void lampGlass(QPainter &p, QPointF c, bool lit)
{
    if (lit) {
        // Light spilling onto the camera back around the glass.
        QRadialGradient glow(c, kLampCell / 2.0);
        glow.setColorAt(0, QColor(255, 110, 60, 255));
        glow.setColorAt(0.55, QColor(255, 80, 40, 190));
        glow.setColorAt(0.8, QColor(255, 50, 20, 80));
        glow.setColorAt(1, QColor(255, 40, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, kLampCell / 2.0, kLampCell / 2.0);
    }
    // Chromed bezel.
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(cylinder(c.x() - kLampRadius - 2, c.x() + kLampRadius + 2, QColor(170, 172, 180)));
    p.drawEllipse(c, kLampRadius + 2, kLampRadius + 2);
    QRadialGradient glass(c - QPointF(2, 2), kLampRadius * 1.4);
    if (lit) {
        glass.setColorAt(0, QColor(255, 250, 230));
        glass.setColorAt(0.35, QColor(255, 150, 100));
        glass.setColorAt(0.8, QColor(235, 40, 20));
        glass.setColorAt(1, QColor(160, 10, 0));
    } else {
        glass.setColorAt(0, QColor(120, 50, 45));
        glass.setColorAt(0.6, QColor(70, 12, 8));
        glass.setColorAt(1, QColor(30, 0, 0));
    }
    p.setPen(QPen(QColor(20, 0, 0), 1));
    p.setBrush(glass);
    p.drawEllipse(c, kLampRadius, kLampRadius);
    // The reflection of the room on the dome.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 200 : 90));
    p.drawEllipse(c + QPointF(-2.5, -2.8), 2.2, 1.5);
}

// The camera back, with its lamp dark or without the lamp.
QImage cameraBack(const Entry &e, bool withLamp)
{
    QImage img = opaque(e.width, e.height, QColor(40, 42, 50));
    QPainter p;
    begin(p, img);
    QLinearGradient body(0, 0, 0, e.height);
    body.setColorAt(0, QColor(72, 76, 90));
    body.setColorAt(1, QColor(28, 30, 36));
    p.fillRect(img.rect(), body);
    // Camera back plate.
    const QRectF back(6, 6, e.width - 12, e.height - 12);
    QLinearGradient plate(back.topLeft(), back.bottomRight());
    plate.setColorAt(0, QColor(50, 52, 60));
    plate.setColorAt(1, QColor(16, 16, 20));
    p.setPen(QPen(QColor(100, 104, 116), 1));
    p.setBrush(plate);
    p.drawRoundedRect(back, 8, 8);
    for (QPointF s : {QPointF(16, 16), QPointF(e.width - 16, 16), QPointF(16, e.height - 16),
                      QPointF(e.width - 16, e.height - 16)})
        screw(p, s, 4.5, 35);
    // Machined bezel around the observation window.
    const QRectF bezel = kWindowAt.adjusted(-7, -7, 7, 7);
    QLinearGradient bz(bezel.topLeft(), bezel.bottomLeft());
    bz.setColorAt(0, QColor(150, 152, 160));
    bz.setColorAt(1, QColor(70, 72, 80));
    p.setPen(QPen(QColor(10, 10, 12), 1));
    p.setBrush(bz);
    p.drawRoundedRect(bezel, 4, 4);
    p.setBrush(Qt::black);
    p.drawRect(kWindowAt.adjusted(-1, -1, 1, 1));
    // Engraving on the top strip, beside the selector.
    p.setFont(cjk(13, QFont::Bold));
    p.setPen(QColor(220, 220, 226));
    p.drawText(QRectF(26, 22, 112, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("底 片 暗 盒"));
    p.setPen(QPen(QColor(255, 230, 120, 120), 1));
    p.drawRoundedRect(kSelectorAt.adjusted(-3, -3, 3, 3), 3, 3);
    // Exposure lamp, dark: the panel lights it while an exposure runs.
    if (withLamp)
        lampGlass(p, kLampAt, false);
    p.setFont(cjk(11));
    p.setPen(QColor(210, 210, 216));
    p.drawText(QRectF(330, 25, 80, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("曝光指示"));
    // Cassette guide under the window: rails, a scale of the nine holes, knurled stops.
    const qreal ry = kWindowAt.bottom() + 16;
    for (qreal y : {ry, ry + 24}) {
        p.setPen(QPen(QColor(10, 10, 12), 1));
        p.setBrush(cylinder(0, 0, QColor(150, 152, 160), true, y, y + 7));
        p.drawRect(QRectF(40, y, e.width - 80, 7));
    }
    p.setPen(QPen(QColor(230, 230, 230), 1));
    p.setFont(latin(9));
    for (int i = 0; i <= 20; ++i) {
        const qreal x = 60 + i * 17.3;
        p.drawLine(QPointF(x, ry + 9), QPointF(x, ry + (i % 5 == 0 ? 17 : 13)));
        if (i % 5 == 0)
            p.drawText(QRectF(x - 10, ry + 12, 20, 10), Qt::AlignCenter, QString::number(i));
    }
    knurledWheel(p, QPointF(26, ry + 14), 11, 0, QColor(70, 72, 80), 20);
    knurledWheel(p, QPointF(e.width - 26, ry + 14), 11, 12, QColor(70, 72, 80), 20);
    p.end();
    return img;
}

QImage camera(const Entry &e)
{
    return cameraBack(e, true);
}

QImage clockCase(const Entry &e)
{
    QImage img = opaque(e.width, e.height, kSilver);
    QPainter p;
    begin(p, img);
    const QRectF caseRect(0.5, 0.5, e.width - 1, e.height - 1);
    QLinearGradient g(0, 0, 0, e.height);
    g.setColorAt(0, QColor(60, 62, 70));
    g.setColorAt(1, QColor(18, 18, 22));
    p.setPen(QPen(QColor(110, 112, 120), 1));
    p.setBrush(g);
    p.drawRoundedRect(caseRect, 7, 7);
    p.setFont(cjk(10, QFont::Bold));
    p.setPen(QColor(200, 200, 206));
    p.drawText(QRectF(0, 0, e.width, 14), Qt::AlignCenter, QStringLiteral("电 子 秒 表"));
    // Display window: a bezel just outside the 128 x 27 display.
    p.setPen(QPen(QColor(150, 150, 156), 1));
    p.setBrush(Qt::black);
    p.drawRoundedRect(kDisplayAt.adjusted(-2.5, -2.5, 2.5, 2.5), 2, 2);
    // Recesses of the three buttons and their names.
    static const char *const names[3] = {"电源", "启/停", "复位"};
    for (int i = 0; i < 3; ++i) {
        const QRectF b = kButtonsAt[i];
        p.setPen(QPen(QColor(120, 120, 128), 1));
        p.setBrush(QColor(10, 10, 12));
        p.drawRoundedRect(b.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
        p.setFont(cjk(10));
        p.setPen(QColor(210, 210, 214));
        p.drawText(QRectF(b.left() - 6, 70, b.width() + 12, 12), Qt::AlignCenter, QString::fromUtf8(names[i]));
    }
    p.end();
    return img;
}

// The exposure lamp with the camera back around it: cell 0 dark, cell 1 lit.
QImage lampCells(const Entry &e)
{
    Entry back;
    back.name = QStringLiteral("GP");
    back.width = 467;
    back.height = 233;
    const QImage around = cameraBack(back, false).copy(QRect(kLampCellAt, QSize(kLampCell, kLampCell)));
    QImage img = opaque(e.width, e.height, Qt::black);
    QPainter p;
    begin(p, img);
    for (int cell = 0; cell < 2; ++cell) {
        p.drawImage(cell * kLampCell, 0, around);
        p.save();
        p.setClipRect(cell * kLampCell, 0, kLampCell, kLampCell);
        // Drawn as on the camera back, moved into the cell.
        p.translate(cell * kLampCell - kLampCellAt.x(), -kLampCellAt.y());
        lampGlass(p, kLampAt, cell == 1);
        p.restore();
    }
    p.end();
    return img;
}

Register r1("GP", camera);
Register r3("imgLamp", lampCells);
Register r2("imgClock", clockCase);

} // namespace
