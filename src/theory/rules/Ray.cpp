#include "theory/rules/Ray.h"

namespace theory {

constexpr int dotStep = 5;

int rayRow(QPoint from, QPoint to, int x)
{
    // y1 + (y2 − y1)(x − x1) / (x2 − x1) as one fraction, so that integer division truncates
    // the whole height towards zero, as the real formula does, without rounding errors.
    const long long dx = to.x() - from.x();
    const long long num = (long long)(to.y() - from.y()) * (x - from.x()) + (long long)from.y() * dx;
    return int(num / dx);
}

void DrawRay(platform::Canvas &canvas, QPoint from, QPoint to, platform::Color color1,
             platform::Color color2, int phase)
{
    const int p = phase % 3; // truncating: negative phases stay negative
    const auto colourAt = [&](int x) { return (from.x() + x - dotStep * p) % 3 == 0 ? color1 : color2; };
    if (to.x() <= from.x()) {
        canvas.pixel(from.x(), from.y(), colourAt(from.x()));
        return;
    }
    int x = from.x();
    int last;
    do {
        canvas.pixel(x, rayRow(from, to, x), colourAt(x));
        last = x;
        x += dotStep;
    } while (last < to.x());
}

} // namespace theory
