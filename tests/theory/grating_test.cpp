// The grating window: turning the grating by clicks, the cells it shows, the beams and their
// colours, and its life as a modal window of the main window.
#include "kit/Cuss.h"
#include "platform/Cursors.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"
#include "theory/Theory.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace platform;
using theory::TfrmTheory;

namespace {

// Drives a TfrmTheory with mouse presses and timer ticks fired by hand, then compares the drawn
// picture, imgShow, with imgSou, the bare layout. A press repaints the cells without beams; the
// next tick lays the beams over them. The tests depend on that order: a wiped beam is looked for
// between the press and the tick, a new beam after the tick. Shown gives the pixel tests an
// exposed window, while the last two tests open the window through N2Click and script it from
// inside its modal run.
constexpr Color white = rgb(255, 255, 255), red = rgb(255, 0, 0), black = rgb(0, 0, 0),
                green = rgb(0, 255, 0), navy = rgb(0, 0, 128), aqua = rgb(0, 255, 255);

// Equal colours from at() and layout() at one point are taken to mean that nothing is painted
// there now; the tests use this both for the borders of the cells and for wiped beams.
struct Shown {
    Shown()
    {
        w.show();
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor. A window that fails to show is reported, but the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    Color at(int x, int y) const { return pixelColor(w.imgShow->image(), x, y); }
    Color layout(int x, int y) const { return pixelColor(w.imgSou->image(), x, y); }
    // A press without a release is enough, as the window acts on the button going down. The point
    // is relative to Label1.
    void click(Qt::MouseButton button) { QTest::mousePress(w.Label1, button, {}, QPoint(50, 30)); }
    QImage part(const Rect &r) const
    {
        // Right and bottom are exclusive: {226, 111, 330, 158} gives 104 by 47 pixels. Both sides
        // of a comparison are brought to RGB32, since QImage's == also compares the format.
        return w.imgShow->image().copy(r.left, r.top, r.width(), r.height()).convertToFormat(QImage::Format_RGB32);
    }
    TfrmTheory w;
};

// Cell k of a strip stretched into a place of the given size, as the program's canvas does it.
QImage stretchedCell(const ImageControl *strip, int cellWidth, int k, int w, int h)
{
    Bitmap b(w, h);
    Canvas c = b.canvas();
    // The source is cellWidth wide and the target w, so grating cell 2, columns 210 to 314, is
    // squeezed from 105 columns into 104. Rows keep their height, as h serves both rectangles.
    c.copyRect({0, 0, w, h}, strip->image(), {cellWidth * k, 0, cellWidth * k + cellWidth, h});
    return b.image().convertToFormat(QImage::Format_RGB32);
}

TEST(GratingWindow, OpensAtPositionZeroOnTheLayout)
{
    Shown s;
    EXPECT_EQ(s.w.size(), QSize(458, 348));
    EXPECT_EQ(s.w.imgShow->image().size(), QSize(450, 300));
    EXPECT_EQ(s.w.gratingStep, 0);
    // Five cells stand side by side in each strip: 5 × 105 = 525 here and 5 × 90 = 450 below.
    EXPECT_EQ(s.w.imgGS->image().size(), QSize(525, 48));
    EXPECT_EQ(s.w.imgGP->image().size(), QSize(450, 60));
    EXPECT_EQ(s.w.Label1->geometry(), QRect(224, 104, 105, 65));
    EXPECT_TRUE(s.w.tmrShow->enabled());
    EXPECT_EQ(s.w.tmrShow->interval(), 50);
    EXPECT_EQ(s.w.palTitle->caption(), QStringLiteral("在反射光栅上单击鼠标左键或右键来改变其转角"));
    EXPECT_EQ(s.at(5, 290), s.layout(5, 290));
    EXPECT_EQ(s.at(440, 5), s.layout(440, 5));
}

TEST(GratingWindow, RightClicksShowTheFiveGratingAndScreenCellsInTurn)
{
    Shown s;
    QList<QImage> gratings, screens;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        // Position 0 is checked as the window opened; each later pass builds on the clicks before
        // it.
        if (k > 0)
            s.click(Qt::RightButton);
        EXPECT_EQ(s.w.gratingStep, k);
        // At k = 3 the grating comes from columns 315 to 419 and the screen from 270 to 359.
        EXPECT_EQ(s.w.gratingSrc, (Rect{105 * k, 0, 105 * k + 105, 47}));
        EXPECT_EQ(s.w.screenSrc, (Rect{90 * k, 0, 90 * k + 90, 59}));
        const QImage grating = s.part({226, 111, 330, 158}), screen = s.part({298, 17, 387, 76});
        EXPECT_EQ(grating, stretchedCell(s.w.imgGS, 105, k, 104, 47));
        EXPECT_EQ(screen, stretchedCell(s.w.imgGP, 90, k, 89, 59));
        // Comparing with the earlier positions catches a strip that holds the same cell twice,
        // which the two comparisons above would let pass.
        for (int j = 0; j < k; ++j) {
            EXPECT_NE(grating, gratings[j]) << "grating like position " << j;
            EXPECT_NE(screen, screens[j]) << "screen like position " << j;
        }
        gratings << grating;
        screens << screen;
        // The grating covers columns 226 to 329, so 225 and 330 are the nearest columns it must
        // leave alone.
        EXPECT_EQ(s.at(225, 130), s.layout(225, 130)) << "left of the grating's place";
        EXPECT_EQ(s.at(330, 130), s.layout(330, 130)) << "right of it: the place is 104 px wide";
        EXPECT_EQ(s.at(387, 40), s.layout(387, 40)) << "right of the screen: 89 px wide";
    }
}

struct ClickCase : testing_support::NamedRow {
    int from;
    Qt::MouseButton button;
    int to;
};

class GratingClicks : public ::testing::TestWithParam<ClickCase> {};

// Beam A's first dot lies on the layout away from both cells; any press wipes it.
TEST_P(GratingClicks, EveryPressRedrawsAndTurnsWithinZeroToFour)
{
    const ClickCase &c = GetParam();
    Shown s;
    // The start position is reached by right clicks from 0, one step each, so these rows also rely
    // on the right button working.
    for (int k = 0; k < c.from; ++k)
        s.click(Qt::RightButton);
    ASSERT_EQ(s.w.gratingStep, c.from);
    s.w.tmrShow->fire();
    // Without a visible dot here, the wipe check below would also pass for a window that draws no
    // beams.
    ASSERT_NE(s.at(275, 205), s.layout(275, 205));
    s.click(c.button);
    EXPECT_EQ(s.w.gratingStep, c.to);
    EXPECT_EQ(s.at(275, 205), s.layout(275, 205)) << "the beams are wiped";
    // Holds for presses that do not turn as well: after RightAtFourStays cell 4 must be in place,
    // whole and without dots.
    EXPECT_EQ(s.part({226, 111, 330, 158}), stretchedCell(s.w.imgGS, 105, c.to, 104, 47));
}

INSTANTIATE_TEST_SUITE_P(Table, GratingClicks,
                         ::testing::Values(ClickCase{{"RightTurnsForward"}, 0, Qt::RightButton, 1},
                                           ClickCase{{"LeftTurnsBack"}, 3, Qt::LeftButton, 2},
                                           ClickCase{{"RightAtFourStays"}, 4, Qt::RightButton, 4},
                                           ClickCase{{"LeftAtZeroStays"}, 0, Qt::LeftButton, 0},
                                           ClickCase{{"MiddleNeverTurns"}, 2, Qt::MiddleButton, 2}),
                         testing_support::RowName());

// G2 runs from (70, 123) to (325, 39) at position 0 and to (315, 39) at position 1; in column
// 290 that is row 50 and row 47.
TEST(GratingWindow, BeamsOfANewPositionStartAtTheNextTick)
{
    Shown s;
    s.w.tmrShow->fire();
    // Either colour will do, since the test asks where the beam lies and not its phase. Both beams
    // start at x 70 with dots 5 columns apart, and 290 = 70 + 44 × 5, so each has a dot in this
    // column.
    const std::set<Color> g2{black, green};
    EXPECT_TRUE(g2.count(s.at(290, 50)));
    EXPECT_EQ(s.at(290, 47), s.layout(290, 47));
    s.click(Qt::RightButton);
    // Between press and tick both rows are bare: the old beam is wiped and the new one not yet
    // drawn.
    EXPECT_EQ(s.at(290, 50), s.layout(290, 50));
    EXPECT_EQ(s.at(290, 47), s.layout(290, 47));
    s.w.tmrShow->fire();
    EXPECT_TRUE(g2.count(s.at(290, 47)));
    EXPECT_EQ(s.at(290, 50), s.layout(290, 50)) << "the old beam stays gone";
}

struct BeamPixel : testing_support::NamedRow {
    int x, y;
    Color firstTick, secondTick;
};

class GratingBeams : public ::testing::TestWithParam<BeamPixel> {};

// Colour 1 lies where (x1 + x − 5p) mod 3 = 0 with p = ±beamPhase: A and F2 run backwards
// (towards their left end), E and G3 forwards.
TEST_P(GratingBeams, DotsTakeTheirColoursAndRunTheirWay)
{
    const BeamPixel &c = GetParam();
    Shown s;
    s.w.tmrShow->fire();
    EXPECT_EQ(s.at(c.x, c.y), c.firstTick);
    s.w.tmrShow->fire();
    EXPECT_EQ(s.at(c.x, c.y), c.secondTick);
}

// Dots are tested in neighbouring pairs because one pixel cannot tell a direction. In A the white
// dot is at 280 on the first tick and at 275 on the second, so it runs left; in E it goes from 100
// to 105.
INSTANTIATE_TEST_SUITE_P(Table, GratingBeams,
                         ::testing::Values(BeamPixel{{"AFirstDot"}, 275, 205, red, white},
                                           BeamPixel{{"ASecondDot"}, 280, 207, white, red},
                                           BeamPixel{{"EAt100"}, 100, 150, white, red},
                                           BeamPixel{{"EAt105"}, 105, 150, red, white},
                                           BeamPixel{{"F2At105"}, 105, 125, green, black},
                                           BeamPixel{{"F2At110"}, 110, 126, black, green},
                                           BeamPixel{{"G3At207"}, 207, 96, navy, aqua},
                                           BeamPixel{{"G3At212"}, 212, 95, aqua, navy}),
                         testing_support::RowName());

TEST(GratingWindow, PointerOverTheGratingIsTheOpenHand)
{
    Shown s;
    QTest::mouseMove(s.w.Label1, QPoint(40, 30));
    EXPECT_EQ(cursorNumber(s.w.Label1), 4);
}

TEST(GratingWindow, ClosingStopsTheAnimationAndReopeningStartsAtPositionZero)
{
    testing_support::ContentFixture f;
    int opening = 0;
    testing_support::ModalScript modal([&](QDialog &d) {
        auto &w = dynamic_cast<TfrmTheory &>(d);
        ++opening;
        if (opening == 1) {
            // Two turns leave position 2, so the zero found at the second opening cannot be a
            // value that never changed.
            w.Label1MouseDown(Qt::RightButton);
            w.Label1MouseDown(Qt::RightButton);
            QTest::mouseDClick(w.MPanel1, Qt::LeftButton, {}, QPoint(20, 5));
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(w.tmrShow->enabled());
            return;
        }
        EXPECT_EQ(w.gratingStep, 0);
        EXPECT_EQ(w.beamPhase, 0);
        EXPECT_TRUE(w.tmrShow->enabled());
    });
    f.window->N2Click();
    f.window->N2Click();
    // The checks sit inside the script, so without this count the test would pass even if no
    // window had opened.
    EXPECT_EQ(opening, 2);
}

// Real time: while the modal window is open the beams advance every 50 ms. A busy machine may
// delay ticks, never add them.
TEST(GratingWindow, AnimationTicksAtItsIntervalWhileOpen)
{
    testing_support::ContentFixture f;
    int ticks = 0;
    qint64 elapsed = 0;
    testing_support::ModalScript modal([&](QDialog &d) {
        auto &w = dynamic_cast<TfrmTheory &>(d);
        auto step = w.tmrShow->onTimer;
        // The old handler is captured by value: the local step ends with the script, while the
        // timer may still tick until the window closes.
        w.tmrShow->onTimer = [&, step] { ++ticks, step(); };
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(600);
        elapsed = clock.elapsed();
    });
    f.window->N2Click();
    // About 600 / 50 = 12 ticks are due; asking for 4 leaves room for a slow machine.
    EXPECT_GE(ticks, 4);
    // Uses the measured time because the wait may overrun. At 612 ms the limit is 12 + 1 = 13, the
    // extra one for a tick whose interval began before the clock started.
    EXPECT_LE(ticks, elapsed / 50 + 1);
}

} // namespace
