// The checks at Start as plain rules: their order, the list look-ups, the angle to the tenth,
// and the plate bands an exposure takes.
#include "CameraSupport.h"

#include "photographing/rules/Checks.h"

#include "apparatus/rules/Diaphragms.h"
#include "photographing/rules/Plate.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <gtest/gtest.h>

using namespace photographing;
using lab::ExperimentState;
using phototest::Case;
using phototest::CaseName;
using phototest::Step;
using phototest::hartmannPosition;
using phototest::writePlan;

namespace {

constexpr int iron = 1;

// The apparatus as plan step 1 (铁谱, B3, BB6, 80, 60 s) wants it.
ExperimentState agreeing()
{
    ExperimentState s;
    writePlan(s, {{"铁谱", "B3", "BB6(4000至10000)", "80", "60"}});
    s.electrodesLevel = 1;
    s.glCell = 8;
    s.hdmCell = std::uint8_t(hartmannPosition("B3"));
    s.gratingCount = 800;
    s.filterIndex = 2;
    return s;
}

TEST(ExposureCheck, PassesWhenEverythingAgrees)
{
    const ExperimentState s = agreeing();
    EXPECT_EQ(planCheck(s), Refusal::None);
    EXPECT_EQ(exposureCheck(s, iron), Refusal::None);
}

// Each row breaks the agreeing set-up in its own way; rows with two faults show which wins.
struct OrderCase : Case {
    std::function<void(ExperimentState &, int &spectrum)> breakIt;
    Refusal expected;
};

class ExposureCheckOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ExposureCheckOrder, FirstFailingCheckWins)
{
    ExperimentState s = agreeing();
    int spectrum = iron;
    GetParam().breakIt(s, spectrum);
    Refusal got = planCheck(s);
    if (got == Refusal::None)
        got = exposureCheck(s, spectrum);
    EXPECT_EQ(int(got), int(GetParam().expected));
}

void planColumn(ExperimentState &s, int column, const char *text)
{
    s.plan[1][std::size_t(column)] = QString::fromUtf8(text);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, ExposureCheckOrder,
    ::testing::Values(
        OrderCase{{"noPlan"}, [](ExperimentState &s, int &) { s.planCount = 0; }, Refusal::PlanFirst},
        OrderCase{{"planPhotographed"}, [](ExperimentState &s, int &) { s.currentStep = 2; }, Refusal::PlanDone},
        OrderCase{{"electrodesNotLevel"}, [](ExperimentState &s, int &) { s.electrodesLevel = 0; },
                  Refusal::ElectrodesNotLevel},
        OrderCase{{"stepDiaphragm7"}, [](ExperimentState &s, int &) { s.glCell = 7; }, Refusal::WrongStepDiaphragm},
        OrderCase{{"hartmannB4"}, [](ExperimentState &s, int &) { s.hdmCell = std::uint8_t(hartmannPosition("B4")); },
                  Refusal::HartmannNotPlanned},
        OrderCase{{"hartmannNotAName"}, [](ExperimentState &s, int &) { planColumn(s, lab::colHartmann, "B33"); },
                  Refusal::HartmannNotPlanned},
        OrderCase{{"noSpectrumChosen"}, [](ExperimentState &, int &sp) { sp = -1; }, Refusal::NoSpectrum},
        OrderCase{{"otherSpectrum"}, [](ExperimentState &, int &sp) { sp = 0; }, Refusal::SpectrumNotPlanned},
        OrderCase{{"counter80_1"}, [](ExperimentState &s, int &) { s.gratingCount = 801; }, Refusal::AngleNotPlanned},
        OrderCase{{"angleNotANumber"}, [](ExperimentState &s, int &) { planColumn(s, lab::colAngle, "八十"); },
                  Refusal::AngleNotPlanned},
        OrderCase{{"noFilterFitted"}, [](ExperimentState &s, int &) { s.filterIndex = 5; }, Refusal::FilterNotPlanned},
        // Pairs: the earlier check reports.
        OrderCase{{"notLevelAndStepDiaphragm7"},
                  [](ExperimentState &s, int &) {
                      s.electrodesLevel = 0;
                      s.glCell = 7;
                  },
                  Refusal::ElectrodesNotLevel},
        OrderCase{{"noSpectrumAndPlanSpectrumMissing"},
                  [](ExperimentState &s, int &sp) {
                      sp = -1;
                      planColumn(s, lab::colSpectrum, "");
                  },
                  Refusal::NoSpectrum},
        OrderCase{{"finishedPlanBeforeApparatus"},
                  [](ExperimentState &s, int &) {
                      s.currentStep = 2;
                      s.electrodesLevel = 0;
                  },
                  Refusal::PlanDone},
        OrderCase{{"angleBeforeFilter"},
                  [](ExperimentState &s, int &) {
                      s.gratingCount = 799;
                      s.filterIndex = 0;
                  },
                  Refusal::AngleNotPlanned}),
    CaseName());

// Three steps all photographed: finished, until a fourth step is added.
TEST(ExposureCheck, FinishedPlanOpensAgainWhenAStepIsAdded)
{
    ExperimentState s = agreeing();
    writePlan(s, {{"铁谱", "B3", "BB6(4000至10000)", "80", "60"},
                  {"铁谱", "B3", "BB6(4000至10000)", "80", "60"},
                  {"铁谱", "B3", "BB6(4000至10000)", "80", "60"}});
    s.currentStep = 4;
    EXPECT_EQ(planCheck(s), Refusal::PlanDone);
    writePlan(s, {{"铁谱", "B3", "BB6(4000至10000)", "80", "60"},
                  {"铁谱", "B3", "BB6(4000至10000)", "80", "60"},
                  {"铁谱", "B3", "BB6(4000至10000)", "80", "60"},
                  {"铁谱", "B3", "BB6(4000至10000)", "80", "60"}});
    EXPECT_EQ(planCheck(s), Refusal::None);
    EXPECT_EQ(exposureCheck(s, iron), Refusal::None) << "row 4 is checked";
}

// The levelled electrodes move the refusal on to the step diaphragm.
TEST(ExposureCheck, LevellingTheElectrodesMovesOnToTheStepDiaphragm)
{
    ExperimentState s = agreeing();
    s.electrodesLevel = 0;
    s.glCell = 7;
    EXPECT_EQ(exposureCheck(s, iron), Refusal::ElectrodesNotLevel);
    s.electrodesLevel = 1;
    EXPECT_EQ(exposureCheck(s, iron), Refusal::WrongStepDiaphragm);
}

// A step past what the plan can hold reads as an empty row instead of beyond the plan.
TEST(ExposureCheck, AStepBeyondThePlanMatchesNothing)
{
    ExperimentState s = agreeing();
    for (int step : {0, 10, 200, -3}) {
        s.currentStep = std::int16_t(step);
        EXPECT_EQ(exposureCheck(s, iron), Refusal::HartmannNotPlanned) << step;
    }
}

// ---- list positions ----

TEST(ListPosition, FirstMatchLatinLettersWithoutCase)
{
    const QStringList items = {"C258", "b3", "B3", "铁谱", "A10"};
    EXPECT_EQ(listPosition(items, "B3"), 1) << "the first equal item";
    EXPECT_EQ(listPosition(items, "c258"), 0);
    EXPECT_EQ(listPosition(items, "a10"), 4);
    EXPECT_EQ(listPosition(items, "铁谱"), 3);
    EXPECT_EQ(listPosition(items, "B3 "), -1) << "no trimming";
    EXPECT_EQ(listPosition(items, ""), -1);
    EXPECT_EQ(listPosition(items, "X"), -1);
}

// ---- the angle, to the tenth ----

struct AngleCase : Case {
    const char *text;
    std::optional<int> tenths;
};

class PlanAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PlanAngle, TruncatesToTheTenth)
{
    EXPECT_EQ(planAngleTenths(QString::fromUtf8(GetParam().text)), GetParam().tenths);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlanAngle,
    ::testing::Values(AngleCase{{"whole80"}, "80", 800}, AngleCase{{"oneDecimal78_3"}, "78.3", 783},
                      AngleCase{{"truncated78_35"}, "78.35", 783}, AngleCase{{"truncated78_39"}, "78.39", 783},
                      AngleCase{{"upperLimit87_5"}, "87.5", 875}, AngleCase{{"lowerLimit73_5"}, "73.5", 735},
                      AngleCase{{"every73_1"}, "73.1", 731}, AngleCase{{"every86_7"}, "86.7", 867},
                      AngleCase{{"exponent"}, "7.83E1", 783}, AngleCase{{"pointLast"}, "80.", 800},
                      AngleCase{{"spaces"}, " 80.1 ", 801}, AngleCase{{"negativeTowardZero"}, "-0.05", 0},
                      AngleCase{{"empty"}, "", std::nullopt}, AngleCase{{"letters"}, "80度", std::nullopt},
                      AngleCase{{"commaIsNoPoint"}, "87,5", std::nullopt},
                      AngleCase{{"hugeIsNoAngle"}, "1e300", std::nullopt}),
    CaseName());

// Every angle the plan allows, written with one decimal, gives exactly its tenths.
TEST(PlanAngle, EveryAllowedOneDecimalTextIsExact)
{
    for (int tenths = 735; tenths <= 875; ++tenths) {
        const QString text = QString::number(tenths / 10) + '.' + QString::number(tenths % 10);
        EXPECT_EQ(planAngleTenths(text), tenths) << text.toStdString();
    }
}

TEST(PlannedSeconds, OnlyPositiveIntegers)
{
    EXPECT_EQ(plannedSeconds("60"), 60);
    EXPECT_EQ(plannedSeconds("900"), 900);
    EXPECT_EQ(plannedSeconds("0"), std::nullopt);
    EXPECT_EQ(plannedSeconds("-5"), std::nullopt);
    EXPECT_EQ(plannedSeconds("12.5"), std::nullopt);
    EXPECT_EQ(plannedSeconds(""), std::nullopt);
}

// ---- plate bands ----

// One exposure attempt: the diaphragm, the cassette, whether check 10 lets it through.
struct Attempt {
    const char *hartmann;
    int plateShift;
    bool allowed;
};

struct BandCase : Case {
    std::vector<Attempt> attempts;
};

class PlateBands : public ::testing::TestWithParam<BandCase> {};

// Each allowed attempt is exposed, so it marks its bands for the following ones.
TEST_P(PlateBands, EarlierExposuresRefuseTheirBands)
{
    ExperimentState s;
    int n = 0;
    for (const Attempt &a : GetParam().attempts) {
        s.hdmCell = std::uint8_t(hartmannPosition(a.hartmann));
        s.plateShift = std::int16_t(a.plateShift);
        const bool free = bandsFree(s);
        EXPECT_EQ(free, a.allowed) << "attempt " << n << ": " << a.hartmann << " at " << a.plateShift;
        if (free)
            markBands(s);
        ++n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PlateBands,
    ::testing::Values(
        // A higher cassette place moves a hole's strokes up the plate: hole k at place p lands
        // in band k - p + 11.
        BandCase{{"B3at0ThenB5at2SameRows"}, {{"B3", 0, true}, {"B5", 2, false}}},
        BandCase{{"B2at0ThenB1at1"}, {{"B2", 0, true}, {"B1", 1, true}}},
        BandCase{{"B3at0ThenB3at1"}, {{"B3", 0, true}, {"B3", 1, true}}},
        BandCase{{"A10at5ThenB1B2C1"}, {{"A10", 5, true}, {"B1", 5, true}, {"B2", 5, false}, {"C1", 4, false}}},
        BandCase{{"C258at3ThenC3C4"}, {{"C258", 3, true}, {"C3", 3, true}, {"C4", 2, false}}},
        BandCase{{"A10at3ThenB2B1"}, {{"A10", 3, true}, {"B2", 3, false}, {"B1", 3, true}}},
        BandCase{{"band1NeverRefused"}, {{"C1", 11, true}, {"B1", 11, true}, {"C1", 11, true}, {"B1", 11, true}}},
        BandCase{{"band20NeverRefused"}, {{"C9", 0, true}, {"B9", 0, true}, {"C9", 0, true}}},
        BandCase{{"sameBandElsewhere"}, {{"B3", 4, true}, {"C4", 5, false}, {"A2", 6, false}, {"B3", 5, true}}}),
    CaseName());

TEST(PlateBands, MarkingTakesExactlyTheHolesOfTheDiaphragm)
{
    struct Row {
        const char *hartmann;
        int plateShift;
        std::vector<int> bands;
    };
    const Row rows[] = {{"A10", 5, {8, 9, 10, 11, 12, 13, 14}},
                        {"C258", 3, {10, 13, 16}},
                        {"A2", 0, {16}},
                        {"B9", 0, {20}},
                        {"B1", 11, {1}}};
    for (const Row &r : rows) {
        ExperimentState s;
        s.hdmCell = std::uint8_t(hartmannPosition(r.hartmann));
        s.plateShift = std::int16_t(r.plateShift);
        markBands(s);
        std::vector<int> marked;
        for (int band = 1; band <= lab::plateBands; ++band)
            if (s.plateExposed[band])
                marked.push_back(band);
        EXPECT_EQ(marked, r.bands) << r.hartmann;
    }
}

// The rows of the plate that one exposure's strokes cover, for a diaphragm at a cassette place.
QList<int> drawnRows(int position, int place)
{
    ExperimentState s;
    s.hdmCell = std::uint8_t(position);
    const apparatus::HartmannBand band = apparatus::hartmannBand(position, lab::plateHeight / 18);
    s.hdmBandTop = band.top;
    s.hdmBandHeight = band.height;
    s.plateShift = std::int16_t(place);
    const PlateWindow window = plateWindow(800);
    s.plateLambdaLow = window.low;
    s.plateLambdaHigh = window.high;
    platform::Bitmap plate(lab::plateWidth, lab::plateHeight);
    platform::Canvas c = plate.canvas();
    c.setPenColor(platform::clBlack);
    c.setBrushColor(platform::clBlack);
    c.rectangle(0, 0, lab::plateWidth, lab::plateHeight);
    const std::int16_t line[1] = {4862};
    drawLines(c, s, line, 1.0);
    return phototest::markedRows(plate.image(), lineX(4862, window));
}

// Over every pair of settings: after one exposure, a second is refused exactly when its strokes
// would meet rows the first one drew (off the plate nothing is drawn or kept). A8, A5 and A3 open
// their light band half a hole down, so they light part of their first and last hole; against
// them the refusal goes by the plate's 5-row bands: a band with strokes in it is taken.
TEST(PlateBands, RefusedExactlyWhenTheDrawnRowsOverlap)
{
    std::vector<std::pair<int, int>> settings;
    std::map<std::pair<int, int>, QList<int>> rows;
    for (int position = 1; position <= apparatus::hartmannCount; ++position)
        for (int place = 0; place <= 11; ++place) {
            settings.push_back({position, place});
            rows[{position, place}] = drawnRows(position, place);
        }
    const auto halfHoles = [](int position) {
        const QString name = apparatus::hdmNames()[position - 1];
        return name == QLatin1String("A8") || name == QLatin1String("A5") || name == QLatin1String("A3");
    };
    const auto bandOf = [](int row) { return row / bandRowHeight + 2; };
    int refused = 0, pairs = 0, exact = 0;
    for (const auto &first : settings)
        for (const auto &second : settings) {
            ExperimentState s;
            s.hdmCell = std::uint8_t(first.first);
            s.plateShift = std::int16_t(first.second);
            ASSERT_TRUE(bandsFree(s));
            markBands(s);
            s.hdmCell = std::uint8_t(second.first);
            s.plateShift = std::int16_t(second.second);
            const QList<int> &a = rows[first], &b = rows[second];
            const bool rowsMeet = std::any_of(b.begin(), b.end(), [&](int r) { return a.contains(r); });
            const bool bandsMeet = std::any_of(b.begin(), b.end(), [&](int r) {
                return std::any_of(a.begin(), a.end(), [&](int q) { return bandOf(q) == bandOf(r); });
            });
            const bool half = halfHoles(first.first) || halfHoles(second.first);
            const bool expected = half ? bandsMeet : rowsMeet;
            ASSERT_EQ(!bandsFree(s), expected)
                << apparatus::hdmNames()[first.first - 1].toStdString() << " at " << first.second
                << ", then " << apparatus::hdmNames()[second.first - 1].toStdString() << " at "
                << second.second;
            refused += expected ? 1 : 0;
            exact += half ? 0 : 1;
            ++pairs;
        }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, pairs);
    EXPECT_GT(exact, pairs / 2) << "most pairs are judged to the row";
}

// Each band of the plate is the five rows where its hole's strokes are drawn.
TEST(PlateBands, BandRowsAreWhereTheHoleIsDrawn)
{
    for (int place = 0; place <= 11; ++place)
        for (int hole : {1, 5, 9}) {
            const int band = plateBand(hole, place);
            ASSERT_GE(band, 1);
            ASSERT_LE(band, lab::plateBands);
            const int position = hartmannPosition(("B" + std::to_string(hole)).c_str());
            QList<int> expected;
            for (int r = bandTopRow(band); r < bandTopRow(band) + bandRowHeight; ++r)
                if (r >= 0 && r < lab::plateHeight)
                    expected << r;
            EXPECT_EQ(drawnRows(position, place), expected) << "hole " << hole << " at " << place;
            EXPECT_EQ(expected.isEmpty(), band == 1 || band == lab::plateBands);
        }
}

// A cassette or diaphragm out of its range never reaches past the twenty bands.
TEST(PlateBands, OutOfRangeSettingsStayOnThePlate)
{
    ExperimentState s;
    for (int shift : {-9, -1, 12, 30, 32767})
        for (int cell : {0, 1, 17, 24, 255}) {
            s.plateShift = std::int16_t(shift);
            s.hdmCell = std::uint8_t(cell);
            EXPECT_NO_THROW({
                bandsFree(s);
                markBands(s);
            });
        }
}

} // namespace
