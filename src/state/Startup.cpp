/*
 * Puts an experiment into its starting condition, partly fixed and partly drawn at random, calling
 * on the window as the values it needs become ready. With a fixed seed, the order of the draws
 * decides which value each field receives, so moving or adding one shifts those after it.
 */
#include "state/Startup.h"

#include "state/GratingWindow.h"

namespace lab {

void setUpExperiment(ExperimentState &s, RandomSource &random, StartupWindow &window)
{
    // 1
    s.recordCount = 0;
    random.seedFromClock();
    s.planCount = 0;
    // 2
    s.electrodesLevel = 0;
    s.glCell = std::uint8_t(random.uniform(1, 8));
    s.hdmCell = std::uint8_t(random.uniform(1, 23));
    // Gives 736..852, that is 73.6 to 85.2 degrees.
    s.gratingCount = std::int16_t(852 - random.uniform(0, 116));
    s.filterIndex = 5;
    // 3
    window.setDiaphragmKnobs(s.glCell, s.hdmCell);
    window.selectHartmannFromKnob();
    // 4
    s.plateExposed.fill(0);
    // 5
    s.currentStep = 1;
    // 6
    s.hdLineTable[0] = 6569;
    s.hdLineTable[1] = 6546;
    // 7
    window.registerCursors();
    // 8
    s.electrodeView = 1;
    // 9
    s.b1Cell = std::int16_t(random.uniform(0, 8));
    s.b2Cell = std::int16_t(random.uniform(0, 8));
    s.b3Cell = std::int16_t(random.uniform(0, 8));
    s.b4Cell = std::int16_t(random.uniform(0, 8));
    s.b6Cell = std::int16_t(random.uniform(0, 8));
    s.upperX = std::int16_t(random.uniform(-4, 4));
    s.upperY = std::int16_t(15 + random.uniform(0, 5));
    s.upperZ = 0;
    s.lowerX = std::int16_t(random.uniform(-4, 4));
    s.lowerY = 161;
    s.lowerZ = std::int16_t(random.uniform(-4, 4));
    // 10
    window.paintWheels();
    // 11
    s.pictureOrigin = {100, 20};
    s.hotSpot = 0;
    // 12
    random.seedFromClock();
    // 13
    const int shown = window.setGratingCounter(s.gratingCount);
    s.muWindowX = muWindowFromCount(shown);
    s.muWindowTop = 3;
    s.muStripX = 0;
    s.muStripY = 0;
    s.muDragging = 0;
    // 14
    window.drawStrip();
    // 15
    s.rowSpectrum.fill(1);
    s.rowHdm.fill(1);
    s.rowFilter.fill(1);
    // 16
    window.setUpPlanGrid();
    // 17
    s.filterLow = 0;
    s.filterHigh = 20000;
}

} // namespace lab
