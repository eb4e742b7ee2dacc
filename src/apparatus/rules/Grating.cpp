/*
 * Draws the grating panel's spectrum strip from a window position and a fixed table of line places
 * and colours.
 */
#include "apparatus/rules/Grating.h"

namespace apparatus {

using platform::rgb;

const std::array<StripLine, 4> &stripLines()
{
    static const std::array<StripLine, 4> lines = {{{70, rgb(192, 47, 208)},
                                                     {100, rgb(98, 10, 218)},
                                                     {160, rgb(95, 206, 211)},
                                                     {350, rgb(255, 45, 61)}}};
    return lines;
}

QImage stripPicture(int muWindowX)
{
    platform::Bitmap strip(stripWidth, stripHeight);
    platform::Canvas c = strip.canvas();
    c.setPenColor(platform::clWhite);
    c.setBrushColor(platform::clWhite);
    c.rectangle(0, 0, stripWidth, stripHeight);
    c.setPenColor(platform::clLightBlue);
    c.setBrushColor(platform::clLightBlue);
    // The window goes on before the lines, so that lines inside it stay visible. At muWindowMax
    // its right edge would be 430, past the 400-wide strip, so it is cut off there.
    c.fillRect({muWindowX, 2, muWindowX + muWindowWidth, 45});
    for (const StripLine &l : stripLines()) {
        c.setPenColor(l.color);
        c.setPenWidth(1);
        c.line(l.x, 4, l.x, 42);
        c.setPenWidth(3);
        // A broader, slightly shorter stroke beside the thin one; the width is set back to 1
        // afterwards.
        c.line(l.x + 3, 5, l.x + 3, 40);
        c.setPenWidth(1);
    }
    return strip.image();
}

} // namespace apparatus
