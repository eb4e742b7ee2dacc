// The program's icon, for the desktop's menu and the windows: white light falls on a ruled
// reflection grating, is spread into its colours and photographed as the four Balmer lines of
// hydrogen on a black plate. Drawn on a 256-unit grid and rendered at each installed size, with
// the finer details left out where they would only blur.
#include "Gen.h"

#include <QtMath>
#include <iterator>

using namespace gen;

namespace {

// Where a wavelength (nm) falls across the plate and the fan.
qreal plateX(qreal nm)
{
    return 52 + (nm - 400) / (680 - 400) * (204 - 52);
}

QColor spectral(qreal nm)
{
    struct Stop {
        qreal nm;
        QColor c;
    };
    static const Stop stops[] = {{400, QColor(120, 60, 255)}, {440, QColor(40, 90, 255)},
                                 {490, QColor(20, 220, 240)}, {530, QColor(60, 230, 60)},
                                 {580, QColor(250, 240, 40)}, {620, QColor(255, 140, 20)},
                                 {680, QColor(240, 30, 30)}};
    if (nm <= stops[0].nm)
        return stops[0].c;
    for (std::size_t i = 1; i < std::size(stops); ++i)
        if (nm <= stops[i].nm) {
            const qreal t = (nm - stops[i - 1].nm) / (stops[i].nm - stops[i - 1].nm);
            const QColor &a = stops[i - 1].c, &b = stops[i].c;
            return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                                    float(a.greenF() + (b.greenF() - a.greenF()) * t),
                                    float(a.blueF() + (b.blueF() - a.blueF()) * t));
        }
    return stops[std::size(stops) - 1].c;
}

QImage icon(const Entry &e)
{
    QImage img = transparent(e.width, e.height);
    QPainter p;
    begin(p, img);
    const qreal unit = e.width / 256.0;
    p.scale(unit, unit);
    const bool fine = e.width >= 96; // the ruling and the plate's frame

    // The tile: an instrument's dark anodised face.
    const QRectF tile(10, 10, 236, 236);
    QLinearGradient face(tile.topLeft(), tile.bottomLeft());
    face.setColorAt(0, QColor(44, 52, 86));
    face.setColorAt(1, QColor(14, 17, 32));
    p.setPen(QPen(QColor(120, 130, 170), 3 / std::max(unit, 0.5)));
    p.setBrush(face);
    p.drawRoundedRect(tile, 44, 44);

    // The grating, turned towards the slit, and its mount.
    const QPointF gratingCentre(186, 66);
    p.save();
    p.translate(gratingCentre);
    p.rotate(-28);
    const QRectF grating(-34, -12, 68, 24);
    QLinearGradient metal(grating.topLeft(), grating.bottomRight());
    metal.setColorAt(0, QColor(240, 242, 248));
    metal.setColorAt(0.5, QColor(160, 166, 182));
    metal.setColorAt(1, QColor(226, 228, 236));
    p.setPen(QPen(QColor(30, 32, 40), 2.5));
    p.setBrush(metal);
    p.drawRoundedRect(grating, 3, 3);
    if (fine) {
        p.setPen(QPen(QColor(70, 74, 90, 200), 1.2));
        for (qreal x = grating.left() + 6; x < grating.right() - 3; x += 5)
            p.drawLine(QPointF(x, grating.bottom() - 2), QPointF(x, grating.bottom() - 10));
    }
    p.restore();

    // The spread light: a fan of colours from the grating down to the plate.
    const qreal plateTop = 168;
    const QPointF source(gratingCentre.x() - 6, gratingCentre.y() + 12);
    const int bands = 28;
    for (int i = 0; i < bands; ++i) {
        const qreal nm0 = 400 + (680 - 400) * i / qreal(bands);
        const qreal nm1 = 400 + (680 - 400) * (i + 1) / qreal(bands);
        QPolygonF band;
        band << source << QPointF(plateX(nm0), plateTop) << QPointF(plateX(nm1) + 0.6, plateTop);
        QColor c = spectral((nm0 + nm1) / 2);
        QLinearGradient fade(source, QPointF(source.x(), plateTop));
        QColor faint = c;
        faint.setAlpha(40);
        c.setAlpha(190);
        fade.setColorAt(0, faint);
        fade.setColorAt(1, c);
        p.setPen(Qt::NoPen);
        p.setBrush(fade);
        p.drawPolygon(band);
    }

    // White light from the slit at the left.
    QPen beam(QColor(255, 255, 240), 9, Qt::SolidLine, Qt::RoundCap);
    QColor glow(255, 255, 220, 70);
    const QPointF slit(40, 84);
    p.setPen(QPen(glow, 20, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(slit, source + QPointF(-10, -4));
    p.setPen(beam);
    p.drawLine(slit, source + QPointF(-10, -4));
    // The slit's jaws.
    p.setPen(QPen(QColor(30, 32, 40), 2));
    p.setBrush(QColor(190, 196, 210));
    p.drawRect(QRectF(28, 58, 12, 20));
    p.drawRect(QRectF(28, 90, 12, 20));

    // The photographic plate with the four Balmer lines of hydrogen.
    const QRectF plate(38, plateTop, 180, 46);
    p.setPen(fine ? QPen(QColor(170, 176, 192), 3) : Qt::NoPen);
    p.setBrush(QColor(4, 4, 6));
    p.drawRect(plate);
    const struct {
        qreal nm;
        qreal width;
    } lines[] = {{410.2, 5}, {434.0, 6}, {486.1, 8}, {656.3, 10}};
    for (const auto &l : lines) {
        const qreal x = plateX(l.nm);
        QColor c = spectral(l.nm).lighter(115);
        p.setPen(Qt::NoPen);
        QColor halo = c;
        halo.setAlpha(90);
        p.setBrush(halo);
        p.drawRect(QRectF(x - l.width, plate.top() + 4, l.width * 2, plate.height() - 8));
        p.setBrush(c);
        p.drawRect(QRectF(x - l.width / 2, plate.top() + 4, l.width, plate.height() - 8));
    }
    p.end();
    return img;
}

Register r48("icon48", icon);
Register r64("icon64", icon);
Register r128("icon128", icon);
Register r256("icon256", icon);

} // namespace
