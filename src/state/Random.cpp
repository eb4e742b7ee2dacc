/*
 * Draws whole numbers from a Mersenne twister seeded from the clock or with a fixed value.
 */
#include "state/Random.h"

#include <chrono>

namespace lab {

static std::uint32_t clockSeed()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // Folds the upper half of the nanosecond count into the lower, so both halves affect the
    // 32-bit seed.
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
    if (!m_fixed)
        m_engine.seed(clockSeed());
}

int ClockRandom::uniform(int a, int b)
{
    std::uniform_int_distribution<int> d(a, b);
    return d(m_engine);
}

} // namespace lab
