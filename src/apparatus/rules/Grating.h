#pragma once
// The spectrum strip of the grating panel: a white strip with the light-blue film window and
// the four hydrogen lines.
#include "platform/Canvas.h"

#include <array>

namespace apparatus {

constexpr int gratingMin = 730; // 73.0°
constexpr int gratingMax = 875; // 87.5°
constexpr int muWindowMax = 320;
constexpr int muWindowWidth = 110;
constexpr int stripWidth = 400, stripHeight = 60;

struct StripLine {
    int x;
    platform::Color color;
};
// 4101.20, 4340.10, 4860.74, 6562.10 Å, in drawing order.
const std::array<StripLine, 4> &stripLines();

// The strip picture for a window edge, 400 × 60.
QImage stripPicture(int muWindowX);

} // namespace apparatus
