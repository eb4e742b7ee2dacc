// The drawing rules the whole program relies on.
#include "platform/Canvas.h"
#include "support/NamedRows.h"
#include "support/QtPrint.h"

#include <QRegion>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr Color red = rgb(255, 0, 0);

// The tests rely on a new bitmap being white all over: clWhite is read further down where nothing
// was drawn.
Bitmap blank(int w, int h)
{
    Bitmap b(w, h);
    return b;
}

// The set of pixels of a colour, as a string of rows for readable failures.
std::string pattern(const Bitmap &b, Color c)
{
    // Rows run from top to bottom and each ends in a newline, so an expected string must match the
    // picture's width and height exactly. Brush and background both come out as '.', so a fill has
    // to be checked separately.
    std::string out;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x)
            out += pixelColor(b.image(), x, y) == c ? '#' : '.';
        out += '\n';
    }
    return out;
}

TEST(Canvas, ColourNumberIsRedPlus256GreenPlus65536Blue)
{
    // The sum is 128 + 32768 + 16711680 = 16744576, with red in the lowest byte.
    EXPECT_EQ(rgb(128, 128, 255), 128u + 256u * 128u + 65536u * 255u);
    // Three different channel values make a swap of red and blue on the way to QColor and back
    // show up.
    EXPECT_EQ(fromQColor(toQColor(rgb(1, 2, 3))), rgb(1, 2, 3));
}

TEST(Canvas, RectangleCoversUpToButNotIncludingItsRightAndBottomEdges)
{
    Bitmap b = blank(6, 5);
    Canvas c = b.canvas();
    c.setPenColor(red);
    c.setBrushColor(rgb(0, 0, 255));
    // Columns 1 to 4 and rows 1 to 3 are covered. The ring is one pixel deep, which leaves columns
    // 2 and 3 of row 2 to the brush.
    c.rectangle(1, 1, 5, 4);
    EXPECT_EQ(pattern(b, red), "......\n"
                               ".####.\n"
                               ".#..#.\n"
                               ".####.\n"
                               "......\n");
    EXPECT_EQ(pixelColor(b.image(), 2, 2), rgb(0, 0, 255));
    // Clipped at the picture's borders.
    c.rectangle(-1, -1, 7, 6);
    // That rectangle spans columns -1 to 6 and rows -1 to 5, so its whole outline lies off the 6 x
    // 5 picture and even the corner pixel gets the brush.
    EXPECT_EQ(pixelColor(b.image(), 0, 0), rgb(0, 0, 255));
}

// The inner braces of each row below fill the NamedRow base with the case's name; the numbers and
// the expected picture follow.
struct OutlineCase : testing_support::NamedRow {
    int width;
    int x1, y1, x2, y2;
    const char *expected; // the pen's pixels on a 7 x 6 picture
};

class RectangleOutlines : public ::testing::TestWithParam<OutlineCase> {};

// The outline is pen-width rings deep inside the rectangle; the brush fills what is left.
TEST_P(RectangleOutlines, RunPenWidthDeepInsideTheRectangle)
{
    const OutlineCase &c = GetParam();
    Bitmap b = blank(7, 6);
    Canvas canvas = b.canvas();
    canvas.setPenColor(red);
    canvas.setPenWidth(c.width);
    canvas.setBrushColor(rgb(0, 0, 255));
    canvas.rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(pattern(b, red), c.expected);
}

// Width2 covers columns and rows 0 to 5; two rings take 0, 1, 4 and 5 and leave 2 and 3. Swapped
// corners give the same pixels. WiderThanHalf is only four rows high, less than twice the pen
// width of 3, so no brush pixel is left. In Width2PartlyOutside the left ring lies on columns -1
// and 0, so one column of it shows, and the bottom ring falls below the picture.
INSTANTIATE_TEST_SUITE_P(
    Widths, RectangleOutlines,
    ::testing::Values(
        OutlineCase{{"Width2"}, 2, 0, 0, 6, 6, "######.\n######.\n##..##.\n##..##.\n######.\n######.\n"},
        OutlineCase{{"Width2Reversed"}, 2, 6, 6, 0, 0, "######.\n######.\n##..##.\n##..##.\n######.\n######.\n"},
        OutlineCase{{"WiderThanHalf"}, 3, 1, 1, 6, 5, ".......\n.#####.\n.#####.\n.#####.\n.#####.\n.......\n"},
        OutlineCase{{"Width2PartlyOutside"}, 2, -1, 3, 5, 9, ".......\n.......\n.......\n#####..\n#####..\n#..##..\n"},
        OutlineCase{{"Width1OneColumn"}, 1, 2, 1, 3, 5, ".......\n..#....\n..#....\n..#....\n..#....\n.......\n"}),
    testing_support::RowName());

struct LineCase : testing_support::NamedRow {
    int width;
    int x1, y1, x2, y2;
    const char *expected; // on a 7 x 5 picture
};

class CanvasLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLines, DrawTheStartPointButNeverTheEndPoint)
{
    const LineCase &c = GetParam();
    Bitmap b = blank(7, 5);
    Canvas canvas = b.canvas();
    canvas.setPenColor(red);
    canvas.setPenWidth(c.width);
    canvas.line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(pattern(b, red), c.expected);
    // A line without length paints nothing, its start point included, so the two end checks would
    // contradict the pattern there.
    if (c.x1 != c.x2 || c.y1 != c.y2) {
        EXPECT_EQ(canvas.pixel(c.x1, c.y1), red) << "start point";
        EXPECT_NE(canvas.pixel(c.x2, c.y2), red) << "end point";
    }
}

// Reversing a line shifts it by one pixel: from 1 to 5 it paints columns 1 to 4, from 5 to 1
// columns 5 to 2. A wide pen adds pixels only across the direction, with flat ends, so width 3
// along row 2 fills rows 1 to 3 but no further columns.
INSTANTIATE_TEST_SUITE_P(
    Directions, CanvasLines,
    ::testing::Values(
        LineCase{{"Width1Rightwards"}, 1, 1, 2, 5, 2, ".......\n.......\n.####..\n.......\n.......\n"},
        LineCase{{"Width1Leftwards"}, 1, 5, 2, 1, 2, ".......\n.......\n..####.\n.......\n.......\n"},
        LineCase{{"Width1Downwards"}, 1, 3, 0, 3, 4, "...#...\n...#...\n...#...\n...#...\n.......\n"},
        LineCase{{"Width1Upwards"}, 1, 3, 4, 3, 0, ".......\n...#...\n...#...\n...#...\n...#...\n"},
        LineCase{{"Width3Rightwards"}, 3, 1, 2, 5, 2, ".......\n.####..\n.####..\n.####..\n.......\n"},
        LineCase{{"Width3Leftwards"}, 3, 5, 2, 1, 2, ".......\n..####.\n..####.\n..####.\n.......\n"},
        LineCase{{"Width3Downwards"}, 3, 3, 0, 3, 4, "..###..\n..###..\n..###..\n..###..\n.......\n"},
        LineCase{{"Width3Upwards"}, 3, 3, 4, 3, 0, ".......\n..###..\n..###..\n..###..\n..###..\n"},
        LineCase{{"Width1Diagonal"}, 1, 0, 0, 3, 3, "#......\n.#.....\n..#....\n.......\n.......\n"},
        LineCase{{"Width1DiagonalBackwards"}, 1, 3, 3, 0, 0, ".......\n.#.....\n..#....\n...#...\n.......\n"},
        LineCase{{"Width1NoLength"}, 1, 2, 1, 2, 1, ".......\n.......\n.......\n.......\n.......\n"},
        LineCase{{"Width3NoLength"}, 3, 2, 1, 2, 1, ".......\n.......\n.......\n.......\n.......\n"}),
    testing_support::RowName());

TEST(Canvas, AThreePixelVerticalLineIsCentredOnItsColumn)
{
    Bitmap b = blank(7, 4);
    Canvas c = b.canvas();
    c.setPenColor(red);
    c.setPenWidth(3);
    // Column 3 gains one neighbour on each side, giving columns 2 to 4; row 3 is the end point and
    // stays empty.
    c.line(3, 1, 3, 3);
    EXPECT_EQ(pattern(b, red), ".......\n"
                               "..###..\n"
                               "..###..\n"
                               ".......\n");
}

TEST(Canvas, CopyModesCombineTheBitsExactly)
{
    QImage sprite(2, 1, QImage::Format_RGB32);
    sprite.setPixel(0, 0, qRgb(0x0f, 0xf0, 0x33));
    sprite.setPixel(1, 0, qRgb(0xff, 0xff, 0xff));
    struct Row {
        CopyMode mode;
        Color expected0, expected1;
    };
    const Color background = rgb(0x35, 0x53, 0xaa);
    // For the first pixel's red, 0x35 & 0x0f = 0x05 and 0x35 | 0x0f = 0x3f; the other channels
    // follow the same way. White is neutral for And, which leaves the background, and gives white
    // under Or.
    const Row rows[] = {{CopyMode::Copy, rgb(0x0f, 0xf0, 0x33), rgb(0xff, 0xff, 0xff)},
                        {CopyMode::And, rgb(0x05, 0x50, 0x22), background},
                        {CopyMode::Or, rgb(0x3f, 0xf3, 0xbb), rgb(0xff, 0xff, 0xff)}};
    for (const Row &r : rows) {
        // A new bitmap and canvas for each mode keep one row's result out of the next. Column 0 is
        // the control that the sprite does not reach.
        Bitmap b(3, 1);
        Canvas c = b.canvas();
        c.setBrushColor(background);
        // The pen must match the brush: the picture is one pixel high, so the outline covers all
        // of it.
        c.setPenColor(background);
        c.rectangle(0, 0, 3, 1);
        c.setCopyMode(r.mode);
        c.draw(1, 0, sprite); // the second pixel falls outside and is clipped
        EXPECT_EQ(c.pixel(0, 0), background);
        EXPECT_EQ(c.pixel(1, 0), r.expected0) << int(r.mode);
        EXPECT_EQ(c.pixel(2, 0), r.expected1) << int(r.mode);
    }
}

TEST(Canvas, MaskAndThenPictureOrDrawsASprite)
{
    QImage mask(3, 1, QImage::Format_RGB32), picture(3, 1, QImage::Format_RGB32);
    mask.fill(Qt::white);
    mask.setPixel(1, 0, qRgb(0, 0, 0));
    picture.fill(Qt::black);
    picture.setPixel(1, 0, qRgb(10, 200, 30));
    Bitmap b(3, 1);
    Canvas c = b.canvas();
    c.setBrushColor(rgb(50, 60, 70));
    c.setPenColor(rgb(50, 60, 70));
    c.rectangle(0, 0, 3, 1);
    // The order matters. And with the mask keeps the background under white and clears the middle
    // pixel to 0; Or then puts the picture's colour into that hole, while its black surroundings
    // change nothing. The other way round, the mask would black out the sprite.
    c.setCopyMode(CopyMode::And);
    c.draw(0, 0, mask);
    c.setCopyMode(CopyMode::Or);
    c.draw(0, 0, picture);
    EXPECT_EQ(c.pixel(0, 0), rgb(50, 60, 70));
    EXPECT_EQ(c.pixel(1, 0), rgb(10, 200, 30));
    EXPECT_EQ(c.pixel(2, 0), rgb(50, 60, 70));
}

TEST(Canvas, StretchingTakesTheNearestPixel)
{
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    Bitmap b(4, 2);
    Canvas c = b.canvas();
    // Each source pixel fills two columns and the single row fills both rows. Blending would show
    // as mixed colours in columns 1 and 2.
    c.copyRect({0, 0, 4, 2}, source, {0, 0, 2, 1});
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(c.pixel(0, y), red);
        EXPECT_EQ(c.pixel(1, y), red);
        EXPECT_EQ(c.pixel(2, y), rgb(0, 0, 255));
        EXPECT_EQ(c.pixel(3, y), rgb(0, 0, 255));
    }
}

TEST(Canvas, CopyingPartOfAPictureLandsAtTheTarget)
{
    QImage source(10, 10, QImage::Format_RGB32);
    // Each pixel's colour encodes its own position, so a colour read back tells which source pixel
    // landed there.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            source.setPixel(x, y, qRgb(x * 10, y * 10, 0));
    Bitmap b(5, 5);
    Canvas c = b.canvas();
    // The braces hold left, top, right and bottom, the last two exclusive. Both areas are 3 x 2,
    // so nothing is scaled, and target (3, 2) takes source (8, 8).
    c.copyRect({1, 1, 4, 3}, source, {6, 7, 9, 9});
    EXPECT_EQ(c.pixel(1, 1), rgb(60, 70, 0));
    EXPECT_EQ(c.pixel(3, 2), rgb(80, 80, 0));
    // Column 4 and row 3 are the exclusive edges, so they keep the white ground.
    EXPECT_EQ(c.pixel(4, 2), clWhite);
    EXPECT_EQ(c.pixel(1, 3), clWhite);
    // Partly outside the destination: clipped, the rest lands where it belongs.
    c.copyRect({-2, -2, 1, 1}, source, {0, 0, 3, 3});
    // Target (0, 0) lies two pixels into the copied area and so takes source (2, 2); clipping must
    // not restart the source at its corner.
    EXPECT_EQ(c.pixel(0, 0), rgb(20, 20, 0));
}

// The owner learns which part of the picture a drawing may have touched, clipped to the picture,
// so that it repaints only that.
TEST(Bitmap, ReportsTheAreaEachDrawingTouched)
{
    struct Row {
        const char *what;
        std::function<void(Canvas &)> draw;
        QRect area;
    };
    // Its contents do not matter, since only the reported areas are compared.
    const QImage source(4, 4, QImage::Format_RGB32);
    // The drawings take edges, while QRect takes a position and a size. The fill from (8, 7) to
    // (12, 12) is cut to 2 x 1 by the 10 x 8 picture. The line's area is its bounding box with
    // both end points, columns 1 to 6 and rows 2 to 5, although the end point is not painted.
    const Row rows[] = {
        {"rectangle", [](Canvas &c) { c.rectangle(2, 3, 6, 5); }, QRect(2, 3, 4, 2)},
        {"rectangle partly outside", [](Canvas &c) { c.rectangle(-2, -2, 3, 3); }, QRect(0, 0, 3, 3)},
        {"fill", [](Canvas &c) { c.fillRect({8, 7, 12, 12}); }, QRect(8, 7, 2, 1)},
        {"pixel", [](Canvas &c) { c.pixel(4, 5, red); }, QRect(4, 5, 1, 1)},
        {"line backwards", [](Canvas &c) { c.line(6, 5, 1, 2); }, QRect(1, 2, 6, 4)},
        {"copy", [&](Canvas &c) { c.draw(8, 6, source); }, QRect(8, 6, 2, 2)},
        {"stretched copy", [&](Canvas &c) { c.copyRect({1, 1, 9, 3}, source, {0, 0, 2, 2}); }, QRect(1, 1, 8, 2)},
    };
    for (const Row &r : rows) {
        Bitmap b(10, 8);
        QRegion touched;
        int calls = 0;
        // The areas are united, so a drawing may report itself in several pieces as long as
        // together they cover exactly the expected area.
        b.onChangedArea = [&](const QRect &area) { touched += area; };
        b.onChanged = [&] { ++calls; };
        // The count is taken just before the drawing, so only a rise is required, not a particular
        // number.
        const std::uint64_t before = b.changes();
        Canvas c = b.canvas();
        r.draw(c);
        EXPECT_EQ(touched, QRegion(r.area)) << r.what;
        EXPECT_GT(calls, 0) << r.what << ": the owner without areas is told too";
        EXPECT_GT(b.changes(), before) << r.what;
    }
    Bitmap b(10, 8);
    QRect last;
    b.onChangedArea = [&](const QRect &area) { last = area; };
    b.setSize(12, 3);
    EXPECT_EQ(last, QRect(0, 0, 12, 3)) << "a new size is a new picture";
}

TEST(Bitmap, ResizingKeepsTheTopLeftAndNotifiesTheOwner)
{
    Bitmap b(2, 2);
    int changes = 0;
    b.onChanged = [&] { ++changes; };
    // This is the last pixel of the 2 x 2 picture, so it shows that growing keeps the old content;
    // it is also the first of the two changes counted below.
    b.canvas().pixel(1, 1, red);
    b.setSize(4, 3);
    EXPECT_EQ(pixelColor(b.image(), 1, 1), red);
    EXPECT_EQ(pixelColor(b.image(), 3, 2), clWhite);
    EXPECT_EQ(changes, 2);
    b.setSize(4, 3);
    EXPECT_EQ(changes, 2) << "the same size is no change";
    Bitmap copy = b;
    // Had the copy taken the callback along, this real change of size would raise the count to 3.
    copy.setSize(1, 1);
    EXPECT_EQ(changes, 2) << "a copy does not carry the owner's callback";
}

} // namespace
