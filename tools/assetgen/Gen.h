#pragma once
// Shared pieces of the picture renderer: the registry of drawing functions and the
// drawing vocabulary every picture uses, so that all of them look like one instrument.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>

#include "Manifest.h"

namespace gen {

using Entry = assets::Picture;

using Renderer = std::function<QImage(const Entry &)>;

// Each drawing file registers its pictures through static Register objects.
struct Register {
    Register(const char *name, Renderer renderer);
};
const Renderer *rendererFor(const QString &name);

// Palette shared by all pictures.
inline const QColor kLightBlue(128, 128, 255);
inline const QColor kSilver(192, 192, 192);
inline const QColor kPanelGrey(160, 160, 164);
inline const QColor kAnodised(38, 40, 46);
inline const QColor kRedBrown(150, 40, 20);

QImage opaque(int w, int h, const QColor &fill);
QImage transparent(int w, int h);
void begin(QPainter &p, QImage &image); // antialiased painter

QFont cjk(int pixelSize, int weight = QFont::Normal, bool serif = false);
QFont latin(int pixelSize, int weight = QFont::Normal);

// Wraps Chinese text inside rect (breaks anywhere, keeps punctuation off the line start);
// returns the height used.
int paragraph(QPainter &p, const QRectF &rect, const QString &text, const QFont &font,
              const QColor &color, qreal lineHeight, qreal firstIndent = 0);

// Metal shading across a cylinder or bar: light from the upper left.
QLinearGradient cylinder(qreal x0, qreal x1, const QColor &base, bool vertical = false,
                         qreal y0 = 0, qreal y1 = 0);
// A knurled wheel seen face-on, turned by `angle` degrees.
void knurledWheel(QPainter &p, QPointF centre, qreal radius, qreal angle, const QColor &base,
                  int teeth = 36);
// A slotted screw head.
void screw(QPainter &p, QPointF centre, qreal radius, qreal slotAngle);

// Splits an antialiased ARGB drawing into a strict two-colour mask (black = sprite) and a
// sprite that is black outside the mask.
void splitSprite(const QImage &argb, QImage *mask, QImage *sprite);

} // namespace gen
