#pragma once
// The program's one source of chance: the apparatus a student finds at start is partly random.
#include <cstdint>
#include <random>

namespace lab {

// The one pseudo-random source of the program. `uniform(a, b)` draws a..b inclusive.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual int uniform(int a, int b) = 0;
};

// A Mersenne twister seeded from the clock; a fixed seed makes a run repeatable for tests, and
// then seeding "from the clock" keeps the sequence going instead of reseeding.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    explicit ClockRandom(std::uint32_t fixedSeed);
    void seedFromClock() override;
    int uniform(int a, int b) override;

private:
    std::mt19937 m_engine;
    bool m_fixed = false;
};

} // namespace lab
