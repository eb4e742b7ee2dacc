/*
 * Measures, places and paints a hint balloon with a tail and a dotted shadow. The text's extent
 * gives the hint rectangle, windowSize() adds the room around it, and place() looks for a
 * direction in which that window fits the screen. paint() then builds the image from back to
 * front: background, shadow, body, tail, text. The geometry helpers work from the window's size
 * and direction alone, so their offsets depend on each other and must change together.
 */
#include "kit/rules/Balloon.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace kit {

HintFont::HintFont() : face(QStringLiteral("MS Sans Serif")), color(platform::rgb(0, 0, 255))
{
    face.setPointSize(12);
    face.setBold(true);
    face.setItalic(true);
}

namespace balloon {

using platform::Rect;

// The limit is raised to at least 1 so that wrapping has a usable width. The height of 0 does not
// cut the result, as boundingRect() grows to what the text needs; a single word wider than the
// limit also goes past it.
QSize hintRect(const QFont &font, const QString &text, int maxWidth)
{
    const QFontMetrics fm(font);
    const QRect extent = fm.boundingRect(QRect(0, 0, std::max(1, maxWidth), 0),
                                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return {extent.width() + 6, extent.height() + 2};
}

// A hint rectangle of 100 by 20 gives a window of 116 by 40 in an upper direction and 116 by 49 in
// a lower one.
QSize windowSize(QSize hintRect, THintDirection d)
{
    return {hintRect.width() + 16, hintRect.height() + (isUpper(d) ? 20 : 29)};
}

// Tries each direction at most once and returns the first that fits. If none does, the last one
// tried comes back with its fits flag false, and its corner may lie off the screen.
Placement place(QPoint pointer, QSize hintRect, QSize screen, THintDirection first)
{
    using enum THintDirection;
    const int x = pointer.x(), y = pointer.y();
    const int sw = screen.width(), sh = screen.height();
    // These sums repeat windowSize() and must stay equal to it, or a window could pass the test
    // here and still run off the screen.
    const int uw = hintRect.width() + 16, uh = hintRect.height() + 20;
    const int dw = uw, dh = hintRect.height() + 29;

    // Indexed by the direction's value, and the search below casts an index back, so the four
    // values must be 0 to 3.
    bool tried[4] = {};
    THintDirection d = first;
    Placement last;
    for (int attempt = 0; attempt < 4; ++attempt) {
        tried[int(d)] = true;
        THintDirection next = d;
        bool horizontal = true, vertical = true;
        QPoint corner;
        switch (d) {
        case hdUpRight:
            corner = {x, y - 5 - uh};
            horizontal = x + uw <= sw;
            vertical = y - 5 - uh >= 0;
            // A sideways failure switches between left and right first, even if the height fails
            // too; only a pure height failure switches between up and down.
            next = horizontal ? hdDownRight : hdUpLeft;
            break;
        case hdUpLeft:
            // The tail's tip is at w - 6 in a left window, so starting at x + 6 - w puts the tip
            // exactly on the pointer's column.
            corner = {x + 6 - uw, y - 5 - uh};
            horizontal = x + 6 - uw >= 0;
            vertical = y - 5 - uh >= 0;
            next = horizontal ? hdDownLeft : hdUpRight;
            break;
        case hdDownRight:
            corner = {x, y + 15};
            horizontal = x + dw <= sw;
            vertical = y + 15 + dh <= sh;
            next = horizontal ? hdUpRight : hdDownLeft;
            break;
        case hdDownLeft:
            corner = {x + 6 - dw, y + 15};
            horizontal = x + 6 - dw >= 0;
            vertical = y + 15 + dh <= sh;
            next = horizontal ? hdUpLeft : hdDownRight;
            break;
        }
        last = {d, corner, horizontal && vertical};
        if (last.fits)
            return last;
        // On a screen too low for both hdUpRight and hdDownRight each names the other as next. The
        // search then takes the first direction not yet tried, or ends when all four have been.
        if (tried[int(next)]) {
            // The table would go round in a circle from here.
            const bool *untried = std::find(std::begin(tried), std::end(tried), false);
            if (untried == std::end(tried))
                break;
            next = THintDirection(untried - std::begin(tried));
        }
        d = next;
    }
    return last;
}

// a1 and a2 are the base on the body and a3 is the tip. The base lies on the body's own edge row:
// h - 15 is its last row in an upper window, 15 its first in a lower one. Moving bodyRect() alone
// would detach the tail.
Tail tail(QSize window, THintDirection d)
{
    const int w = window.width(), h = window.height();
    switch (d) {
    case THintDirection::hdUpRight:
        return {{10, h - 15}, {20, h - 15}, {0, h}, true, {12, h - 15}, {25, h - 15}, {12, h}};
    case THintDirection::hdUpLeft:
        return {{w - 26, h - 15}, {w - 16, h - 15}, {w - 6, h}, true,
                {w - 33, h - 15}, {w - 11, h - 15}, {w - 6, h}};
    case THintDirection::hdDownRight:
        return {{10, 15}, {20, 15}, {0, 0}, false, {}, {}, {}};
    case THintDirection::hdDownLeft:
        break;
    }
    return {{w - 26, 15}, {w - 16, 15}, {w - 6, 0}, false, {}, {}, {}};
}

// Right and bottom are exclusive. The body comes out equally large both ways: for windows of 116
// by 40 and 116 by 49 it is 110 by 26.
Rect bodyRect(QSize window, THintDirection d)
{
    const int w = window.width(), h = window.height();
    return isUpper(d) ? Rect{0, 0, w - 6, h - 14} : Rect{0, 15, w - 6, h - 8};
}

// Reaches 6 columns past the body on the right, and 5 rows below it in an upper window or 6 in a
// lower one. The body is painted later and covers the overlap.
Rect shadowRect(QSize window, THintDirection d)
{
    const int w = window.width(), h = window.height();
    return isUpper(d) ? Rect{10, 8, w, h - 9} : Rect{10, 23, w, h - 2};
}

// The text starts 3 rows below the body's top, which is at 0 or 15. This QRect constructor takes
// an inclusive corner, hence the - 1.
QRect textRect(QSize window, THintDirection d)
{
    const int top = isUpper(d) ? 3 : 18;
    return QRect(QPoint(8, top), QPoint(window.width() - 1, window.height() - 1));
}

bool inRoundRect(const Rect &r, int ew, int eh, int px, int py)
{
    if (px < r.left || px >= r.right || py < r.top || py >= r.bottom)
        return false;
    // In doubled coordinates, so that pixel centres and ellipse centres are whole numbers.
    const std::int64_t a = std::clamp(ew, 0, r.width()), b = std::clamp(eh, 0, r.height());
    // Without a corner width or height the shape is the plain rectangle already tested.
    if (a == 0 || b == 0)
        return true;
    const std::int64_t cx = 2 * px + 1, cy = 2 * py + 1;
    const std::int64_t left = 2 * r.left + a, right = 2 * r.right - a;
    const std::int64_t top = 2 * r.top + b, bottom = 2 * r.bottom - b;
    const std::int64_t dx = cx < left ? left - cx : (cx > right ? cx - right : 0);
    const std::int64_t dy = cy < top ? top - cy : (cy > bottom ? cy - bottom : 0);
    // Only in the four corner areas are both distances above 0; elsewhere the rectangle test has
    // decided.
    if (dx == 0 || dy == 0)
        return true;
    // The ellipse equation multiplied out, so no division rounds. For a 10 by 10 rectangle with 8
    // by 8 corners, pixel (0, 0) has distances 7 and 7 and gives 6272 > 4096, so it is out; (1, 1)
    // has 5 and 5 and gives 3200, so it is in.
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

bool inTriangle(QPoint a, QPoint b, QPoint c, int px, int py)
{
    // Corners sit on pixel centres. An edge crossing the pixel's row counts when it lies at or
    // left of the pixel, so left edges are in and right edges out; rows run half-open too.
    int winding = 0;
    const QPoint corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const QPoint p = corners[i], q = corners[(i + 1) % 3];
        // A level edge crosses no row, and skipping it keeps dy above 0 below.
        if (p.y() == q.y())
            continue;
        const bool down = q.y() > p.y();
        const QPoint lo = down ? p : q, hi = down ? q : p;
        if (py < lo.y() || py >= hi.y())
            continue;
        // crossing x = lo.x + (py - lo.y) * (hi.x - lo.x) / (hi.y - lo.y) <= px
        const std::int64_t dy = hi.y() - lo.y();
        const std::int64_t lhs = std::int64_t(lo.x()) * dy + std::int64_t(py - lo.y()) * (hi.x() - lo.x());
        // Both sides are scaled by the positive dy, so the comparison stays exact. For corners
        // (10, 25), (20, 25) and (0, 40), row 28 meets the edges at 8 and 16: pixels 8 to 15 count
        // one edge, and from 16 on the two cancel out.
        if (lhs <= std::int64_t(px) * dy)
            winding += down ? 1 : -1;
    }
    return winding != 0;
}

QImage paint(QSize window, THintDirection d, const Look &look, const QString &text,
             const QImage &background)
{
    const int w = window.width(), h = window.height();
    QImage out(window, QImage::Format_RGB32);
    out.fill(Qt::white);
    // An empty size makes a null image, on which no painter could be opened.
    if (w <= 0 || h <= 0)
        return out;
    if (!background.isNull()) {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, background);
    }
    const bool upper = isUpper(d);
    // The bounds check is needed because the shadow loops run up to px == w, one past the last
    // column.
    const auto set = [&out](int px, int py, platform::Color c) {
        if (px >= 0 && py >= 0 && px < out.width() && py < out.height())
            out.setPixel(px, py, platform::toQColor(c).rgb());
    };
    // One checkerboard in window coordinates serves all shadow parts, so where they overlap their
    // dots coincide instead of filling the gaps.
    const auto dotted = [](int px, int py) { return (px + py) % 2 == 0; };

    // The shadow: every other pixel of two strips inside the rounded shadow region.
    const Rect region = shadowRect(window, d);
    // The first row below the body, where the strip on the right ends and the one underneath
    // begins.
    const int stripBottom = upper ? h - 14 : h - 8;
    const int regionBottom = upper ? h - 9 : h - 2;
    const auto shadowDot = [&](int px, int py) {
        if (dotted(px, py) && inRoundRect(region, 8, 8, px, py))
            set(px, py, look.shadowColor);
    };
    for (int py = region.top; py <= stripBottom; ++py)
        for (int px = w - 14; px <= w; ++px)
            shadowDot(px, py);
    for (int py = stripBottom; py <= regionBottom; ++py)
        for (int px = 10; px <= w; ++px)
            shadowDot(px, py);

    const Tail t = tail(window, d);
    if (t.shadowed) {
        for (int py = t.s1.y(); py <= t.s3.y(); ++py)
            for (int px = t.s1.x(); px <= t.s2.x(); ++px)
                if (dotted(px, py) && inTriangle(t.s1, t.s2, t.s3, px, py))
                    set(px, py, look.shadowColor);
    }

    // The body: a one-pixel black outline round a fill of the hint colour.
    const Rect body = bodyRect(window, d);
    const auto inBody = [&body](int px, int py) { return inRoundRect(body, 9, 9, px, py); };
    for (int py = body.top; py < body.bottom; ++py) {
        for (int px = body.left; px < body.right; ++px) {
            if (!inBody(px, py))
                continue;
            // A body pixel with a neighbour outside on one of its four sides is outline, so the
            // rounded corners need no curve of their own.
            const bool edge = !inBody(px - 1, py) || !inBody(px + 1, py) || !inBody(px, py - 1) ||
                              !inBody(px, py + 1);
            set(px, py, edge ? platform::clBlack : look.color);
        }
    }

    platform::Canvas canvas(&out);
    // The opening: where the tail joins, the outline is painted over in the hint colour.
    canvas.setPenColor(look.color);
    // Without this the body's black outline would run across the base and cut the tail off.
    canvas.line(t.a1.x(), t.a1.y(), t.a2.x(), t.a2.y());

    // The tail: filled, then its two outer edges in black.
    const int left = std::min({t.a1.x(), t.a2.x(), t.a3.x()});
    const int right = std::max({t.a1.x(), t.a2.x(), t.a3.x()});
    const int top = std::min({t.a1.y(), t.a2.y(), t.a3.y()});
    const int bottom = std::max({t.a1.y(), t.a2.y(), t.a3.y()});
    for (int py = top; py <= bottom; ++py)
        for (int px = left; px <= right; ++px)
            if (inTriangle(t.a1, t.a2, t.a3, px, py))
                set(px, py, look.color);
    canvas.setPenColor(platform::clBlack);
    // Drawn after the fill, which would otherwise cover these lines. The base from a1 to a2 gets
    // no line, so tail and body stay joined.
    canvas.line(t.a2.x(), t.a2.y(), t.a3.x(), t.a3.y());
    canvas.line(t.a3.x(), t.a3.y(), t.a1.x(), t.a1.y());

    // The text, without a background; an ampersand is an ampersand.
    QPainter p(&out);
    p.setFont(look.font.face);
    p.setPen(platform::toQColor(look.font.color));
    // The flags are those hintRect() measured with; others could make the text outgrow the
    // balloon.
    p.drawText(textRect(window, d), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return out;
}

} // namespace balloon
} // namespace kit
