// The electrode rules without widgets: range, levelling, what each wheel moves, and where the
// pieces of the three drawings land.
#include "support/NamedRows.h"
#include "apparatus/rules/Electrodes.h"
#include "platform/Pictures.h"
#include "support/QtPrint.h"

#include <QImage>

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using apparatus::ElectrodeShift;
using lab::ExperimentState;

namespace {

using Named = testing_support::NamedRow;
using testing_support::RowName;

// Coordinates that the cases vary. upperZ comes last and defaults to 0, so a row with five values
// leaves the upper electrode at depth 0; a sixth value sets it, as depthFollowsUpperZ does.
struct Geometry {
    int upperX, upperY, lowerX, lowerY, lowerZ, upperZ = 0;
};

// Fills a fresh state with the six coordinates and leaves its other fields at their defaults. The
// casts narrow each int to 16 bits, so case values have to fit that width.
ExperimentState stateAt(const Geometry &g)
{
    ExperimentState s;
    s.upperX = std::int16_t(g.upperX);
    s.upperY = std::int16_t(g.upperY);
    s.upperZ = std::int16_t(g.upperZ);
    s.lowerX = std::int16_t(g.lowerX);
    s.lowerY = std::int16_t(g.lowerY);
    s.lowerZ = std::int16_t(g.lowerZ);
    return s;
}

// The reference position: both tips at x 0, a gap of 160 - 23 = 137, and the lower electrode 2
// ahead of the upper one in depth. The range and level rows are variations on it.
const Geometry levelled{0, 23, 0, 160, 2};

// ---- range ----

struct RangeCase : Named {
    Geometry at;
    bool allowed;
};

class ElectrodeRange : public ::testing::TestWithParam<RangeCase> {};

// Rows come as a value on a bound and the next one beyond it, with the other coordinates kept
// legal, so a failure points at one bound.
TEST_P(ElectrodeRange, AllowsExactlyTheBoundsOfEachField)
{
    EXPECT_EQ(apparatus::electrodesInRange(stateAt(GetParam().at)), GetParam().allowed);
}

// The gap has its own floor of 135, which also caps upperY: with lowerY at its highest value, 164,
// an upperY of 29 gives 135 and passes, while 30 gives 134 and fails. lowerYAt165 has a gap of
// 142, so only the ceiling of lowerY can reject it.
INSTANTIATE_TEST_SUITE_P(
    Bounds, ElectrodeRange,
    ::testing::Values(RangeCase{{"levelled"}, levelled, true},
                      RangeCase{{"upperXAt20"}, {20, 23, 0, 160, 2}, true},
                      RangeCase{{"upperXAtMinus21"}, {-21, 23, 0, 160, 2}, false},
                      RangeCase{{"lowerXAtMinus20"}, {0, 23, -20, 160, 2}, true},
                      RangeCase{{"lowerXAt21"}, {0, 23, 21, 160, 2}, false},
                      RangeCase{{"upperYAt12"}, {0, 12, 0, 160, 2}, true},
                      RangeCase{{"upperYAt11"}, {0, 11, 0, 160, 2}, false},
                      RangeCase{{"gapOf135"}, {0, 29, 0, 164, 2}, true},
                      RangeCase{{"gapOf134"}, {0, 30, 0, 164, 2}, false},
                      RangeCase{{"lowerYAt165"}, {0, 23, 0, 165, 2}, false},
                      RangeCase{{"lowerZAtMinus10"}, {0, 23, 0, 160, -10}, true},
                      RangeCase{{"lowerZAtMinus11"}, {0, 23, 0, 160, -11}, false},
                      RangeCase{{"lowerZAt15"}, {0, 23, 0, 160, 15}, true},
                      RangeCase{{"lowerZAt16"}, {0, 23, 0, 160, 16}, false}),
    RowName());

// ---- levelling ----

struct LevelCase : Named {
    Geometry at;
    bool level;
};

class ElectrodeLevel : public ::testing::TestWithParam<LevelCase> {};

// Being level is stricter than being in range: one step away from the reference is enough to lose
// it, although the position stays allowed.
TEST_P(ElectrodeLevel, NeedsCentredTipsAtTheRightHeightGapAndDepth)
{
    EXPECT_EQ(apparatus::electrodesLevelled(stateAt(GetParam().at)), GetParam().level);
}

// A correct gap does not suffice: 161 - 24 is still 137, but the pair sits one row too low. Equal
// x values do not suffice either, since both tips at 1 line up with each other beside the axis.
// Depth is a difference, so 3 against an upperZ of 1 passes and 3 against 0 fails.
INSTANTIATE_TEST_SUITE_P(
    Positions, ElectrodeLevel,
    ::testing::Values(LevelCase{{"levelled"}, levelled, true},
                      // the depth is judged against the upper electrode, not as a number
                      LevelCase{{"depthFollowsUpperZ"}, {0, 23, 0, 160, 3, 1}, true},
                      LevelCase{{"lowerZOneTooFar"}, {0, 23, 0, 160, 3}, false},
                      LevelCase{{"gapOneTooWide"}, {0, 22, 0, 160, 2}, false},
                      LevelCase{{"rightGapButOneTooLow"}, {0, 24, 0, 161, 2}, false},
                      LevelCase{{"alignedButOffAxis"}, {1, 23, 1, 160, 2}, false},
                      LevelCase{{"lowerOffAxis"}, {0, 23, -1, 160, 2}, false},
                      LevelCase{{"upperOffAxis"}, {-1, 23, 0, 160, 2}, false}),
    RowName());

// ---- the wheels ----

struct WheelCase : Named {
    int wheel;
    const char *hint;
    // Change of the coordinates for one tick with direction +1; a tick with -1 must apply the
    // exact opposite.
    ElectrodeShift right;
    // Pointer to the state field that holds this wheel's cell, so one test body can check every
    // wheel.
    std::int16_t ExperimentState::*cell;
};

class ElectrodeWheel : public ::testing::TestWithParam<WheelCase> {};

// The start values all differ, so a shift applied to the wrong coordinate shows up as a wrong
// number.
TEST_P(ElectrodeWheel, RightAddsItsShiftLeftTakesItBack)
{
    const WheelCase &c = GetParam();
    const Geometry base{-2, 17, 3, 161, -1};
    ExperimentState s = stateAt(base);
    apparatus::shiftElectrodes(s, c.wheel, +1);
    EXPECT_EQ(s.upperX, base.upperX + c.right.upperX);
    EXPECT_EQ(s.upperY, base.upperY + c.right.upperY);
    EXPECT_EQ(s.lowerX, base.lowerX + c.right.lowerX);
    EXPECT_EQ(s.lowerY, base.lowerY + c.right.lowerY);
    EXPECT_EQ(s.lowerZ, base.lowerZ + c.right.lowerZ);
    EXPECT_EQ(s.upperZ, 0) << "nothing moves the upper electrode along the axis";
    // The first left tick only undoes the right one; the second goes past the start, which proves
    // that left works on its own. For wheel 1, upperY runs 17, 16, 17, 18, and 18 is 17 - (-1).
    apparatus::shiftElectrodes(s, c.wheel, -1);
    apparatus::shiftElectrodes(s, c.wheel, -1);
    EXPECT_EQ(s.upperY, base.upperY - c.right.upperY);
    EXPECT_EQ(s.lowerX, base.lowerX - c.right.lowerX);
    EXPECT_EQ(s.lowerZ, base.lowerZ - c.right.lowerZ);
}

TEST_P(ElectrodeWheel, HasItsHintAndItsOwnCell)
{
    const WheelCase &c = GetParam();
    EXPECT_EQ(apparatus::wheelHint(c.wheel), QString::fromUtf8(c.hint));
    ExperimentState s;
    // Compares addresses, not values: wheelCell has to return a pointer into the state it was
    // given, and two cells holding the same number would otherwise hide a mix-up.
    EXPECT_EQ(apparatus::wheelCell(s, c.wheel), &(s.*c.cell));
}

// Wheel 1 changes only upperY and so changes the gap, while wheel 2 moves both heights together
// and keeps it. The number passed to the rules and the number in the hint differ for wheel 4,
// whose text says 手轮5; code must select wheels by the first, never by the text.
INSTANTIATE_TEST_SUITE_P(
    Wheels, ElectrodeWheel,
    ::testing::Values(
        WheelCase{{"wheel1"}, 1, "手轮1调节电极垂直方向上的距离", {.upperY = -1}, &ExperimentState::b1Cell},
        WheelCase{{"wheel2"}, 2, "手轮2调节电极中心的高度", {.upperY = 1, .lowerY = 1}, &ExperimentState::b2Cell},
        WheelCase{{"wheel3"}, 3, "手轮3使上下电极在水平面转动", {.upperX = 1, .lowerX = 1}, &ExperimentState::b3Cell},
        WheelCase{{"wheel4CalledWheel5"}, 4, "手轮5使下电极在水平面转动", {.lowerX = 1}, &ExperimentState::b4Cell},
        WheelCase{{"wheel6"}, 6, "手轮6使下电极沿光轴方向移动", {.lowerZ = 1}, &ExperimentState::b6Cell}),
    RowName());

// Starting from the levelled position makes the check sensitive, because one tick of a real wheel
// would break it. Callers that pass an unknown number get a null cell pointer, which they must
// test before use, and an empty hint.
TEST(ElectrodeWheelNumbers, FiveIsNoWheel)
{
    ExperimentState s = stateAt(levelled);
    apparatus::shiftElectrodes(s, 5, +1);
    EXPECT_TRUE(apparatus::electrodesLevelled(s));
    EXPECT_EQ(apparatus::wheelCell(s, 5), nullptr);
    EXPECT_TRUE(apparatus::wheelHint(5).isEmpty());
}

// Wheel cells are counted from 0 to 8, unlike the knob cells of the diaphragms, which start at 1.
TEST(ElectrodeWheelCells, WrapAroundBothWays)
{
    EXPECT_EQ(apparatus::nextWheelCell(8), 0);
    EXPECT_EQ(apparatus::previousWheelCell(0), 8);
    EXPECT_EQ(apparatus::nextWheelCell(apparatus::previousWheelCell(4)), 4);
}

// ---- where the pieces land ----

TEST(ElectrodeLayout, LevelledPiecesFrameTheHoleAndMeet)
{
    const ExperimentState s = stateAt(levelled);
    // The pieces as the program draws them, with their real sizes.
    auto size = [](const char *name) {
        // EXPECT is used because a fatal ASSERT cannot return from a lambda that yields a value. A
        // picture that fails to load has size 0 x 0, so the name is printed to explain the
        // failures that follow.
        const QImage picture = platform::layoutPicture(QLatin1String(name));
        EXPECT_FALSE(picture.isNull()) << name;
        return picture.size();
    };
    const auto p = apparatus::projectionLayout(s);
    EXPECT_EQ(p.upperTip, QPoint(53, 49));
    EXPECT_EQ(p.lowerTip, QPoint(53, 78));
    // The tips leave rows 64..77 free around the hole's rows 65..76.
    EXPECT_EQ(p.upperTip.y() + size("imgUp").height(), 64);
    // A tip's y is its first covered row, so the last free row is 78 - 1 = 77. That leaves 14 free
    // rows: one above the hole, its 12 rows, and one below.
    EXPECT_EQ(p.lowerTip.y() - 1, 77);

    const auto f = apparatus::frontLayout(s);
    EXPECT_EQ(f.upperRod.y() + size("imgBJF01").height(), 135) << "upper rod ends above row 135";
    EXPECT_EQ(f.lowerRod.y(), 140) << "lower rod begins at row 140";
    // Equal left edges put the two rods in one vertical line when both x coordinates are 0.
    EXPECT_EQ(f.upperRod.x(), f.lowerRod.x());

    const auto side = apparatus::sideLayout(s);
    // Left edge plus width is the first column after the holder, so both holders end at column 91.
    // The two pictures are measured separately because their left edges need not agree.
    EXPECT_EQ(side.upperHolder.x() + size("imgBJFF01").width(), 92) << "holders meet at x 92";
    EXPECT_EQ(side.lowerHolder.x() + size("imgBJFF21").width(), 92);
}

// Walks every allowed pair of heights, 171 in all: 18 values of lowerY for upperY 12, down to a
// single one for upperY 29. The loop bounds repeat the range rule, so they must change together
// with it.
TEST(ElectrodeLayout, AllowedRangeKeepsTheTipsAndRodsApart)
{
    const int tipHeight = platform::layoutPicture(QStringLiteral("imgUp")).height();
    const int rodLength = platform::layoutPicture(QStringLiteral("imgBJF01")).height();
    // A missing picture would have height 0 and make the separations below look larger than they
    // are, letting the test pass for nothing.
    ASSERT_GT(tipHeight, 0);
    ASSERT_GT(rodLength, 0);
    for (int upperY = 12; upperY <= 164 - 135; ++upperY) {
        for (int lowerY = upperY + 135; lowerY <= 164; ++lowerY) {
            SCOPED_TRACE(::testing::Message() << "upperY " << upperY << " lowerY " << lowerY);
            const ExperimentState s = stateAt({0, upperY, 0, lowerY, 2});
            // Ties the loops to the rule itself: if the allowed range shrinks, this stops the test
            // instead of checking positions that can no longer occur.
            ASSERT_TRUE(apparatus::electrodesInRange(s));
            const auto p = apparatus::projectionLayout(s);
            // The tightest case is a gap of 135, two less than the levelled 137, so the 14 free
            // rows become 12, just the height of the hole. Between the rods the same two rows turn
            // 5 into 3.
            EXPECT_GE(p.lowerTip.y() - (p.upperTip.y() + tipHeight), 12);
            const auto f = apparatus::frontLayout(s);
            EXPECT_GE(f.lowerRod.y() - (f.upperRod.y() + rodLength), 3);
        }
    }
}

// Which pieces a right-button tick moves, and by how much.
struct MoveCase : Named {
    int wheel;
    // Expected displacement of each piece, new position minus old, in pixels of its own drawing.
    QPoint upperTip, lowerTip, upperRod, lowerRod, upperHolder, lowerHolder;
    int upperBand, lowerBand; // vertical moves of the two clamp bands of the stand
};

class ElectrodeWheelMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ElectrodeWheelMoves, OnlyItsOwnPieces)
{
    const MoveCase &c = GetParam();
    // An allowed position that is not level, so the displacements are shown to hold away from the
    // reference too. All three layouts are taken before and after the same single tick, and only
    // differences are compared.
    ExperimentState s = stateAt({1, 18, -2, 161, 0});
    const auto p0 = apparatus::projectionLayout(s);
    const auto f0 = apparatus::frontLayout(s);
    const auto s0 = apparatus::sideLayout(s);
    apparatus::shiftElectrodes(s, c.wheel, +1);
    const auto p1 = apparatus::projectionLayout(s);
    const auto f1 = apparatus::frontLayout(s);
    const auto s1 = apparatus::sideLayout(s);
    EXPECT_EQ(p1.upperTip - p0.upperTip, c.upperTip);
    EXPECT_EQ(p1.lowerTip - p0.lowerTip, c.lowerTip);
    EXPECT_EQ(f1.upperRod - f0.upperRod, c.upperRod);
    EXPECT_EQ(f1.lowerRod - f0.lowerRod, c.lowerRod);
    EXPECT_EQ(s1.upperHolder - s0.upperHolder, c.upperHolder);
    EXPECT_EQ(s1.lowerHolder - s0.lowerHolder, c.lowerHolder);
    // The first band follows the upper electrode and the second the lower one. Only their top
    // edges are compared, since their heights are not part of this rule.
    EXPECT_EQ(f1.bands[0].destination.top - f0.bands[0].destination.top, c.upperBand);
    EXPECT_EQ(f1.bands[1].destination.top - f0.bands[1].destination.top, c.lowerBand);
    EXPECT_EQ(f1.bands[2].destination, f0.bands[2].destination) << "the base stays put";
}

// Rows are counted downwards, so a move up is -1 in y.
const QPoint still{0, 0}, up{0, -1}, down{0, 1}, across{1, 0};

// Turning in the horizontal plane, wheels 3 and 4, shows in the projection and the front view but
// not from the side. Wheel 6 is the reverse: a move along the axis is visible only in the side
// view, where the lower holder goes one column to the right.
INSTANTIATE_TEST_SUITE_P(
    Wheels, ElectrodeWheelMoves,
    ::testing::Values(MoveCase{{"wheel1"}, 1, up, still, up, still, up, still, -1, 0},
                      MoveCase{{"wheel2"}, 2, down, down, down, down, down, down, 1, 1},
                      MoveCase{{"wheel3"}, 3, across, across, across, across, still, still, 0, 0},
                      MoveCase{{"wheel4"}, 4, still, across, still, across, still, still, 0, 0},
                      MoveCase{{"wheel6"}, 6, still, still, still, still, still, across, 0, 0}),
    RowName());

// ---- the drawings ----

QImage solid(int w, int h, QRgb c)
{
    // This format has no transparency and reads back with full alpha, so pixels can be compared
    // directly with qRgb values.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// A sprite that covers only columns 10..15 of its box, in colour c.
apparatus::Sprite narrowSprite(int w, int h, QRgb c)
{
    // The mask is white and the picture black where the background has to stay visible; the loop
    // then makes the mask black and puts the colour in the picture where the sprite covers.
    apparatus::Sprite s{solid(w, h, qRgb(255, 255, 255)), solid(w, h, qRgb(0, 0, 0))};
    for (int y = 0; y < h; ++y)
        for (int x = 10; x < 16; ++x) {
            s.mask.setPixel(x, y, qRgb(0, 0, 0));
            s.picture.setPixel(x, y, c);
        }
    return s;
}

// Every row of the stand tells which source row it is.
QRgb standRow(int y)
{
    // The row number is split over red and green because 290 rows do not fit in one channel: row 7
    // gives red 7, green 40, and row 263 gives red 7, green 41. The fixed blue of 77 occurs in
    // none of the other test colours.
    return qRgb(y & 0xff, 40 + (y >> 8), 77);
}

constexpr QRgb faceColour = qRgb(230, 220, 200);
constexpr QRgb upperRodColour = qRgb(250, 0, 0), lowerRodColour = qRgb(0, 250, 0);
constexpr QRgb housingColour = qRgb(90, 160, 90);
constexpr QRgb upperHolderColour = qRgb(200, 100, 0), lowerHolderColour = qRgb(0, 100, 200);
// Background that the views show where no picture has been painted.
const QRgb blue = qRgb(128, 128, 255);

// Replaces the real pictures with plain ones of known size and colour, so each probed pixel tells
// which piece was drawn there and, for the stand, from which row.
struct Drawing : ::testing::Test {
    Drawing()
    {
        pictures.diaphragm = solid(125, 142, faceColour);
        // black and white tips show a tip that is not drawn opaquely
        pictures.upperTip = solid(10, 15, qRgb(0, 0, 0));
        pictures.lowerTip = solid(10, 15, qRgb(255, 255, 255));
        pictures.stand = QImage(180, 290, QImage::Format_RGB32);
        for (int y = 0; y < 290; ++y)
            for (int x = 0; x < 180; ++x)
                pictures.stand.setPixel(x, y, standRow(y));
        pictures.upperRod = narrowSprite(26, 107, upperRodColour);
        pictures.lowerRod = narrowSprite(26, 107, lowerRodColour);
        pictures.housing = solid(180, 270, housingColour);
        // An all-black mask makes the holders cover their whole box, unlike the rods.
        pictures.upperHolder = {solid(92, 80, qRgb(0, 0, 0)), solid(92, 80, upperHolderColour)};
        // The lower holder is 120 wide and ends at x 92 when level, so it starts at x -28 and its
        // first 28 columns are clipped away.
        pictures.lowerHolder = {solid(120, 80, qRgb(0, 0, 0)), solid(120, 80, lowerHolderColour)};
    }
    // Hands out the buffer's own image, not a picture per call. A later call paints over the same
    // buffer, so probe one result before asking for the next.
    const QImage &view(const ExperimentState &s)
    {
        platform::Canvas c = buffer.canvas();
        apparatus::composeElectrodeView(c, pictures, s);
        return buffer.image();
    }
    apparatus::ElectrodePictures pictures;
    platform::Bitmap buffer{180, 270};
};

TEST_F(Drawing, ProjectionPutsBothTipsOpaquelyAroundTheHole)
{
    const QImage p = apparatus::composeProjection(pictures, stateAt(levelled));
    ASSERT_EQ(p.size(), QSize(125, 142));
    // Probes sit on the tips' corners and just outside them. A tip is 10 x 15, so the upper one
    // covers columns 53..62 and rows 49..63, the lower one rows 78..92. Combining by AND would
    // lose the white tip, and by OR the black one.
    const struct {
        int x, y;
        QRgb colour;
    } probes[] = {{53, 49, qRgb(0, 0, 0)},      {62, 63, qRgb(0, 0, 0)},
                  {52, 49, faceColour},         {63, 63, faceColour},
                  {53, 64, faceColour},         {53, 77, faceColour},
                  {53, 78, qRgb(255, 255, 255)}, {62, 92, qRgb(255, 255, 255)},
                  {53, 93, faceColour},         {0, 0, faceColour}};
    for (const auto &probe : probes) {
        SCOPED_TRACE(::testing::Message() << "(" << probe.x << ", " << probe.y << ")");
        EXPECT_EQ(p.pixel(probe.x, probe.y), probe.colour);
    }
}

TEST_F(Drawing, FrontViewStretchesTheStandBandsUnderTheElectrodes)
{
    ExperimentState s = stateAt(levelled);
    const QImage &v = view(s);
    EXPECT_EQ(v.pixel(0, 12), blue) << "above the column";
    EXPECT_EQ(v.pixel(0, 13), standRow(0)) << "upper band starts at upperY - 10";
    EXPECT_EQ(v.pixel(0, 175), standRow(165)) << "lower clamp starts at lowerY + 15";
    // The bands overlap, so order matters: the lower clamp fills rows 175..234, and the base
    // painted after it takes over from row 220.
    EXPECT_EQ(v.pixel(0, 220), standRow(220)) << "the base is drawn last";
    // nearest-pixel stretching: destination row i of a band shows source row (i + 1/2) * src / dst
    EXPECT_EQ(v.pixel(0, 174), standRow(152)) << "165 rows stretched to 175";
    EXPECT_EQ(v.pixel(0, 219), standRow(165 + 40)) << "55 rows stretched to 60";
    EXPECT_EQ(v.pixel(0, 269), standRow(220 + 43)) << "70 rows stretched to 80, clipped";
    EXPECT_EQ(v.pixel(179, 269), v.pixel(0, 269));

    // With upperY 15 and lowerY 155 the bands start at 5 and 170, while the base stays at row 220.
    s.upperY = 15;
    s.lowerY = 155;
    const QImage &moved = view(s);
    EXPECT_EQ(moved.pixel(0, 4), blue);
    EXPECT_EQ(moved.pixel(0, 5), standRow(0));
    EXPECT_EQ(moved.pixel(0, 170), standRow(165));
    EXPECT_EQ(moved.pixel(0, 220), standRow(220));
}

TEST_F(Drawing, FrontViewRodsAreMaskedAndLeaveTheirGap)
{
    const QImage &v = view(stateAt(levelled));
    // the rods cover columns 83..88 of the view
    EXPECT_EQ(v.pixel(83, 28), upperRodColour);
    // The rod is 107 rows long and starts at 28, so 134 is its last row. Rows 135..139 stay free
    // before the lower rod begins.
    EXPECT_EQ(v.pixel(83, 134), upperRodColour);
    EXPECT_NE(v.pixel(83, 135), upperRodColour);
    EXPECT_NE(v.pixel(83, 139), lowerRodColour);
    EXPECT_EQ(v.pixel(83, 140), lowerRodColour);
    EXPECT_EQ(v.pixel(88, 246), lowerRodColour);
    EXPECT_EQ(v.pixel(89, 140), v.pixel(0, 140)) << "outside the mask the stand shows through";
    // Column 75 lies inside the rod's 26-column box, which starts at 73, but outside its covered
    // part. Column 0 serves as reference because each row of the test stand has a single colour.
    EXPECT_EQ(v.pixel(75, 60), v.pixel(0, 60));
}

TEST_F(Drawing, SideViewHoldersMeetAtX92)
{
    ExperimentState s = stateAt(levelled);
    // The value -1 selects the side view; the front view tests leave this field at its default.
    s.electrodeView = -1;
    const QImage &v = view(s);
    EXPECT_EQ(v.pixel(91, 48), upperHolderColour);
    EXPECT_EQ(v.pixel(92, 48), housingColour);
    EXPECT_EQ(v.pixel(0, 47), housingColour);
    // Holders are 80 rows high, so the lower one fills rows 135..214 and row 215 shows the housing
    // again.
    EXPECT_EQ(v.pixel(91, 135), lowerHolderColour);
    EXPECT_EQ(v.pixel(0, 214), lowerHolderColour);
    EXPECT_EQ(v.pixel(92, 135), housingColour);
    EXPECT_EQ(v.pixel(0, 215), housingColour);
}

TEST_F(Drawing, SideViewWithoutHousingPictureIsBlueOnTheLeft)
{
    pictures.housing = QImage();
    pictures.upperHolder = {};
    pictures.lowerHolder = {};
    ExperimentState s = stateAt(levelled);
    s.electrodeView = -1;
    // Painting the buffer white first makes untouched pixels recognisable. The blue fallback
    // covers only columns 0..89, half of the view, and the rest keeps what the buffer held before.
    buffer.canvas().fillRect({0, 0, 180, 270}); // white
    const QImage &v = view(s);
    EXPECT_EQ(v.pixel(89, 269), blue);
    EXPECT_EQ(v.pixel(90, 0), qRgb(255, 255, 255));
}

} // namespace
