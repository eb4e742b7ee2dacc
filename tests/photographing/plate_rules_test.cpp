// The plate as plain drawing rules: the window the grating puts on it, where each line falls and
// in which colour, the bands the strokes take, and the record the plates are filed into.
#include "CameraSupport.h"

#include "apparatus/rules/Diaphragms.h"
#include "photographing/rules/Plate.h"

#include <gtest/gtest.h>
#include <map>

using namespace photographing;
using lab::ExperimentState;
using phototest::Case;
using phototest::CaseName;
using phototest::hartmannPosition;
using phototest::markedColumns;
using phototest::markedRows;
using platform::Color;
using platform::rgb;

namespace {

// The tables as the start-up leaves them.
ExperimentState lines()
{
    // Only the first two hydrogen entries are set by hand. The other wavelengths the tests expect,
    // such as 4862 and 4861 Å and the whole iron table, come from the state's own defaults.
    ExperimentState s;
    s.hdLineTable[0] = 6569;
    s.hdLineTable[1] = 6546;
    return s;
}

// ---- where the lines fall ----

struct AngleCase : Case {
    // In tenths of a degree: 783 stands for 78.3°.
    int counter;
    PlateWindow window;
    std::map<int, int> hydrogen, iron; // wavelength -> x, for the lines on the plate
};

// The plain TEST below uses the same suite name. The two do not clash, because googletest
// registers the parameterised tests under the prefix Angles/PlateAngle.
class PlateAngle : public ::testing::TestWithParam<AngleCase> {};

// Every line of both tables: on the plate exactly where the row says, all others off it.
TEST_P(PlateAngle, LinesLandAtTheirColumnsOrFallOff)
{
    const AngleCase &c = GetParam();
    const PlateWindow window = plateWindow(c.counter);
    EXPECT_EQ(window, c.window);
    const ExperimentState s = lines();
    // Generic, so that one check serves both tables. It walks the table and not the row, so a line
    // that lands on the plate without being listed in the row fails as well.
    const auto check = [&](const auto &table, const std::map<int, int> &onPlate) {
        for (int w : table) {
            const int x = lineX(w, window);
            if (onPlate.count(w))
                EXPECT_EQ(x, onPlate.at(w)) << w;
            else
                EXPECT_TRUE(x < 0 || x >= lab::plateWidth) << w << " lands at " << x;
        }
    };
    check(s.hdLineTable, c.hydrogen);
    check(s.feLineTable, c.iron);
}

// The expected columns follow (high - wavelength) * 398 / (high - low), cut to a whole number, so
// longer waves lie further left. At 80.0° 4862 Å gives 988 * 398 / 1080 = 364.09 and 4861 Å gives
// 364.46, which is why both share column 364.
INSTANTIATE_TEST_SUITE_P(
    Angles, PlateAngle,
    ::testing::Values(AngleCase{{"at80_0"}, 800, {4770, 5850}, {{4862, 364}, {4861, 364}},
                                {{4892, 353}, {4877, 358}, {4871, 360}, {4859, 365}}},
                      AngleCase{{"at85_0"}, 850, {5695, 6775}, {{6569, 75}, {6546, 84}}, {{6559, 79}, {6546, 84}}},
                      AngleCase{{"at78_3"}, 783, {4455, 5535}, {{4862, 248}, {4861, 248}},
                                {{4892, 236}, {4877, 242}, {4871, 244}, {4859, 249}}}),
    CaseName());

// At the edges of the window of 78.3°: truncation toward zero keeps 1 and 2 Å beyond the long
// end at column 0, and the short end itself lands one past the last column.
TEST(PlateAngle, EdgesOfTheWindowTruncateTowardZero)
{
    // The window is 4455..5535. At 398 columns for 1080 Å, 5537 Å gives -0.74 and is cut to 0,
    // while 5538 Å gives -1.11 and is cut to -1, the first value off the plate. Rounding down
    // instead would put 5536 Å at -1 already.
    const PlateWindow window = plateWindow(783);
    EXPECT_EQ(lineX(5535, window), 0);
    EXPECT_EQ(lineX(5536, window), 0);
    EXPECT_EQ(lineX(5537, window), 0);
    EXPECT_EQ(lineX(5538, window), -1);
    EXPECT_EQ(lineX(4456, window), 397);
    EXPECT_EQ(lineX(4455, window), 398);
    EXPECT_EQ(lineX(4995, window), 199) << "the middle of the window";
}

// ---- colours ----

struct ColourCase : Case {
    int wavelength;
    double ratio;
    Color colour;
};

class LineColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(LineColour, CosineBellsTruncated)
{
    EXPECT_EQ(lineColor(GetParam().wavelength, GetParam().ratio), GetParam().colour);
}

// The half-ratio row tells truncation from rounding: half of 253 and 139 is 126.5 and 69.5,
// expected as 126 and 69.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineColour,
    ::testing::Values(ColourCase{{"h6569Full"}, 6569, 1.0, rgb(253, 139, 0)},
                      ColourCase{{"h6569Half"}, 6569, 0.5, rgb(126, 69, 0)},
                      ColourCase{{"h4341Full"}, 4341, 1.0, rgb(0, 136, 248)},
                      ColourCase{{"blackAtStart"}, 4861, 0.0, rgb(0, 0, 0)}),
    CaseName());

// ---- strokes on the plate ----

struct Plate {
    Plate() : s(lines()), picture(lab::plateWidth, lab::plateHeight)
    {
        // Drawing never clears the picture, so the black ground is laid once here. The pen is
        // black too, so that the outline of the rectangle matches its inside.
        platform::Canvas c = picture.canvas();
        c.setPenColor(platform::clBlack);
        c.setBrushColor(platform::clBlack);
        c.rectangle(0, 0, lab::plateWidth, lab::plateHeight);
    }
    // Sets the state that drawLines reads, going through the same rule functions as the rest of
    // the program. The picture is left alone, so a second call changes the settings for later
    // strokes and keeps those already drawn.
    void set(const char *hartmann, int plateShift, int counter, int filter = apparatus::noFilter)
    {
        const int position = hartmannPosition(hartmann);
        s.hdmCell = std::uint8_t(position);
        const apparatus::HartmannBand band = apparatus::hartmannBand(position, 5);
        s.hdmBandTop = band.top;
        s.hdmBandHeight = band.height;
        s.plateShift = std::int16_t(plateShift);
        const PlateWindow window = plateWindow(counter);
        s.plateLambdaLow = window.low;
        s.plateLambdaHigh = window.high;
        const apparatus::FilterBand f = apparatus::filterBand(filter);
        s.filterLow = f.low;
        s.filterHigh = f.high;
    }
    void draw(std::span<const std::int16_t> table, double ratio = 1.0)
    {
        platform::Canvas c = picture.canvas();
        drawLines(c, s, table, ratio);
    }
    const QImage &image() const { return picture.image(); }
    ExperimentState s;
    platform::Bitmap picture;
};

// Both ends are included, so rows(45, 49) is five rows, the height of one hole.
QList<int> rows(int from, int to)
{
    QList<int> out;
    for (int y = from; y <= to; ++y)
        out << y;
    return out;
}

// The strokes at 80.0° through B3 (band top 10) at cassette 3: rows 45..49, the two H lines at
// column 364 (4861 drawn last), nothing anywhere else.
TEST(DrawLines, StrokesTakeTheBandAtTheirColumns)
{
    Plate p;
    p.set("B3", 3, 800);
    p.draw(p.s.hdLineTable);
    EXPECT_EQ(markedColumns(p.image()), QList<int>{364});
    EXPECT_EQ(markedRows(p.image(), 364), rows(45, 49));
    EXPECT_EQ(platform::pixelColor(p.image(), 364, 45), lineColor(4861, 1.0));

    // No iron line falls on column 364, so the hydrogen stroke there must survive this second
    // drawing at its full brightness.
    p.draw(p.s.feLineTable, 0.5);
    EXPECT_EQ(markedColumns(p.image()), (QList<int>{353, 358, 360, 364, 365}));
    EXPECT_EQ(platform::pixelColor(p.image(), 353, 49), lineColor(4892, 0.5));
    EXPECT_EQ(platform::pixelColor(p.image(), 364, 47), lineColor(4861, 1.0)) << "no iron line there";
}

TEST(DrawLines, WideDiaphragmsAndTheClipAtTheEdges)
{
    struct Row {
        const char *name;
        const char *hartmann;
        int plateShift;
        QList<int> rows;
    };
    // Each cassette place moves the strokes up five rows, and the top of hole 1 lies at row 50 - 5
    // * plateShift. Hole 9 starts 40 rows lower, so at place 0 it begins at row 90, just past the
    // last row, 89. At place 11 hole 1 covers rows -5 to -1, while holes 2, 5 and 8 of C258 still
    // land on rows 0, 15 and 30.
    const Row cases[] = {
        {"A10at5", "A10", 5, rows(30, 64)},
        {"A8at5", "A8", 5, rows(32, 61)},
        {"hole9BelowThePlateAt0", "B9", 0, {}},
        {"A10ClippedAtTheBottomAt0", "A10", 0, rows(55, 89)},
        {"hole1AboveThePlateAt11", "B1", 11, {}},
        {"C1JustOnThePlateAt10", "C1", 10, rows(0, 4)},
        {"C258at4", "C258", 4, rows(35, 39) + rows(50, 54) + rows(65, 69)},
        {"C258at11", "C258", 11, rows(0, 4) + rows(15, 19) + rows(30, 34)},
    };
    for (const Row &c : cases) {
        // A fresh plate for each case, since strokes of the case before would stay and be counted.
        Plate p;
        p.set(c.hartmann, c.plateShift, 850);
        p.draw(p.s.hdLineTable);
        EXPECT_EQ(markedRows(p.image(), 75), c.rows) << c.name;
        EXPECT_EQ(markedRows(p.image(), 84), c.rows) << c.name;
    }
}

TEST(DrawLines, FiltersPassOnlyStrictlyInsideTheirBand)
{
    Plate zwb;
    // At 85.0° both tables have lines on the plate, so an empty picture can only come from the
    // filter.
    zwb.set("A10", 5, 850, 4);
    zwb.draw(zwb.s.hdLineTable);
    zwb.draw(zwb.s.feLineTable);
    EXPECT_TRUE(markedColumns(zwb.image()).isEmpty()) << "ZWB passes nothing";

    // JB6 (5200..10000): the red lines of both tables at 85.0°, nothing of the blue ones at 80.0°.
    Plate red;
    red.set("A10", 5, 850, 3);
    red.draw(red.s.hdLineTable);
    red.draw(red.s.feLineTable);
    // Four lines pass but only three columns are marked, because 6546 Å is in both tables and
    // falls on column 84 each time.
    EXPECT_EQ(markedColumns(red.image()), (QList<int>{75, 79, 84}));
    Plate blue;
    blue.set("A10", 5, 800, 3);
    blue.draw(blue.s.hdLineTable);
    blue.draw(blue.s.feLineTable);
    EXPECT_TRUE(markedColumns(blue.image()).isEmpty());

    // The limits themselves are outside.
    Plate edge;
    edge.set("A10", 5, 830); // 5325 .. 6405
    // Neighbouring wavelengths that still get columns of their own in this window: 5401 Å gives
    // 369.99, so 369, and 5400 Å gives 370.36, so 370.
    const std::int16_t pair[] = {5400, 5401};
    edge.s.filterLow = 5400;
    edge.s.filterHigh = 5402;
    edge.draw(pair);
    EXPECT_EQ(markedColumns(edge.image()), QList<int>{lineX(5401, plateWindow(830))});
    edge.s.filterLow = 5399;
    edge.s.filterHigh = 5401;
    edge.draw(pair);
    // The second band admits 5400 Å alone. The column of 5401 Å is still marked from the first
    // drawing, and it comes first because the longer wave lies further left.
    EXPECT_EQ(markedColumns(edge.image()), (QList<int>{lineX(5401, plateWindow(830)), lineX(5400, plateWindow(830))}));
}

// Nothing is erased: a later step brightens the stroke in place, and strokes of an earlier
// exposure at another cassette position stay.
TEST(DrawLines, StrokesAccumulate)
{
    Plate p;
    p.set("B3", 3, 850);
    p.draw(p.s.hdLineTable, 0.25);
    p.draw(p.s.hdLineTable, 0.5);
    // The later ratio replaces the earlier one and is not added to it: the stroke has the colour
    // of 0.5, not of 0.75.
    EXPECT_EQ(platform::pixelColor(p.image(), 75, 45), lineColor(6569, 0.5));
    // Three places further on, the band moves up 15 rows, from 45..49 to 30..34, so the two
    // exposures do not overlap.
    p.set("B3", 6, 850);
    p.draw(p.s.hdLineTable, 1.0);
    EXPECT_EQ(markedRows(p.image(), 75), rows(30, 34) + rows(45, 49));
    EXPECT_EQ(platform::pixelColor(p.image(), 75, 45), lineColor(6569, 0.5));
    EXPECT_EQ(platform::pixelColor(p.image(), 75, 30), lineColor(6569, 1.0));
}

// Without a window (the state before any exposure) there is nothing to divide by.
TEST(DrawLines, NoWindowDrawsNothing)
{
    Plate p;
    p.set("A10", 5, 850);
    // This must come after set(), which writes a valid window. Everything else would let iron
    // lines through, so the empty window alone keeps the plate black.
    p.s.plateLambdaLow = p.s.plateLambdaHigh = 0;
    p.draw(p.s.feLineTable);
    EXPECT_TRUE(markedColumns(p.image()).isEmpty());
}

// ---- the record ----

QImage plateOf(Color c)
{
    QImage plate(lab::plateWidth, lab::plateHeight, QImage::Format_RGB32);
    plate.fill(platform::toQColor(c));
    return plate;
}

Color plateColour(int k)
{
    // Gives each plate a colour of its own that is never white. It holds for k from 1 to 6; at 7
    // the red part would be 280, beyond a byte.
    return rgb(40 * k, 255 - 30 * k, 7 * k);
}

TEST(Record, SixPlatesKeepTheLastFiveInOrder)
{
    platform::Bitmap record(recordWidth, recordHeight);
    std::int16_t count = 0;
    for (int k = 1; k <= 6; ++k) {
        // The call also updates count, which grows to 5 and then stays there while the oldest
        // plate drops out.
        fileIntoRecord(record, plateOf(plateColour(k)), count);
        EXPECT_EQ(count, std::min(k, 5));
    }
    const QImage &r = record.image();
    for (int place = 0; place < 5; ++place) {
        // A place is the 90 rows of a plate and a gap of 20. Columns 2 to 399 hold its 398
        // columns.
        const int top = 110 * place;
        SCOPED_TRACE(place);
        // Plate 1 was pushed out by the sixth, so place 0 holds plate 2 and place 4 holds plate 6.
        EXPECT_EQ(platform::pixelColor(r, 2, top), plateColour(place + 2));
        EXPECT_EQ(platform::pixelColor(r, 399, top + 89), plateColour(place + 2));
        EXPECT_EQ(platform::pixelColor(r, 1, top + 40), platform::clWhite) << "left margin";
        EXPECT_EQ(platform::pixelColor(r, 200, top + 90), platform::clWhite) << "gap";
        EXPECT_EQ(platform::pixelColor(r, 200, top + 109), platform::clWhite) << "gap";
    }
    EXPECT_EQ(platform::pixelColor(r, 200, 560), platform::clWhite) << "below the places";
}

TEST(Record, ACountOutOfItsRangeStaysInsideTheFivePlaces)
{
    // One value below the range, the first one above it, a large one, and the largest a 16-bit
    // count can hold, where adding one would leave the type.
    for (int bad : {-7, 6, 100, 32767}) {
        platform::Bitmap record(recordWidth, recordHeight);
        std::int16_t count = std::int16_t(bad);
        fileIntoRecord(record, plateOf(plateColour(1)), count);
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 5);
        // The corrected count names the place just filled, counted from 1, so the plate is looked
        // for there and not at a fixed place.
        const int top = 110 * (count - 1);
        EXPECT_EQ(platform::pixelColor(record.image(), 2, top), plateColour(1)) << bad;
    }
}

} // namespace
