#pragma once
// The benchmarks' way to a levelled electrode stand: the hand wheels turned one after the other
// towards the level position (the lower tip 2 behind the upper one, both centred, the lower at
// height 160 and the gap 137). Button 1 adds a wheel's change, 0 takes it.
#include "experiment/Experiment.h"

namespace bench_support {

inline bool levelElectrodes(lab::Experiment &e)
{
    const lab::ExperimentState &s = e.state();
    const auto towards = [&](int wheel, auto distance) {
        for (int guard = 0; guard < 400 && distance() != 0 && !s.electrodesLevel; ++guard)
            e.turnWheel(wheel, distance() > 0 ? 1 : 0);
    };
    towards(6, [&] { return 2 + s.upperZ - s.lowerZ; });
    towards(4, [&] { return s.upperX - s.lowerX; });
    towards(3, [&] { return 0 - s.upperX; });
    towards(2, [&] { return 160 - s.lowerY; });
    towards(1, [&] { return s.upperY - (s.lowerY - 137); });
    return s.electrodesLevel != 0;
}

} // namespace bench_support
