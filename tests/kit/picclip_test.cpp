/*
 * Tests for the picture clip, a control that shows one cell out of a strip of equally wide cells.
 * The size tests check how its size follows from the strip's width and the cell count; the
 * painting tests render it and compare pixels with the matching columns of the strip. The write
 * tests go through the Qt property names and check clamping, refusal and the message given, and
 * the mouse tests compare a log of events. The parameterised tests set the cell count first and
 * then the strip, and take their values from a table of named cases.
 */
#include "KitTestSupport.h"
#include "kit/Picclip.h"
#include "platform/Messages.h"

#include <QTest>
#include <gtest/gtest.h>

using kit::TPicClip;
using namespace kittest;
using platform::MessageRecorder;

namespace {

// Cell and CellCount are refused with this same text, so it does not tell which of the two was
// written.
const QString kRange = QStringLiteral("Value Must be between 1 and 255");

// ---- size follows the strip ----

struct GeometryCase : Case {
    int stripWidth, stripHeight; // 0 × 0: an empty picture
    int cellCount;
    QSize expected;
};

class PicClipGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PicClipGeometry, SizeIsOneCellOr150Square)
{
    const GeometryCase &c = GetParam();
    QWidget host;
    TPicClip clip(&host, 3, 3, 60, 24);
    clip.setCellCount(c.cellCount);
    // A width of 0 stands for a null image, so makeStrip is not asked for a strip without columns.
    // The 60 and 24 given to the constructor appear in none of the expected sizes: the strip
    // decides, or the 150 square.
    clip.setBitMap(c.stripWidth ? makeStrip(c.stripWidth, c.stripHeight, c.cellCount) : QImage());
    EXPECT_EQ(clip.size(), c.expected);
    EXPECT_EQ(clip.pos(), QPoint(3, 3));
}

// The cell width is the strip's width divided by the cell count, rounded down: 105 / 10 gives 10
// and drops 5 columns. Nine columns for ten cells give a width of 0, which is treated like an
// empty strip.
INSTANTIATE_TEST_SUITE_P(
    Strips, PicClipGeometry,
    ::testing::Values(GeometryCase{"Clock13Cells", 208, 27, 13, {16, 27}},
                      GeometryCase{"RemainderColumnsDropped", 105, 20, 10, {10, 20}},
                      GeometryCase{"OneCell", 33, 17, 1, {33, 17}},
                      GeometryCase{"EmptyStrip", 0, 0, 10, {150, 150}},
                      GeometryCase{"NarrowerThanCellCount", 9, 27, 10, {150, 150}}),
    CaseName());

TEST(PicClip, NewControlIs150SquareShowingCell1Of10)
{
    TPicClip clip(nullptr);
    EXPECT_EQ(clip.size(), QSize(150, 150));
    EXPECT_EQ(clip.cellCount(), 10);
    EXPECT_EQ(clip.cell(), 1);
    EXPECT_FALSE(clip.autoSize());
    EXPECT_FALSE(clip.about().isEmpty());
    // QObject::setProperty returns false for a declared property without a setter, so adding a
    // setter would fail here.
    EXPECT_FALSE(clip.setProperty("About", QStringLiteral("x"))) << "About is read-only";
}

// The knobs get their strips by loading straight into the owned bitmap, with AutoSize off.
struct LoadCase : Case {
    void (*load)(platform::Bitmap &bitmap);
    QSize expected;
};

class PicClipDirectLoad : public ::testing::TestWithParam<LoadCase> {};

// The strip is changed through the reference from bitMap(), without a call of setBitMap, so the
// clip has to notice the change of the bitmap itself. It starts at 26 by 27 (208 / 8), a size that
// none of the cases expects.
TEST_P(PicClipDirectLoad, RefitsWithoutAutoSize)
{
    TPicClip clip(nullptr);
    clip.setCellCount(8);
    clip.setBitMap(makeStrip(208, 27, 8));
    ASSERT_FALSE(clip.autoSize());
    GetParam().load(clip.bitMap());
    EXPECT_EQ(clip.size(), GetParam().expected);
}

// The count stays at 8 in all cases: 88 / 8 = 11, 176 / 8 = 22 and 64 / 8 = 8. A cleared bitmap
// takes the clip back to the 150 square.
INSTANTIATE_TEST_SUITE_P(
    Ways, PicClipDirectLoad,
    ::testing::Values(
        LoadCase{"Assign", [](platform::Bitmap &b) { b.assign(makeStrip(88, 30, 8)); }, {11, 30}},
        LoadCase{"CopyAssign", [](platform::Bitmap &b) { b = platform::Bitmap(makeStrip(176, 20, 8)); }, {22, 20}},
        LoadCase{"SetSize", [](platform::Bitmap &b) { b.setSize(64, 12); }, {8, 12}},
        LoadCase{"Clear", [](platform::Bitmap &b) { b.clear(); }, {150, 150}}),
    CaseName());

TEST(PicClip, AutoSizeTrueFitsAtOnceFalseLeavesTheSize)
{
    TPicClip clip(nullptr);
    clip.setCellCount(13);
    clip.setBitMap(makeStrip(208, 27, 13));
    // A size that no fit of this strip gives, so a fit made by setAutoSize can be told from none.
    clip.resize(40, 40);
    clip.setAutoSize(false);
    EXPECT_EQ(clip.size(), QSize(40, 40));
    clip.setAutoSize(true);
    EXPECT_EQ(clip.size(), QSize(16, 27));
}

// ---- painting ----

struct CellCase : Case {
    int cell;
    // Cells count from 1, so this is (cell - 1) * 16: cell 7 starts at column 96.
    int firstColumn; // of the strip, for cells 16 wide
};

class PicClipPainting : public ::testing::TestWithParam<CellCase> {};

TEST_P(PicClipPainting, CopiesOneCellUnscaledAndNothingElse)
{
    // 210 wide: the two remainder columns must never show.
    const QImage strip = makeStrip(210, 27, 13);
    TPicClip clip(nullptr);
    clip.setCellCount(13);
    clip.setBitMap(strip);
    clip.setCell(GetParam().cell);
    const QImage shown = rendered(clip);
    ASSERT_EQ(shown.size(), QSize(16, 27));
    EXPECT_TRUE(samePixels(shown, shown.rect(), strip.copy(GetParam().firstColumn, 0, 16, 27)));
}

// 200 lies within the accepted 1 to 255 but above the 13 cells there are, so it is lowered to 13
// instead of being refused, and shows from column 12 * 16 = 192.
INSTANTIATE_TEST_SUITE_P(Cells, PicClipPainting,
                         ::testing::Values(CellCase{"First", 1, 0}, CellCase{"Seventh", 7, 96},
                                           CellCase{"Last", 13, 192},
                                           CellCase{"AboveCellCountShowsLast", 200, 192}),
                         CaseName());

// Resized by its owner after fitting, the clip still shows just its cell, unscaled from the
// top-left corner, and leaves the rest of itself alone.
struct ResizedCase : Case {
    QSize size;
    int cell;
};

class PicClipResized : public ::testing::TestWithParam<ResizedCase> {};

TEST_P(PicClipResized, ShowsItsCellUnscaledAtTheCorner)
{
    const ResizedCase &c = GetParam();
    const QImage strip = makeStrip(208, 27, 13);
    TPicClip clip(nullptr);
    clip.setCellCount(13);
    clip.setBitMap(strip);
    clip.setCell(c.cell);
    clip.resize(c.size);
    const QRgb fill = qRgb(255, 0, 255);
    const QImage shown = rendered(clip, fill);
    // If the clip is smaller than its cell, only the visible part is compared: at 10 by 27 the
    // left ten columns, at 16 by 12 the top twelve rows.
    const QRect cellArea = QRect(0, 0, 16, 27).intersected(shown.rect());
    EXPECT_TRUE(samePixels(shown, cellArea, stripCell(strip, 13, c.cell - 1).copy(cellArea)));
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!cellArea.contains(x, y)) {
                // The mask leaves the alpha byte out of the comparison. ASSERT ends the test at
                // the first wrong pixel, which gives one failure instead of hundreds.
                ASSERT_EQ(shown.pixel(x, y) & 0xffffff, fill & 0xffffff) << "at " << x << ", " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PicClipResized,
                         ::testing::Values(ResizedCase{"Larger", {40, 40}, 3},
                                           ResizedCase{"Narrower", {10, 27}, 5},
                                           ResizedCase{"Lower", {16, 12}, 13}),
                         CaseName());

TEST(PicClip, EmptyStripDrawsNothing)
{
    TPicClip clip(nullptr);
    const QImage shown = rendered(clip, qRgb(1, 2, 3));
    ASSERT_EQ(shown.size(), QSize(150, 150));
    QImage untouched(shown.size(), QImage::Format_RGB32);
    untouched.fill(qRgb(1, 2, 3));
    EXPECT_TRUE(samePixels(shown, shown.rect(), untouched));
}

// ---- property writes ----

struct WriteCase : Case {
    const char *property;
    int value;
    bool refused;
    int cell, cellCount; // afterwards
    QSize size;          // afterwards
};

class PicClipWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(PicClipWrites, ValidateClampAndRefit)
{
    const WriteCase &c = GetParam();
    TPicClip clip(nullptr);
    clip.setCellCount(13);
    clip.setBitMap(makeStrip(208, 27, 13));
    clip.setCell(5);
    // Recording starts after the set-up, so the log holds only what the write under test reports.
    MessageRecorder rec;
    // This is true for refused values as well, because the property exists and can be written. A
    // refusal shows only in the message and in the unchanged values below.
    ASSERT_TRUE(clip.setProperty(c.property, c.value));
    EXPECT_EQ(messageLog(rec), c.refused ? QStringList{"error: " + kRange} : QStringList{});
    EXPECT_EQ(clip.cell(), c.cell);
    EXPECT_EQ(clip.cellCount(), c.cellCount);
    EXPECT_EQ(clip.size(), c.size);
}

// Values outside 1 to 255 are refused and change nothing. Within the range, a cell above the count
// is lowered to it, and a new count both limits the cell and refits the size: with 4 cells, cell 5
// becomes 4 and the width 208 / 4 = 52. A count of 255 is accepted although 208 / 255 leaves no
// column for a cell, so the clip goes to the 150 square and cell 5 stays.
INSTANTIATE_TEST_SUITE_P(
    Values, PicClipWrites,
    ::testing::Values(WriteCase{"Cell0", "Cell", 0, true, 5, 13, {16, 27}},
                      WriteCase{"CellNegative", "Cell", -1, true, 5, 13, {16, 27}},
                      WriteCase{"Cell256", "Cell", 256, true, 5, 13, {16, 27}},
                      WriteCase{"CellAboveCountClamps", "Cell", 20, false, 13, 13, {16, 27}},
                      WriteCase{"Cell255Clamps", "Cell", 255, false, 13, 13, {16, 27}},
                      WriteCase{"CellCount0", "CellCount", 0, true, 5, 13, {16, 27}},
                      WriteCase{"CellCount256", "CellCount", 256, true, 5, 13, {16, 27}},
                      WriteCase{"CellCountLoweredBelowCell", "CellCount", 4, false, 4, 4, {52, 27}},
                      WriteCase{"CellCountRaised", "CellCount", 26, false, 5, 26, {8, 27}},
                      WriteCase{"CellCount255TooNarrow", "CellCount", 255, false, 5, 255, {150, 150}}),
    CaseName());

TEST(PicClip, LoweringCellCountFrom11To8ShowsCell8OfTheWiderCells)
{
    const QImage strip = makeStrip(176, 20, 8); // 8 cells of 22, or 11 of 16
    TPicClip clip(nullptr);
    clip.setCellCount(11);
    clip.setBitMap(strip);
    clip.setCell(10);
    ASSERT_EQ(clip.size(), QSize(16, 20));
    // Two things change at once: cell 10 is lowered to 8, and the cells widen from 176 / 11 = 16
    // to 176 / 8 = 22 columns. Cell 8 then starts at 7 * 22 = 154.
    clip.setCellCount(8);
    EXPECT_EQ(clip.cell(), 8);
    EXPECT_EQ(clip.size(), QSize(22, 20));
    const QImage shown = rendered(clip);
    EXPECT_TRUE(samePixels(shown, shown.rect(), strip.copy(154, 0, 22, 20)));
}

// ---- mouse: capture while held, classic clicks ----

struct MouseCase : Case {
    Qt::MouseButton button;
    QPoint press, release; // in the clip's coordinates
    bool enabled;
    QStringList expected;
};

class PicClipMouse : public ::testing::TestWithParam<MouseCase> {};

TEST_P(PicClipMouse, EventsThroughTheWindow)
{
    const MouseCase &c = GetParam();
    QWidget host;
    host.setGeometry(40, 40, 200, 120);
    TPicClip clip(&host, 20, 30);
    clip.setCellCount(2);
    clip.setBitMap(makeStrip(32, 27, 2));
    clip.setEnabled(c.enabled);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QStringList log;
    logMouseEvents(clip, log);
    QWindow *w = host.windowHandle();
    const QPoint origin = clip.pos();
    // The events go to the window and not to the clip, so Qt picks the receiver itself and keeps
    // sending to the widget that took the press. The clip lies at (20, 30), so its point (5, 5) is
    // (25, 35) in the window.
    QTest::mousePress(w, c.button, {}, origin + c.press);
    QTest::mouseMove(w, origin + c.release);
    QTest::mouseRelease(w, c.button, {}, origin + c.release);
    EXPECT_EQ(log, c.expected);
}

// The clip is 16 by 27, so (12, 20) is inside it and (100, 60) outside. The release outside still
// arrives, in the clip's own coordinates, but gives no click.
INSTANTIATE_TEST_SUITE_P(
    Presses, PicClipMouse,
    ::testing::Values(
        MouseCase{"LeftReleasedInside", Qt::LeftButton, {5, 5}, {12, 20}, true, {"down L 5,5", "click", "up L 12,20"}},
        MouseCase{"LeftReleasedOutsideIsStillCaptured", Qt::LeftButton, {5, 5}, {100, 60}, true,
                  {"down L 5,5", "up L 100,60"}},
        MouseCase{"RightGivesNoClick", Qt::RightButton, {5, 5}, {5, 5}, true, {"down R 5,5", "up R 5,5"}},
        MouseCase{"DisabledReceivesNothing", Qt::LeftButton, {5, 5}, {5, 5}, false, {}}),
    CaseName());

// Qt delivers a double-click event in place of the second press. The clip reports it as a dblclick
// followed by a down, and the release after it gives an up without a second click.
TEST(PicClip, DoubleClickRaisesDblClickBeforeThePressAndOneClickOnly)
{
    TPicClip clip(nullptr);
    QStringList log;
    logMouseEvents(clip, log);
    const QPoint at(4, 4);
    QTest::mousePress(&clip, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&clip, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&clip, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&clip, Qt::LeftButton, {}, at);
    EXPECT_EQ(log, (QStringList{"down L 4,4", "click", "up L 4,4", "dblclick", "down L 4,4", "up L 4,4"}));
}

} // namespace
