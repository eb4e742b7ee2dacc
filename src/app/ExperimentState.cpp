/*
 * Draws random integers from an engine seeded by the clock or a fixed value, and converts counts
 * to window positions and back in integer arithmetic.
 */
#include "app/ExperimentState.h"

#include <chrono>

namespace app {

static std::uint32_t clockSeed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    return std::uint32_t(ns ^ (ns >> 32));
}

ClockRandom::ClockRandom()
    : m_engine(clockSeed())
{
}

ClockRandom::ClockRandom(std::uint32_t fixedSeed)
    : m_engine(fixedSeed), m_fixed(true)
{
}

void ClockRandom::seedFromClock()
{
    // A fixed seed is kept, so its sequence runs on undisturbed.
    if (!m_fixed)
        m_engine.seed(clockSeed());
}

int ClockRandom::uniform(int a, int b)
{
    std::uniform_int_distribution<int> d(a, b);
    return d(m_engine);
}

std::int16_t muWindowFromCount(int count)
{
    // Trunc((count / 10 - 73) * 22) without the rounding noise of binary fractions.
    return std::int16_t(((count - 730) * 11) / 5);
}

// Both conversions truncate toward zero, so count 731 gives 2, which gives back 730.
std::int16_t countFromMuWindow(int windowX)
{
    // Trunc((windowX / 22 + 73) * 10), exactly.
    return std::int16_t(730 + (windowX * 5) / 11);
}

} // namespace app
