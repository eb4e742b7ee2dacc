#include "state/GratingWindow.h"

namespace lab {

std::int16_t muWindowFromCount(int count)
{
    // Trunc((count / 10 - 73) * 22) without the rounding noise of binary fractions.
    return std::int16_t(((count - 730) * 11) / 5);
}

std::int16_t countFromMuWindow(int windowX)
{
    // Trunc((windowX / 22 + 73) * 10), exactly.
    return std::int16_t(730 + (windowX * 5) / 11);
}

} // namespace lab
