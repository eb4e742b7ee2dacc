// Step and Hartmann diaphragms, colour filters, and the grating angle with its strip.
#include "apparatus/rules/Diaphragms.h"
#include "apparatus/rules/Grating.h"
#include "kit/Dushbiao.h"
#include "kit/LXuanNiu.h"
#include "platform/ImageControl.h"
#include "support/Fakes.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace lab;
using testing_support::ContentFixture;
using testing_support::named;

namespace {

// The panels' controls, as a screen reader finds them.
kit::TLXuanNiu *stepKnob(TfrmContent &w) { return named<kit::TLXuanNiu>(w.stepDiaphragm(), "xuGL"); }
kit::TLXuanNiu *hartmannKnob(TfrmContent &w) { return named<kit::TLXuanNiu>(w.hartmann(), "HDM"); }
QString hartmannCaption(TfrmContent &w) { return named<platform::Panel>(w.hartmann(), "palTitle02")->caption(); }
// The filter items by filter index: BB3, BB1, BB6, JB6, ZWB and no filter.
QAction *filterItem(TfrmContent &w, int index)
{
    // Objects 01 to 05 belong to indexes 0 to 4, but 00 is index 5, so the name cannot be computed
    // from the index.
    static const char *names[6] = {"luse01", "luse02", "luse03", "luse04", "luse05", "luse00"};
    return named<QAction>(w.hartmann(), names[index]);
}

// The step happens on the press; the release ends the repetition that holding the button starts.
// The null check leaves only this helper, not the calling test.
void clickKnob(kit::TLXuanNiu *knob, Qt::MouseButton button)
{
    ASSERT_NE(knob, nullptr);
    QTest::mousePress(knob, button, {}, QPoint(5, 5));
    QTest::mouseRelease(knob, button, {}, QPoint(5, 5));
}

TEST(HartmannTable, BandsAndPlateOffsetsOfAllTwentyThreePositions)
{
    struct Row {
        const char *name;
        int top, height;
        std::vector<int> offsets;
    };
    // For the B and C rows with one digit n, the band starts at (n - 1) * 5. The offsets number
    // the five-row bands that an opening touches, even partly: A3 covers rows 17..26 and so
    // touches bands 4, 5 and 6. C258 has three separate bands, which one top and height cannot
    // express, and its top is -1.
    const Row rows[23] = {{"C258", -1, 5, {2, 5, 8}}, {"C1", 0, 5, {1}},   {"C3", 10, 5, {3}},
                          {"C4", 15, 5, {4}},         {"C6", 25, 5, {6}},  {"C7", 30, 5, {7}},
                          {"C9", 40, 5, {9}},         {"B1", 0, 5, {1}},   {"B2", 5, 5, {2}},
                          {"B3", 10, 5, {3}},         {"B4", 15, 5, {4}},  {"B5", 20, 5, {5}},
                          {"B6", 25, 5, {6}},         {"B7", 30, 5, {7}},  {"B8", 35, 5, {8}},
                          {"B9", 40, 5, {9}},         {"A10", 5, 35, {2, 3, 4, 5, 6, 7, 8}},
                          {"A8", 7, 30, {2, 3, 4, 5, 6, 7, 8}}, {"A6", 10, 25, {3, 4, 5, 6, 7}},
                          {"A5", 12, 20, {3, 4, 5, 6, 7}},      {"A4", 15, 15, {4, 5, 6}},
                          {"A3", 17, 10, {4, 5, 6}},            {"A2", 20, 5, {5}}};
    // Positions count from 1, while the name list and this table count from 0.
    for (int p = 1; p <= 23; ++p) {
        const Row &r = rows[p - 1];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(apparatus::hdmNames().at(p - 1), QLatin1String(r.name));
        EXPECT_EQ(apparatus::hartmannBand(p, 5), (apparatus::HartmannBand{std::int16_t(r.top), std::int16_t(r.height)}));
        EXPECT_EQ(apparatus::plateBandOffsets(p), r.offsets);
    }
}

TEST(Diaphragms, StepDiaphragmKnobWrapsBothWaysAndKeepsTheStateEqual)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    w.stepDiaphragm().show();
    kit::TLXuanNiu *knob = stepKnob(w);
    ASSERT_NE(knob, nullptr);
    // The knob's picture and the experiment's state are set by separate calls, so both are given
    // the same start before the clicks are compared.
    w.stepDiaphragm().setCell(8);
    w.experiment().setStepDiaphragm(8);
    clickKnob(knob, Qt::RightButton);
    EXPECT_EQ(knob->cell(), 1);
    EXPECT_EQ(w.state().glCell, 1);
    clickKnob(knob, Qt::LeftButton);
    EXPECT_EQ(knob->cell(), 8);
    EXPECT_EQ(w.state().glCell, 8);
    // One more step in the same direction shows that counting goes on normally after the wrap from
    // 1 to 8.
    clickKnob(knob, Qt::LeftButton);
    EXPECT_EQ(w.state().glCell, 7);
    EXPECT_EQ(knob->cell(), 7);
}

TEST(Diaphragms, HartmannKnobWrapsWithItsCaptionAndBand)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    w.hartmann().show();
    kit::TLXuanNiu *knob = hartmannKnob(w);
    ASSERT_NE(knob, nullptr);
    w.hartmann().setCell(1);
    w.hartmann().selectHartmann(1);
    // From position 1 a left click goes round to 23, the last row of the table, A2 with its band
    // at 20. The right click comes back to C258, whose top of -1 must replace the old band.
    clickKnob(knob, Qt::LeftButton);
    EXPECT_EQ(knob->cell(), 23);
    EXPECT_EQ(w.state().hdmCell, 23);
    EXPECT_EQ(hartmannCaption(w), QStringLiteral("当前哈特曼光阑为A2"));
    EXPECT_EQ(w.state().hdmBandTop, 20);
    clickKnob(knob, Qt::RightButton);
    EXPECT_EQ(knob->cell(), 1);
    EXPECT_EQ(hartmannCaption(w), QStringLiteral("当前哈特曼光阑为C258"));
    EXPECT_EQ(w.state().hdmBandTop, -1);
    EXPECT_EQ(w.state().hdmBandHeight, 5);
}

TEST(Filters, ChoosingAFilterChecksOnlyItAndSetsItsLimits)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    struct Row {
        int index;
        int low, high;
    };
    // Index 3 is chosen twice in a row because a checkable item could switch itself off when
    // triggered again; it has to stay checked. The ZWB row has equal limits, and no filter, index
    // 5, gets the widest ones.
    const Row rows[] = {{3, 5200, 10000}, {3, 5200, 10000}, {4, 3250, 3250}, {0, 3250, 10000},
                        {1, 3000, 10000}, {2, 4000, 10000}, {5, 0, 20000}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.index);
        QAction *item = filterItem(w, r.index);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(w.state().filterIndex, r.index);
        EXPECT_EQ(w.state().filterLow, r.low);
        EXPECT_EQ(w.state().filterHigh, r.high);
        // Counting the checked items over all six shows that the earlier choice was cleared, which
        // looking at the new item alone would not.
        int checked = 0;
        for (int i = 0; i < 6; ++i)
            checked += filterItem(w, i)->isChecked();
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(item->isChecked());
    }
    QMenu *filterMenu = named<QMenu>(w.hartmann(), "ppLv");
    ASSERT_NE(filterMenu, nullptr);
    QStringList menu;
    for (QAction *a : filterMenu->actions())
        menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The order of the menu is the order of the filter indexes, with a separator before the last
    // item.
    EXPECT_EQ(menu, (QStringList{"BB3(3250至10000)", "BB1(3000至10000)", "BB6(4000至10000)", "JB6(5200至10000)",
                                 "ZWB(3250)", "-", "无滤色镜"}));
}

// Opens the grating panel for each test and finds its controls by name at each use, so no test
// keeps a pointer of its own.
class Grating : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.window->grating().show();
    }
    void setAngle(int count) { f.window->grating().setGratingAngle(count, true); }
    TfrmContent &w() { return *f.window; }
    kit::TLXuanNiu *knob() { return named<kit::TLXuanNiu>(w().grating(), "xuan"); }
    int counter() { return named<kit::TDCounter>(w().grating(), "dCount")->number(); }
    platform::ImageControl *strip() { return named<platform::ImageControl>(w().grating(), "imgMu"); }
    ContentFixture f;
};

// At 875 a right click and at 730 a left click have nowhere to go. The knob's cell is checked too:
// if it turned while the counter stood still, the two would drift apart.
TEST_F(Grating, KnobIsHeldStillAtBothLimits)
{
    for (auto [count, button] : {std::pair{875, Qt::RightButton}, std::pair{730, Qt::LeftButton}}) {
        SCOPED_TRACE(count);
        setAngle(count);
        const int cell = knob()->cell();
        const int window = w().state().muWindowX;
        clickKnob(knob(), button);
        EXPECT_EQ(counter(), count);
        EXPECT_EQ(w().state().gratingCount, count);
        EXPECT_EQ(knob()->cell(), cell);
        EXPECT_EQ(w().state().muWindowX, window);
    }
}

TEST_F(Grating, HoldingTheRightButtonCountsUpAndStopsAtTheTop)
{
    setAngle(850);
    // The press itself counts one step, before any repetition. From 851 it takes 24 ticks to reach
    // 875, so the other 16 of the 40 prove that the limit holds while the button stays down. The
    // timer is fired by hand, which keeps the test free of waiting.
    QTest::mousePress(knob(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(counter(), 851);
    for (int tick = 0; tick < 40; ++tick)
        knob()->repeatTimer().fire();
    QTest::mouseRelease(knob(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(counter(), 875);
    EXPECT_EQ(w().state().gratingCount, 875);
    EXPECT_EQ(w().state().muWindowX, 319);
    EXPECT_FALSE(knob()->repeatTimer().enabled());
}

TEST_F(Grating, AKnobStepMovesTheWindowToTheComputedPlace)
{
    setAngle(782);
    EXPECT_EQ(w().state().muWindowX, 114);
    clickKnob(knob(), Qt::RightButton);
    EXPECT_EQ(counter(), 783);
    EXPECT_EQ(w().state().muWindowX, 116);
}

TEST_F(Grating, DragStartsOnlyStrictlyInsideTheWindowWithTheLeftButton)
{
    setAngle(783); // window at 116
    struct Row {
        const char *what;
        Qt::MouseButton button;
        int x, y;
        bool drags;
    };
    // The window is 110 wide, so at 116 its right border is 226. Border pixels do not count as
    // inside, and neither do rows 3 and 48.
    const Row rows[] = {{"left border pixel", Qt::LeftButton, 116, 20, false},
                        {"right border", Qt::LeftButton, 226, 20, false},
                        {"top row 3", Qt::LeftButton, 150, 3, false},
                        {"row 48", Qt::LeftButton, 150, 48, false},
                        {"right button inside", Qt::RightButton, 150, 20, false},
                        {"inside", Qt::LeftButton, 117, 4, true}};
    for (const Row &r : rows) {
        // Ends whatever drag the previous row may have begun, so that each row is judged alone.
        w().grating().imgMuMouseUp();
        w().grating().imgMuMouseDown(r.button, r.x, r.y);
        EXPECT_EQ(bool(w().grating().dragging()), r.drags) << r.what;
    }
}

TEST_F(Grating, DraggingMovesTheWindowAndTheCounterFollows)
{
    setAngle(783);
    QTest::mousePress(strip(), Qt::LeftButton, {}, QPoint(150, 20));
    // The window moves by the distance of the mouse, not to its position: 5 pixels to the right
    // take it from 116 to 121.
    QTest::mouseMove(strip(), QPoint(155, 20));
    EXPECT_EQ(w().state().muWindowX, 121);
    EXPECT_EQ(counter(), 785) << "window 121 is 78.5 degrees, truncated";
    EXPECT_EQ(w().state().gratingCount, counter());

    QTest::mouseMove(strip(), QPoint(399, 20));
    // Called directly because x 900 lies outside the strip, which is 400 wide. The window is
    // already held at 320 by then.
    w().grating().imgMuMouseMove(900, 20);
    EXPECT_EQ(w().state().muWindowX, 320);
    EXPECT_EQ(counter(), 875);
    // Distance is taken from the last mouse position, not from the press. Going from 900 to 890
    // therefore gives 320 - 10 = 310; measured from the press at 150, the window would still be
    // stuck at its limit.
    w().grating().imgMuMouseMove(890, 20);
    EXPECT_EQ(w().state().muWindowX, 310) << "the first move back acts at once";
    QTest::mouseRelease(strip(), Qt::LeftButton, {}, QPoint(390, 20));
    EXPECT_FALSE(w().grating().dragging());
    // Without the end of the drag this move would pull the window far to the left.
    w().grating().imgMuMouseMove(100, 20);
    EXPECT_EQ(w().state().muWindowX, 310) << "no drag after the release";
    EXPECT_EQ(named<platform::Panel>(w().grating(), "palTitle03")->caption(), QStringLiteral("按住鼠标左键拖动胶片，粗调光栅转角"));
}

TEST(GratingStrip, LinesAndWindowArePaintedWhereTheyBelong)
{
    const QImage strip = apparatus::stripPicture(100);
    using platform::pixelColor;
    const platform::Color blue = platform::clLightBlue, white = platform::clWhite;
    EXPECT_EQ(strip.size(), QSize(400, 60));
    // Window (100, 2)-(210, 45), exclusive edges.
    EXPECT_EQ(pixelColor(strip, 99, 20), white);
    // The line's colour wins over the blue of the window, so the lines have to be painted after
    // it.
    EXPECT_EQ(pixelColor(strip, 100, 20), platform::rgb(98, 10, 218)) << "the 4340 line lies on the window's edge";
    EXPECT_EQ(pixelColor(strip, 209, 44), blue);
    EXPECT_EQ(pixelColor(strip, 210, 44), white);
    EXPECT_EQ(pixelColor(strip, 150, 45), white);
    EXPECT_EQ(pixelColor(strip, 150, 1), white);
    EXPECT_EQ(pixelColor(strip, 150, 2), blue);
    // Each line is a thin stroke on rows 4..41 with a mark three columns wide beside it, from x +
    // 2 to x + 4, that ends before row 40. The unequal probes compare with the line's own colour,
    // so they work on white and on the window's blue alike.
    for (const apparatus::StripLine &l : apparatus::stripLines()) {
        SCOPED_TRACE(l.x);
        EXPECT_EQ(pixelColor(strip, l.x, 4), l.color);
        EXPECT_EQ(pixelColor(strip, l.x, 41), l.color);
        EXPECT_NE(pixelColor(strip, l.x, 42), l.color) << "end point left out";
        EXPECT_NE(pixelColor(strip, l.x, 3), l.color);
        for (int dx : {2, 3, 4})
            EXPECT_EQ(pixelColor(strip, l.x + dx, 20), l.color) << dx;
        EXPECT_NE(pixelColor(strip, l.x + 1, 20), l.color);
        EXPECT_NE(pixelColor(strip, l.x + 5, 20), l.color);
        EXPECT_EQ(pixelColor(strip, l.x + 3, 5), l.color);
        EXPECT_NE(pixelColor(strip, l.x + 3, 40), l.color);
    }
}

} // namespace
