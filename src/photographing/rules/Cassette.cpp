/*
 * Paints the cassette picture: a black plate that moves with the position, under a yellow frame
 * that stays put.
 */
#include "photographing/rules/Cassette.h"

namespace photographing {

using namespace platform;

void drawCassette(Canvas &c, int position)
{
    const int w = c.width(), h = c.height();
    c.setBrushColor(clLightBlue);
    c.setPenColor(clSilver);
    c.rectangle(-1, -1, w, h);
    const int d = (w - 80) / 2;
    c.setPenColor(clBlack);
    c.setBrushColor(clBlack);
    // Only top and bottom depend on the position: 0 gives 14 to 54, 11 gives 36 to 76.
    c.rectangle(d, 2 * position + 14, d + 80, 2 * position + 54);
    // A one-pixel frame drawn with the brush: four one-pixel fills.
    const int e = (h - 40) / 2;
    c.setBrushColor(clYellow);
    const int x1 = d - 10, y1 = e - 2, x2 = d + 90, y2 = e + 48;
    c.fillRect({x1, y1, x2, y1 + 1});
    c.fillRect({x1, y2 - 1, x2, y2});
    c.fillRect({x1, y1, x1 + 1, y2});
    c.fillRect({x2 - 1, y1, x2, y2});
}

} // namespace photographing
