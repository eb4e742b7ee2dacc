// Measuring a plate by the rules alone: interpolation between iron readings, the Rydberg
// constant of a Balmer line, the mass ratio from an H–D pair, and the analysis of a log of
// readings, on numbers worked out by hand.
#include "support/NamedRows.h"

#include "photographing/rules/Plate.h"
#include "report/rules/ComparatorView.h"
#include "report/rules/Measurement.h"

#include <gtest/gtest.h>

namespace {

using report::IronPoint;
using testing_support::NamedRow;
using testing_support::RowName;
using Kind = lab::MeasuredLine::Kind;

// One row of the table. An empty `lambda` means the interpolation must refuse; the sides are then
// still checked, so "nothingBelow" expects no wavelength but an iron reading above at 83.0.
struct InterpolationCase : NamedRow {
    std::vector<IronPoint> iron;
    double x;
    std::optional<double> lambda;
    std::optional<double> belowX, aboveX; // the iron readings used, by position
};

class Interpolation : public ::testing::TestWithParam<InterpolationCase> {};

TEST_P(Interpolation, TakesTheNearestIronReadingOnEachSide)
{
    const InterpolationCase &c = GetParam();
    const report::Interpolation got = report::interpolate(c.x, c.iron);
    // Asserting, not expecting, ends the test on a mismatch, so an empty optional is never
    // dereferenced below.
    ASSERT_EQ(got.lambda.has_value(), c.lambda.has_value());
    if (c.lambda) {
        EXPECT_NEAR(*got.lambda, *c.lambda, 1e-9);
    }
    ASSERT_EQ(got.below.has_value(), c.belowX.has_value());
    ASSERT_EQ(got.above.has_value(), c.aboveX.has_value());
    if (c.belowX) {
        // Compared exactly, unlike the wavelength: the position must be one of the iron readings
        // themselves, not a computed number.
        EXPECT_EQ(got.below->x, *c.belowX);
    }
    if (c.aboveX) {
        EXPECT_EQ(got.above->x, *c.aboveX);
    }
}

// Iron at 78.3°: 4871 Å at 83.000 mm, 4859 Å at 84.500 mm (8 Å per mm, long waves on the left).
const std::vector<IronPoint> hBetaIron = {{83.000, 4871}, {84.500, 4859}};
// Out of order on purpose. These points all lie on one straight line of 8 Å per mm, so a wrong
// pair would still give the right wavelength: at 82.0 the readings at 60 and 90 also yield 4879.
// Only `belowX` and `aboveX` show that the nearest ones were taken.
const std::vector<IronPoint> wideIron = {{90.0, 4815}, {80.0, 4895}, {84.5, 4859}, {83.0, 4871}, {60.0, 5055}};

// A position exactly on an iron reading takes that reading as its lower side, and the upper side
// is still the next one, 84.5.
INSTANTIATE_TEST_SUITE_P(
    Rules, Interpolation,
    ::testing::Values(
        // 4871 − 12 × 1.125/1.5 = 4862; 4871 − 12 × 1.25/1.5 = 4861.
        InterpolationCase{{"hydrogenBeta"}, hBetaIron, 84.125, 4862.0, 83.0, 84.5},
        InterpolationCase{{"deuteriumBeta"}, hBetaIron, 84.250, 4861.0, 83.0, 84.5},
        // The nearest on each side, whatever the order they were read in.
        InterpolationCase{{"nearestOfMany"}, wideIron, 84.125, 4862.0, 83.0, 84.5},
        // 4895 + (4871 − 4895) × 2/3 = 4879.
        InterpolationCase{{"outerPair"}, wideIron, 82.0, 4879.0, 80.0, 83.0},
        // On an iron reading: its own wavelength.
        InterpolationCase{{"onAnIronReading"}, hBetaIron, 83.0, 4871.0, 83.0, 84.5},
        InterpolationCase{{"nothingBelow"}, hBetaIron, 82.9, std::nullopt, std::nullopt, 83.0},
        InterpolationCase{{"nothingAbove"}, hBetaIron, 84.6, std::nullopt, 84.5, std::nullopt},
        InterpolationCase{{"noIron"}, {}, 84.1, std::nullopt, std::nullopt, std::nullopt}),
    RowName());

// `lambda` is in Å and `n` is the upper level. An `r` of 0 stands for no result: with n = 2 the
// term 1/4 − 1/n² vanishes, and a zero wavelength would likewise put zero in the denominator.
struct RydbergCase : NamedRow {
    double lambda;
    int n;
    double r; // m⁻¹
};
class Rydberg : public ::testing::TestWithParam<RydbergCase> {};

TEST_P(Rydberg, FromTheBalmerFormula)
{
    // The expected values are rounded to whole m⁻¹, hence the tolerance of 1.
    EXPECT_NEAR(report::rydberg(GetParam().lambda, GetParam().n), GetParam().r, 1.0);
}

// 1/(λ · (1/4 − 1/n²)): Hβ 1/(4861.33e-10 × 0.1875) = 10970935 m⁻¹; the air wavelengths of
// all four lines give the same R within 20 m⁻¹.
INSTANTIATE_TEST_SUITE_P(Rules, Rydberg,
                         ::testing::Values(RydbergCase{{"alpha"}, 6562.79, 3, 10970944},
                                           RydbergCase{{"beta"}, 4861.33, 4, 10970935},
                                           RydbergCase{{"gamma"}, 4340.47, 5, 10970943},
                                           RydbergCase{{"delta"}, 4101.74, 6, 10970954},
                                           RydbergCase{{"noBalmerLevel"}, 4861.33, 2, 0},
                                           RydbergCase{{"noWavelength"}, 0, 4, 0}),
                         RowName());

// `k` is the quotient of the deuterium and hydrogen masses. `mass` is empty where the deuterium
// line is not the shorter one: equal wavelengths make ρ − 1 zero, and swapped ones make it
// negative.
struct MassCase : NamedRow {
    double lambdaH, lambdaD, k;
    std::optional<double> mass;
};
class MassRatio : public ::testing::TestWithParam<MassCase> {};

TEST_P(MassRatio, FromTheIsotopeShift)
{
    const MassCase &c = GetParam();
    const std::optional<double> got = report::massRatio(c.lambdaH, c.lambdaD, c.k);
    ASSERT_EQ(got.has_value(), c.mass.has_value());
    if (c.mass) {
        // Tight enough to tell the two quotients apart: 1.99901 and 2.0 move the result by 0.91.
        EXPECT_NEAR(*got, *c.mass, 0.05);
    }
}

// ρ − 1 = 1.33/4860 = 2.73663e-4; 1 − ρ/1.99901 = 0.4996055; their quotient 1825.66.
INSTANTIATE_TEST_SUITE_P(
    Rules, MassRatio,
    ::testing::Values(MassCase{{"natureBetaExact"}, 4861.33, 4860.00, 1.99901, 1825.66},
                      MassCase{{"natureBetaTextbook"}, 4861.33, 4860.00, 2.0, 1826.57},
                      // The program's pairs: 1 Å at Hβ, 23 Å at Hα.
                      MassCase{{"simulatedBeta"}, 4862, 4861, 1.99901, 2428.80},
                      MassCase{{"simulatedAlpha"}, 6569, 6546, 1.99901, 141.73},
                      MassCase{{"deuteriumNotShorter"}, 4861, 4861, 1.99901, std::nullopt},
                      MassCase{{"swapped"}, 4860, 4861.33, 1.99901, std::nullopt}),
    RowName());

TEST(MassRatio, NatureBetaIsWithinOnePercentOfTheProtonElectronRatio)
{
    const double m = *report::massRatio(4861.33, 4860.00, report::exactMassQuotient);
    EXPECT_LT(std::abs(report::relativeDifference(m, 1836.0)), 0.01);
    // The sign is kept, negative when the measured value is below the reference, and the reference
    // is the divisor. Dividing by the measured value instead would give about −0.005745, outside
    // the tolerance.
    EXPECT_NEAR(report::relativeDifference(m, report::acceptedMassRatio), -0.005712, 1e-5);
}

// `value` is a wavelength in Å for iron but the upper level n for hydrogen and deuterium. The
// casts are explicit because brace initialisation does not allow narrowing from int.
lab::PlateReading reading(int plate, double x, Kind kind, int value)
{
    return {std::int16_t(plate), x, {kind, std::int16_t(value)}};
}

TEST(Analysis, InterpolatesOnTheSamePlateAveragesAndRefusesWithoutIronOnASide)
{
    // The iron at 84.500 is logged after the Hβ reading that needs it, so the whole log has to be
    // searched, not just the earlier entries. The reading at 80.000 on plate 2 guards against
    // mixing plates: plate 1's iron at 83.000 would otherwise serve as its upper side.
    const std::vector<lab::PlateReading> log = {
        reading(1, 83.000, Kind::Iron, 4871),
        reading(1, 84.125, Kind::Hydrogen, 4),
        reading(1, 84.500, Kind::Iron, 4859),
        reading(1, 84.250, Kind::Deuterium, 4),
        reading(1, 84.135, Kind::Hydrogen, 4), // a second setting on Hβ: 4861.92
        // Plate 2 has no iron below its Hγ; plate 1's iron is not used for it.
        reading(2, 70.000, Kind::Iron, 4352),
        reading(2, 60.000, Kind::Hydrogen, 5),
        reading(2, 80.000, Kind::Deuterium, 5),
    };
    const report::Analysis a = report::analyse(log, [](int serial) { return QStringLiteral("P%1").arg(serial); });
    // Results come one per log entry and in log order, which the fixed indices below rely on.
    ASSERT_EQ(a.readings.size(), log.size());
    EXPECT_EQ(a.k, report::exactMassQuotient);
    EXPECT_EQ(a.readings[0].plateName, QStringLiteral("P1"));
    EXPECT_EQ(*a.readings[0].lambda, 4871.0);
    EXPECT_NEAR(*a.readings[1].lambda, 4862.0, 1e-9);
    EXPECT_EQ(a.readings[1].note, QStringLiteral("由 Fe 4871 与 Fe 4859 内插"));
    EXPECT_EQ(a.readings[4].note, QStringLiteral("由 Fe 4871 与 Fe 4859 内插"));
    EXPECT_NEAR(*a.readings[3].lambda, 4861.0, 1e-9);
    // 4871 − 12 × 1.135/1.5 = 4861.92.
    EXPECT_NEAR(*a.readings[4].lambda, 4861.92, 1e-9);
    EXPECT_FALSE(a.readings[6].lambda);
    EXPECT_EQ(a.readings[6].note, QStringLiteral("无法内插：读数较小的一侧没有铁谱线读数"));
    EXPECT_FALSE(a.readings[7].lambda);
    EXPECT_EQ(a.readings[7].note, QStringLiteral("无法内插：读数较大的一侧没有铁谱线读数"));

    // Only Hβ has wavelengths; Hγ is listed nowhere.
    ASSERT_EQ(a.balmer.size(), 1u);
    const report::BalmerRow &b = a.balmer[0];
    EXPECT_EQ(b.n, 4);
    EXPECT_EQ(b.readingsH, 2);
    EXPECT_EQ(b.readingsD, 1);
    // The mean of 4862.0 and 4861.92. The shift, R and mass below all follow from this mean, not
    // from the single readings.
    EXPECT_NEAR(*b.lambdaH, 4861.96, 1e-9);
    EXPECT_NEAR(*b.lambdaD, 4861.0, 1e-9);
    EXPECT_NEAR(*b.shift, 0.96, 1e-9);
    // 0.1875 is 1/4 − 1/16, the Balmer term for n = 4.
    EXPECT_NEAR(*b.rH, 1 / (4861.96e-10 * 0.1875), 1e-3);
    EXPECT_NEAR(*b.rD, 1 / (4861.0e-10 * 0.1875), 1e-3);
    EXPECT_NEAR(*b.mass, *report::massRatio(4861.96, 4861.0, 1.99901), 1e-9);
}

TEST(Analysis, OneComponentGivesItsRButNoShiftNorMass)
{
    const std::vector<lab::PlateReading> log = {reading(1, 83.0, Kind::Iron, 4871),
                                                reading(1, 84.5, Kind::Iron, 4859),
                                                reading(1, 84.125, Kind::Hydrogen, 4)};
    // No naming function is passed here; the wavelengths and the Balmer row must come out without
    // one.
    const report::Analysis a = report::analyse(log, {});
    ASSERT_EQ(a.balmer.size(), 1u);
    EXPECT_TRUE(a.balmer[0].rH);
    EXPECT_FALSE(a.balmer[0].lambdaD);
    EXPECT_FALSE(a.balmer[0].rD);
    EXPECT_FALSE(a.balmer[0].shift);
    EXPECT_FALSE(a.balmer[0].mass);
    EXPECT_TRUE(report::analyse({}, {}).empty());
}

TEST(Measurement, NamesAndFormats)
{
    EXPECT_EQ(report::lineName({Kind::Iron, 4871}), QStringLiteral("Fe 4871 Å"));
    EXPECT_EQ(report::lineName({Kind::Hydrogen, 3}), QStringLiteral("Hα"));
    EXPECT_EQ(report::lineName({Kind::Deuterium, 6}), QStringLiteral("Dδ"));
    EXPECT_EQ(report::formatMm(84.1249), QStringLiteral("84.125"));
    // The decimals depend on the size: 0.028 % keeps three, while −32.27 % is cut to one. The
    // minus is the typographic sign, not a hyphen, so a comparison with "-" would fail.
    EXPECT_EQ(report::formatRelative(2.8e-4), QStringLiteral("+0.028 %"));
    EXPECT_EQ(report::formatRelative(-0.3227), QStringLiteral("−32.3 %"));
    EXPECT_TRUE(report::massQuotientNote(report::exactMassQuotient).contains(QStringLiteral("k = MD/MH = 1.99901")));
    EXPECT_TRUE(report::massQuotientNote(2.0).contains(QStringLiteral("k = MD/MH = 2")));
}

// The plate's scale: the 1080 Å window is 135 mm, so a line's reading is (high − λ)/8 mm.
TEST(PlateScale, ReadingsFollowTheLineColumns)
{
    const photographing::PlateWindow w = photographing::plateWindow(783);
    ASSERT_EQ(w, (photographing::PlateWindow{4455, 5535}));
    // For example 4862 Å gives 673/8 = 84.125 mm, the Hβ position used in the interpolation cases
    // above.
    for (int lambda : {4871, 4862, 4861, 4859})
        EXPECT_NEAR(report::columnToMm(photographing::lineColumn(lambda, w)), (5535 - lambda) / 8.0, 1e-9)
            << lambda;
    EXPECT_EQ(photographing::lineX(4862, w), 248);
    // The fractional column matters under magnification: at ×100 the 0.013 dropped by the
    // whole-number `lineX` is more than a pixel.
    EXPECT_NEAR(photographing::lineColumn(4862, w), 248.0130, 1e-4);
    EXPECT_NEAR(report::mmToColumn(report::columnToMm(123.4567)), 123.4567, 1e-9);
}

struct ViewCase : NamedRow {
    double column, cross;
    int magnification, expected;
};
class ViewColumns : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewColumns, MagnifyAroundTheCrossHair)
{
    const ViewCase &c = GetParam();
    // 400 is the view column where the cross hair stands. For "x100Left", (244.704 − 248.013) ×
    // 100 = −330.9, and 400 − 330.9 rounds to 69.
    EXPECT_EQ(report::viewColumn(c.column, c.cross, c.magnification, 400), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ViewColumns,
    ::testing::Values(
        // ×1: the plate picture's column, shifted by a whole number.
        ViewCase{{"x1OnTheHair"}, 248.013, 248.013, 1, 400}, ViewCase{{"x1Fraction"}, 248.381, 248.013, 1, 400},
        ViewCase{{"x1NextColumn"}, 249.12, 248.013, 1, 401},
        // ×100: 4861 Å is 36.8 px from 4862 Å.
        ViewCase{{"x100OnTheHair"}, 248.013, 248.013, 100, 400}, ViewCase{{"x100Deuterium"}, 248.381, 248.013, 100, 437},
        ViewCase{{"x100Left"}, 244.704, 248.013, 100, 69}),
    RowName());

TEST(Magnification, StepsThroughTheTurretAndHoldsAtTheEnds)
{
    EXPECT_EQ(report::nextMagnification(1, -1), 1);
    EXPECT_EQ(report::nextMagnification(1, 1), 2);
    EXPECT_EQ(report::nextMagnification(20, 1), 30);
    EXPECT_EQ(report::nextMagnification(20, -1), 10);
    // 25 is not a stop of the turret; a step from there goes to the neighbouring stop in that
    // direction.
    EXPECT_EQ(report::nextMagnification(25, 1), 30);
    EXPECT_EQ(report::nextMagnification(25, -1), 20);
    EXPECT_EQ(report::nextMagnification(100, 1), 100);
    // At ×1 the stroke would be a fraction of a pixel, so it is held at 1.
    EXPECT_EQ(report::strokeWidth(1), 1);
    EXPECT_EQ(report::strokeWidth(100), 7); // 0.025 mm = 0.0737 plate px
    EXPECT_EQ(report::rowScale(1), 1);
    // Rows are stretched far less than columns: 12 times at ×100.
    EXPECT_EQ(report::rowScale(100), 12);
}

TEST(FieldRows, TheWholePlateWhereItFitsElseTheRowsAroundTheWantedOne)
{
    // 274 rows: the plate's 90 fit up to ×3, and stand in the middle.
    EXPECT_EQ(report::shownRow(10, 3, 274), 45.0);
    // ×12: 274/12 = 22.8 rows; held 11.4 rows from either edge.
    EXPECT_EQ(report::shownRow(40, 100, 274), 40.0);
    // A wanted row too near the edge is moved inwards: 2 becomes 11.4, and 89 below becomes 78.6,
    // so the view never runs past the plate.
    EXPECT_NEAR(report::shownRow(2, 100, 274), 274 / 24.0, 1e-12);
    EXPECT_NEAR(report::shownRow(89, 100, 274), 90 - 274 / 24.0, 1e-12);
    // 137 is the middle of the 274 view rows, where the shown row stands: 137 − 45 = 92 at ×1, and
    // 137 + 5 × 12 = 197 at ×100.
    EXPECT_EQ(report::viewRow(0, 45, 1, 137), 92);
    EXPECT_EQ(report::viewRow(40, 40, 100, 137), 137);
    EXPECT_EQ(report::viewRow(45, 40, 100, 137), 197);
}

} // namespace
