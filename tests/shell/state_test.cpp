// The start-up of a fresh experiment: its order, its random ranges and the values it derives.
#include "state/GratingWindow.h"
#include "state/Startup.h"
#include "support/Fakes.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace app;
using namespace lab;
using testing_support::ContentFixture;
using testing_support::named;

namespace {

// Records the window steps of the start-up and what the state held at each of them.
class StepRecorder : public StartupWindow {
public:
    // The scripted source is optional: the order test passes it to read its seed count, while the
    // range test runs on ClockRandom and leaves it null.
    explicit StepRecorder(ExperimentState &s, testing_support::ScriptedRandom *r = nullptr) : state(s), random(r) {}
    void setDiaphragmKnobs(std::uint8_t gl, std::uint8_t hdm) override
    {
        steps << "knobs";
        knobGl = gl;
        knobHdm = hdm;
    }
    void selectHartmannFromKnob() override { steps << "hartmann"; }
    void registerCursors() override
    {
        steps << "cursors";
        // Copies the value at the moment of the call, so the test can tell that the table was
        // already replaced when the cursors were registered; the other steps copy their fields for
        // the same reason.
        tableAtCursors = state.hdLineTable[0];
    }
    void paintWheels() override
    {
        steps << "wheels";
        wheelsSeenB6 = state.b6Cell;
    }
    void placePicture() override
    {
        steps << "picture";
        // Null when the caller gave no scripted source; seedsAtPicture then keeps its -1.
        if (random)
            seedsAtPicture = random->seeds;
    }
    int setGratingCounter(int count) override
    {
        steps << "counter";
        // Hands the count back unchanged, so a count the test reads afterwards comes from the
        // start-up and not from this recorder.
        return count;
    }
    void drawStrip() override
    {
        steps << "strip";
        windowAtStrip = state.muWindowX;
    }
    void setUpPlanGrid() override
    {
        steps << "grid";
        filterHighAtGrid = state.filterHigh;
    }
    ExperimentState &state;
    testing_support::ScriptedRandom *random;
    QStringList steps;
    // The start values lie outside what the test expects, so a step that never ran cannot pass for
    // one that saw the right value.
    int seedsAtPicture = -1;
    int knobGl = 0, knobHdm = 0, tableAtCursors = 0, wheelsSeenB6 = -1, windowAtStrip = -1;
    int filterHighAtGrid = 0;
};

} // namespace

// Runs the start-up against the recorder with twelve scripted draws, one for each expected range.
// A draw that is added, dropped or moved shifts the values after it and breaks both the range list
// and the derived values below.
TEST(StartupOrder, WindowStepsAndRandomDrawsComeInTheirFixedOrder)
{
    ExperimentState s;
    s.filterHigh = 1; // proves step 17 runs after the grid
    // gl, hdm, grating, b1..b6, upperX, upperY offset, lowerX, lowerZ
    testing_support::ScriptedRandom random({8, 23, 116, 1, 2, 3, 4, 5, -4, 5, 4, -3});
    StepRecorder window(s, &random);
    setUpExperiment(s, random, window);

    EXPECT_EQ(window.steps,
              (QStringList{"knobs", "hartmann", "cursors", "wheels", "picture", "counter", "strip", "grid"}));
    EXPECT_EQ(window.seedsAtPicture, 1) << "the picture takes its place before the second seeding";
    const QList<QPair<int, int>> expectedRanges = {{1, 8},  {1, 23}, {0, 116}, {0, 8},  {0, 8},  {0, 8},
                                                   {0, 8},  {0, 8},  {-4, 4},  {0, 5},  {-4, 4}, {-4, 4}};
    EXPECT_EQ(random.ranges, expectedRanges);
    EXPECT_EQ(random.seeds, 2);
    EXPECT_EQ(window.knobGl, 8);
    EXPECT_EQ(window.knobHdm, 23);
    EXPECT_EQ(window.tableAtCursors, 6569) << "the H/D pair is replaced before the cursors";
    // The fifth wheel value of the script is 5 and goes to b6Cell, so seeing it here means all
    // five wheel draws were done before the painting.
    EXPECT_EQ(window.wheelsSeenB6, 5) << "wheels are painted after their cells are drawn";
    // The draw is taken off 852: 852 - 116 = 736, the lowest count possible.
    EXPECT_EQ(s.gratingCount, 736);
    EXPECT_EQ(window.windowAtStrip, muWindowFromCount(736)) << "the strip sees the derived window";
    EXPECT_EQ(window.filterHighAtGrid, 1);
    EXPECT_EQ(s.filterHigh, 20000);
    EXPECT_EQ(s.upperX, -4);
    // The draw is an offset on 15, so 5 gives 20.
    EXPECT_EQ(s.upperY, 20);
    EXPECT_EQ(s.lowerX, 4);
    EXPECT_EQ(s.lowerZ, -3);
    // No draw belongs to upperZ; it stays 0.
    EXPECT_EQ(s.upperZ, 0);
}

// Checks the bounds over 400 real seeds instead of a script, so it also holds the random source to
// the ranges it is asked for.
TEST(StartupRanges, EverySeedStaysInsideEveryRange)
{
    // Starting from -1, which no count can equal, makes the first seed count as a change.
    int distinctCounts = 0, lastCount = -1;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        ExperimentState s;
        StepRecorder window(s);
        ClockRandom random(seed);
        setUpExperiment(s, random, window);
        EXPECT_GE(s.glCell, 1);
        EXPECT_LE(s.glCell, 8);
        EXPECT_GE(s.hdmCell, 1);
        EXPECT_LE(s.hdmCell, 23);
        EXPECT_GE(s.gratingCount, 736);
        EXPECT_LE(s.gratingCount, 852);
        // These bounds are the windows of the two extreme counts: 736 gives 13 and 852 gives 268.
        EXPECT_GE(s.muWindowX, 13);
        EXPECT_LE(s.muWindowX, 268);
        for (int cell : {s.b1Cell, s.b2Cell, s.b3Cell, s.b4Cell, s.b6Cell}) {
            EXPECT_GE(cell, 0);
            EXPECT_LE(cell, 8);
        }
        for (int x : {s.upperX, s.lowerX, s.lowerZ}) {
            EXPECT_GE(x, -4);
            EXPECT_LE(x, 4);
        }
        EXPECT_GE(s.upperY, 15);
        EXPECT_LE(s.upperY, 20);
        // Not drawn, so it is the same for every seed.
        EXPECT_EQ(s.lowerY, 161);
        // Counts changes from one seed to the next, not different values: only 117 counts exist
        // between 736 and 852, so the 300 asked for below could not be reached by unique ones.
        distinctCounts += s.gratingCount != lastCount;
        lastCount = s.gratingCount;
    }
    EXPECT_GT(distinctCounts, 300) << "seeds must give different experiments";
}

TEST(StartupState, FreshMainWindowHoldsTheDerivedValues)
{
    // gl, hdm, grating offset, the five wheel cells, upperX, upperY offset, lowerX, lowerZ,
    // then the cassette position.
    struct Row {
        int gratingDraw, count, window, plateShift;
    };
    // The first and last rows are the ends of the draw's range. The middle two are neighbours: 852
    // - 69 = 783 gives window 116 and 852 - 70 = 782 gives 114, which pins the rounding as well as
    // the direction.
    const Row rows[] = {{0, 852, 268, 0}, {69, 783, 116, 4}, {70, 782, 114, 9}, {116, 736, 13, 7}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.count);
        // The script ends with the cassette position. The two draws that follow it in the step
        // dialog have no value here, and their ranges are what is checked.
        testing_support::ScriptedRandom script({3, 7, row.gratingDraw, 0, 1, 2, 3, 4, 0, 0, 0, 0,
                                                row.plateShift});
        ContentFixture f(script);
        const ExperimentState &s = f.window->state();
        EXPECT_EQ(s.gratingCount, row.count);
        EXPECT_EQ(s.muWindowX, row.window);
        EXPECT_EQ(s.plateShift, row.plateShift);
        // The cassette is the main window's last draw; the step dialog, created next, picks
        // its Hartmann and filter items.
        EXPECT_EQ(script.ranges.mid(script.ranges.size() - 3),
                  (QList<QPair<int, int>>{{0, 9}, {0, 22}, {0, 5}}));
        EXPECT_EQ(s.filterIndex, 5);
        EXPECT_EQ(s.filterLow, 0);
        EXPECT_EQ(s.filterHigh, 20000);
        EXPECT_EQ(s.hdLineTable[0], 6569);
        EXPECT_EQ(s.hdLineTable[1], 6546);
        EXPECT_EQ(s.hdLineTable[2], 4862);
        EXPECT_EQ(s.lowerY, 161);
        EXPECT_EQ(s.electrodesLevel, 0);
        EXPECT_EQ(s.currentStep, 1);
        EXPECT_EQ(s.planCount, 0);
        EXPECT_EQ(s.spectrum, -1);
        EXPECT_EQ(s.plateToFile, 0);
        EXPECT_EQ(f.window->picture().hotSpot, 0);
        EXPECT_EQ(f.window->picture().pictureOrigin, (Point16{100, 20}));
        // Bands are numbered from 1 to 20.
        for (int band = 1; band <= 20; ++band)
            EXPECT_EQ(s.plateExposed[band], 0);
        // The electrode panel composes its view in a buffer of the view's size.
        f.window->electrodes().drawElectrodes();
        EXPECT_EQ(f.window->electrodes().electrodeBuffer().width(), 180);
        EXPECT_EQ(f.window->electrodes().electrodeBuffer().height(), 270);
        EXPECT_FALSE(f.window->grating().dragging());
        QAction *noFilter = named<QAction>(f.window->hartmann(), "luse00");
        ASSERT_NE(noFilter, nullptr);
        EXPECT_TRUE(noFilter->isChecked());
    }
}

TEST(StartupState, HartmannCaptionAndBandFollowTheKnobCell)
{
    struct Row {
        int cell;
        const char *name;
        int top, height;
    };
    // Cell 1 has a top of -1, so a band may begin above zero; the derived top must not be clamped.
    const Row rows[] = {{1, "C258", -1, 5}, {18, "A8", 7, 30}, {10, "B3", 10, 5}, {23, "A2", 20, 5}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The two knob cells are the first draws of the start-up, so two values are enough to
        // choose the cell under test.
        testing_support::ScriptedRandom script({8, row.cell});
        ContentFixture f(script);
        ASSERT_EQ(f.window->state().hdmCell, row.cell);
        auto *title = named<platform::Panel>(f.window->hartmann(), "palTitle02");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->caption(), QStringLiteral("当前哈特曼光阑为") + QLatin1String(row.name));
        EXPECT_EQ(f.window->state().hdmBandTop, row.top);
        EXPECT_EQ(f.window->state().hdmBandHeight, row.height);
    }
}

// The pairs fit 2.2 window units for each count above 730, with the fraction cut off: 783 gives 53
// * 2.2 = 116.6, so 116. Back again, 116 / 2.2 = 52.7 gives 52, so 782. A round trip can therefore
// lose one count, and the two functions are not exact inverses.
TEST(Conversions, AngleAndWindowFollowTheTruncatingRules)
{
    const std::pair<int, int> toWindow[] = {{730, 0}, {735, 11}, {783, 116}, {782, 114}, {875, 319}, {736, 13}, {852, 268}};
    for (auto [count, window] : toWindow)
        EXPECT_EQ(muWindowFromCount(count), window) << count;
    // 319 and 320 both give 875, because 145.0 and 145.45 are cut to the same whole number.
    const std::pair<int, int> toCount[] = {{0, 730}, {116, 782}, {319, 875}, {320, 875}, {5, 732}};
    for (auto [window, count] : toCount)
        EXPECT_EQ(countFromMuWindow(window), count) << window;
}
