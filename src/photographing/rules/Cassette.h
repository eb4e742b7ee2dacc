#pragma once
#include "platform/Canvas.h"

namespace photographing {

constexpr int plateShiftMax = 11;

// The cassette position picture: the plate holder moves down 2 px per step behind the fixed
// transmission hole.
void drawCassette(platform::Canvas &canvas, int position);

// Where the plate picture lies in the observation window for a cassette position.
constexpr int plateTopInWindow(int plateShift)
{
    return 5 * (plateShift - 4);
}

} // namespace photographing
