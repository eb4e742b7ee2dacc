#pragma once
// The grating counter and the plate window on the spectrum strip move together.
#include <cstdint>

namespace lab {

// Grating angle in tenths of a degree <-> left edge of the plate window on the spectrum strip.
std::int16_t muWindowFromCount(int count);
std::int16_t countFromMuWindow(int windowX);

} // namespace lab
