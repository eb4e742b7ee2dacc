#pragma once
// The balloon of a hint as plain rules: where it goes around the pointer and how it is drawn
// over the screen picture captured under it. No widgets here, so both are tested by tables.
#include "platform/Canvas.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace kit {

// Where the balloon lies from the pointer, in this order (values 0..3).
enum class THintDirection { hdUpRight, hdUpLeft, hdDownRight, hdDownLeft };

// A font as the hint settings keep it: the face with its colour.
struct HintFont {
    HintFont();  // "MS Sans Serif", 12 points, blue, bold and italic
    HintFont(const QFont &face, platform::Color color) : face(face), color(color) {}
    QFont face;
    platform::Color color;
    bool operator==(const HintFont &) const = default;
};

namespace balloon {

constexpr platform::Color defaultColor = platform::rgb(255, 255, 0);       // yellow
constexpr platform::Color defaultShadowColor = platform::rgb(128, 0, 128); // purple

// The look of a balloon: fill, shadow dots and text.
struct Look {
    platform::Color color = defaultColor;
    platform::Color shadowColor = defaultShadowColor;
    HintFont font;
};

constexpr bool isUpper(THintDirection d)
{
    return d == THintDirection::hdUpRight || d == THintDirection::hdUpLeft;
}

// The hint rectangle of a text: its extent word-wrapped within maxWidth, plus 6 × 2 pixels.
QSize hintRect(const QFont &font, const QString &text, int maxWidth);

// The window around a hint rectangle: 16 wider, 20 taller above the pointer, 29 below it.
QSize windowSize(QSize hintRect, THintDirection d);

struct Placement {
    THintDirection direction = THintDirection::hdUpRight;
    QPoint corner;  // top-left of the window
    bool fits = true;
    bool operator==(const Placement &) const = default;
};

// Walks the four placements from `first` (pointer and corner relative to the screen's top-left)
// and takes the first that lies on the screen; a failing test names the next one to try. The
// walk tries each placement once: when it would come back to one already tried, it goes on
// with the first untried one, and when all four have failed it takes the last one tried
// (with `fits` false), so a balloon too big for the screen still gets a place.
Placement place(QPoint pointer, QSize hintRect, QSize screen, THintDirection first);

// The tail in window coordinates: corners a1, a2 where it joins the body and tip a3, and for
// the balloons above the pointer the corners of its shadow.
struct Tail {
    QPoint a1, a2, a3;
    bool shadowed = false;
    QPoint s1, s2, s3;
};
Tail tail(QSize window, THintDirection d);

// The body's rounded rectangle (9 × 9 corners), the shadow region (8 × 8 corners) and the
// text rectangle, right and bottom edges exclusive.
platform::Rect bodyRect(QSize window, THintDirection d);
platform::Rect shadowRect(QSize window, THintDirection d);
QRect textRect(QSize window, THintDirection d);

// Pixel (px, py) lies in the rounded rectangle r with an ew × eh corner ellipse when its centre
// does. Straight edges follow the rectangle rule (left and top in, right and bottom out).
bool inRoundRect(const platform::Rect &r, int ew, int eh, int px, int py);
// Pixel (px, py) lies in triangle abc when its centre does, by the non-zero winding rule.
bool inTriangle(QPoint a, QPoint b, QPoint c, int px, int py);

// The window's picture: the captured screen (drawn at the top-left; missing parts white) with
// the shadow dots, the body, the tail and the text drawn over it.
QImage paint(QSize window, THintDirection d, const Look &look, const QString &text,
             const QImage &background);

} // namespace balloon
} // namespace kit
