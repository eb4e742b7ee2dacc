#pragma once
// The start-up of a fresh experiment, in its fixed order. The window parts of the order are
// reached through `StartupWindow`, so that the order itself stays in one place.
#include "state/ExperimentState.h"
#include "state/Random.h"

namespace lab {

class StartupWindow {
public:
    virtual ~StartupWindow() = default;
    // The knobs of the step and Hartmann diaphragms take their cells.
    virtual void setDiaphragmKnobs(std::uint8_t glCell, std::uint8_t hdmCell) = 0;
    // The Hartmann selection for the cell the knob shows.
    virtual void selectHartmannFromKnob() = 0;
    virtual void registerCursors() = 0;
    virtual void paintWheels() = 0;
    // The apparatus picture takes its place, with no hot spot under the pointer.
    virtual void placePicture() = 0;
    // Sets the grating counter and returns the number it then shows.
    virtual int setGratingCounter(int count) = 0;
    virtual void drawStrip() = 0;
    virtual void setUpPlanGrid() = 0;
};

void setUpExperiment(ExperimentState &s, RandomSource &random, StartupWindow &window);

} // namespace lab
