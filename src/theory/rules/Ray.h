#pragma once
// The animated dotted ray of both demonstration windows.
#include "platform/Canvas.h"

#include <QPoint>

namespace theory {

// Dots every 5 px from `from` along x until the first dot at or beyond `to`.x (it may lie up
// to 4 px past `to`, on the line's extension). One dot in three gets `color1`, the others
// `color2`; each step of `phase` moves the color1 dots one dot further along, and a negative
// phase moves them back, so phases 0, 1, 2, … make the light run from `from` to `to` and 0,
// −1, −2, … from `to` to `from`. Dots outside the canvas are left out. A ray whose end is not
// to the right of its start is a single dot at `from`.
void DrawRay(platform::Canvas &canvas, QPoint from, QPoint to, platform::Color color1,
             platform::Color color2, int phase);

// Row of the dot in column x: the line's height there, truncated towards zero, computed
// exactly. Needs to.x() > from.x().
int rayRow(QPoint from, QPoint to, int x);

} // namespace theory
