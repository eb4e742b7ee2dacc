// The three-lens window: the scenes of its menu, the blinking of the removed lens, the rays,
// and its life as a modal window of the main window.
#include "kit/Cuss.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"
#include "theory/Mirrow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using theory::TfrmMirrowSystem;

namespace {

// Drives a TfrmMirrowSystem through its menu actions and hand-fired timer ticks and reads the
// result from the pixels of imgShow. Choosing a scene redraws lenses, labels and axis without
// rays; a tick of tmrMirrow adds the rays, and a tick of tmrFlash swaps the picture of the removed
// lens. Whole-picture comparisons are therefore made after a choice and before the next ray tick,
// while checks during blinking read one spot that the rays miss. The last two tests open the
// window through N3Click and script it while it is modal.
constexpr Color darkGreen = rgb(0, 128, 0), yellow = rgb(255, 255, 0);

Color at(const TfrmMirrowSystem &w, int x, int y)
{
    return pixelColor(w.imgShow->image(), x, y);
}

// The picture lies on the drawing at `corner`; where the white axis (row 99, x 30..403) runs
// over it, the axis shows.
bool shows(const TfrmMirrowSystem &w, QPoint corner, const QImage &picture, bool crossedByAxis = false)
{
    // RGB32 makes the comparison independent of the stored format and lets setPixel take a colour,
    // which in an indexed image would be a palette index.
    QImage want = picture.convertToFormat(QImage::Format_RGB32);
    // Row 99 of the drawing is row 99 − corner.y() of the picture: 33 for a lens whose top is at
    // 66. The full width is whitened, so the picture must lie within columns 30 to 403 and reach
    // over row 99.
    if (crossedByAxis)
        for (int x = 0; x < want.width(); ++x)
            want.setPixel(x, 99 - corner.y(), qRgb(255, 255, 255));
    return w.imgShow->image().copy(QRect(corner, want.size())).convertToFormat(QImage::Format_RGB32) == want;
}
bool shows(const TfrmMirrowSystem &w, QPoint corner, const ImageControl *picture)
{
    return shows(w, corner, picture->image());
}
bool showsOnAxis(const TfrmMirrowSystem &w, QPoint corner, const ImageControl *picture)
{
    return shows(w, corner, picture->image(), true);
}

bool allBlack(const TfrmMirrowSystem &w, QRect r)
{
    // QRect's bottom() and right() are the last row and column inside, hence <=. An empty
    // rectangle counts as black.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (at(w, x, y) != clBlack)
                return false;
    return true;
}

QList<QAction *> items(const TfrmMirrowSystem &w)
{
    // In scene order, so scene n is entry n − 1; choose() and the check-mark tests depend on it.
    return {w.mi01, w.mi02, w.mi03, w.mi04};
}

void choose(TfrmMirrowSystem &w, int scene)
{
    // Triggering the action takes the same path as a user's choice, check mark included. The scene
    // must be 1 to 4, as the index is not checked.
    items(w)[scene - 1]->trigger();
}

QPoint lens(const TfrmMirrowSystem &w, int index)
{
    // The corners are read from the window at each call, so the checks follow the places it holds
    // at that moment. The index is 0 to 2, one less than the lens number.
    const QPoint corners[3] = {{w.lens1X, w.lens1Y}, {w.lens2X, w.lens2Y}, {w.lens3X, w.lens3Y}};
    return corners[index];
}

// A pixel of a lens picture that no ray and not the axis ever touches: the rays' dots lie on
// columns 5k and the axis on row 99.
constexpr QPoint lensSpot(3, 20);

Color lensColour(const TfrmMirrowSystem &w, int index)
{
    // The same offset is used here and in pictureColour(), so one pixel tells which picture lies
    // on the lens, even after the rays have been drawn.
    const QPoint p = lens(w, index) + lensSpot;
    return at(w, p.x(), p.y());
}

Color pictureColour(const ImageControl *picture)
{
    return pixelColor(picture->image(), lensSpot.x(), lensSpot.y());
}

TEST(MirrowWindow, OpensOnAllThreeLensesWithOnlyTheRaysRunning)
{
    // The window is neither shown nor given an event loop, so no real tick comes in and the
    // picture holds no rays.
    TfrmMirrowSystem w;
    EXPECT_EQ(w.size(), QSize(442, 248));
    EXPECT_EQ(w.imgShow->image().size(), QSize(434, 198));
    EXPECT_EQ(w.lensMode, 1);
    EXPECT_TRUE(w.mi01->isChecked());
    EXPECT_FALSE(w.mi02->isChecked() || w.mi03->isChecked() || w.mi04->isChecked());
    EXPECT_TRUE(w.tmrMirrow->enabled());
    EXPECT_EQ(w.tmrMirrow->interval(), 100);
    // With no lens removed there is nothing to blink, so the flash timer waits for scenes 2 to 4.
    EXPECT_FALSE(w.tmrFlash->enabled());
    EXPECT_EQ(w.tmrFlash->interval(), 300);
    EXPECT_EQ(w.palStatus->caption(), QStringLiteral("红色透镜为被取去透镜的位置(用鼠标右键来选择取去的透镜)"));
    // The mirror's top is under its label (335, 1)-(407, 14).
    EXPECT_TRUE(shows(w, {365, 14}, w.imgFS->image().copy(0, 8, 29, 178), true));
    EXPECT_TRUE(shows(w, {335, 1}, w.imgt4));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(showsOnAxis(w, lens(w, i), w.imgMirrow)) << "lens " << i + 1;
    EXPECT_EQ(at(w, 30, 99), clWhite) << "axis starts at x 30";
    EXPECT_EQ(at(w, 403, 99), clWhite);
    EXPECT_EQ(at(w, 404, 99), clBlack) << "the axis leaves out its end point";
    EXPECT_EQ(at(w, 29, 99), clBlack);
}

TEST(MirrowWindow, RightButtonOnThePictureOpensTheSceneMenu)
{
    TfrmMirrowSystem w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mousePress(w.imgShow, Qt::RightButton, {}, QPoint(100, 40));
    // Reached while the menu is still open, so opening it must not wait for a choice.
    EXPECT_TRUE(w.popMirrow->isVisible());
    EXPECT_EQ(w.popMirrow->actions(), items(w));
    w.popMirrow->close();
}

// Scene `from` differs from `scene` in each row, so that the check mark has to move. oldDot must
// be black in the new scene before its first tick, or the wipe check would fail for another
// reason.
struct SceneCase : testing_support::NamedRow {
    int from, scene;
    bool flashing;
    bool labelsBelow;
    QPoint oldDot; // a dot of the rays of scene `from`
};

class MirrowScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(MirrowScenes, MenuChoiceMovesTheCheckMarkAndRedrawsTheScene)
{
    const SceneCase &c = GetParam();
    TfrmMirrowSystem w;
    choose(w, c.from);
    w.tmrMirrow->fire();
    // Proves the old scene did draw a ray here; otherwise the black pixel at the end would say
    // nothing.
    ASSERT_NE(at(w, c.oldDot.x(), c.oldDot.y()), clBlack);
    choose(w, c.scene);

    EXPECT_EQ(w.lensMode, c.scene);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(items(w)[i]->isChecked(), i == c.scene - 1) << "item mi0" << i + 1;
    EXPECT_EQ(w.tmrFlash->enabled(), c.flashing);
    // Scene 2 removes index 0, scene 4 index 2; scene 1 gives −1, which matches no lens.
    const int removed = c.scene - 2;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(showsOnAxis(w, lens(w, i), i == removed ? w.imgNoM : w.imgMirrow)) << "lens " << i + 1;
    const ImageControl *labels[3] = {w.imgt1, w.imgt2, w.imgt3};
    for (int i = 0; i < 3; ++i) {
        // Labels start 23 columns left of the lens, and 20 rows above its top or 76 below it. For
        // a lens at (150, 66) that is (127, 46) or (127, 142), the latter 10 rows under a lens 66
        // rows high.
        const QPoint above = lens(w, i) + QPoint(-23, -20), below = lens(w, i) + QPoint(-23, 76);
        EXPECT_TRUE(shows(w, c.labelsBelow ? below : above, labels[i])) << "label " << i + 1;
        EXPECT_TRUE(allBlack(w, QRect(c.labelsBelow ? above : below, labels[i]->image().size())))
            << "nothing at the other place of label " << i + 1;
    }
    // No tick has passed since the choice, so the new scene's rays cannot cover the spot.
    EXPECT_EQ(at(w, c.oldDot.x(), c.oldDot.y()), clBlack) << "the rays of the last scene are wiped";
}

INSTANTIATE_TEST_SUITE_P(Table, MirrowScenes,
                         ::testing::Values(SceneCase{{"AllLenses"}, 3, 1, false, false, {315, 1}},
                                           SceneCase{{"Lens1Removed"}, 3, 2, true, false, {315, 1}},
                                           SceneCase{{"Lens2RemovedLabelsBelow"}, 2, 3, true, true, {300, 117}},
                                           SceneCase{{"Lens3Removed"}, 3, 4, true, false, {315, 1}}),
                         testing_support::RowName());

class MirrowFlash : public ::testing::TestWithParam<int> {};

TEST_P(MirrowFlash, RemovedLensBlinksRedAndBlackOnItsTicks)
{
    const int scene = GetParam(), removed = scene - 2;
    TfrmMirrowSystem w;
    // The colours come from the pictures themselves. The checks below make sure that red, normal
    // and black can be told apart at this spot, without which the blinking could not be seen.
    const Color red = pictureColour(w.imgNoM), normal = pictureColour(w.imgMirrow);
    ASSERT_NE(red, normal);
    ASSERT_NE(red, clBlack);
    ASSERT_EQ(pictureColour(w.imgMask), clBlack);
    choose(w, scene);
    // The choice itself shows the lens red, so the first tick must turn it black.
    ASSERT_EQ(lensColour(w, removed), red);
    // Two full rounds, to show that the blinking comes back to red and goes on.
    for (const Color expected : {clBlack, red, clBlack, red}) {
        w.tmrFlash->fire();
        EXPECT_EQ(lensColour(w, removed), expected);
        for (int i = 0; i < 3; ++i) {
            if (i != removed) {
                EXPECT_EQ(lensColour(w, i), normal) << "lens " << i + 1 << " stays";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, MirrowFlash, ::testing::Values(2, 3, 4),
                         [](const auto &info) { return "Scene" + std::to_string(info.param); });

TEST(MirrowWindow, BackToAllLensesStopsTheBlinkingAndRestoresTheLens)
{
    TfrmMirrowSystem w;
    choose(w, 4);
    // One tick leaves the lens in its black half, the state in which a missing redraw would show
    // most plainly.
    w.tmrFlash->fire();
    ASSERT_EQ(lensColour(w, 2), clBlack);
    choose(w, 1);
    EXPECT_FALSE(w.tmrFlash->enabled());
    EXPECT_EQ(lensColour(w, 2), pictureColour(w.imgMirrow));
    w.tmrFlash->fire(); // a tick already on its way changes nothing
    EXPECT_EQ(lensColour(w, 2), pictureColour(w.imgMirrow));
}

// The ray (150, 69) → (270, 189) of scene 4 rises one row a column; its dots lie at x = 150 + 5k
// and are dark green where (150 + x − 5 × phase) mod 3 = 0.
TEST(MirrowWindow, RaysOfTheSceneRunOneDotFurtherEachTick)
{
    TfrmMirrowSystem w;
    choose(w, 4);
    // A tick draws with the current phase and then advances it: this one uses phase 0 and leaves
    // 1.
    w.tmrMirrow->fire();
    EXPECT_EQ(at(w, 155, 74), yellow);
    EXPECT_EQ(at(w, 160, 79), yellow);
    // Phase 0: 150 + 165 = 315 divides by 3, while 150 + 155 = 305 and 150 + 160 = 310 do not.
    EXPECT_EQ(at(w, 165, 84), darkGreen);
    EXPECT_EQ(at(w, 230, 149), yellow);
    EXPECT_EQ(at(w, 270, 189), darkGreen) << "the last dot";
    EXPECT_EQ(at(w, 157, 76), clBlack) << "between the dots";
    EXPECT_EQ(w.rayPhase, 1);
    w.tmrMirrow->fire();
    // Phase 1: 150 + 155 − 5 = 300, so the dark green dot is now at 155.
    EXPECT_EQ(at(w, 155, 74), darkGreen);
    EXPECT_EQ(at(w, 160, 79), yellow);
    EXPECT_EQ(at(w, 165, 84), yellow);
    w.tmrMirrow->fire();
    EXPECT_EQ(at(w, 160, 79), darkGreen);
    // Phase 2 put the dot at 160, as 310 − 10 = 300. Three phases are enough, since a shift of 15
    // changes nothing modulo 3, so the count returns to 0.
    EXPECT_EQ(w.rayPhase, 0);

    choose(w, 1);
    w.tmrMirrow->fire();
    // Column 230 is dot 16 of the old ray, so a leftover of scene 4 would show here.
    EXPECT_EQ(at(w, 230, 149), clBlack) << "scene 1 has no ray there";
}

// Two rays of scene 3 run out at the top: they end one row above the picture, and no stray
// dot of theirs lands on the top row.
TEST(MirrowWindow, RaysLeavingAtTheTopStopAtTheEdge)
{
    TfrmMirrowSystem w;
    choose(w, 3);
    w.tmrMirrow->fire();
    EXPECT_EQ(at(w, 315, 1), darkGreen) << "S → (320, −1) just below the edge";
    // Five columns before the end the ray is at 130 − 131 × 165 / 170, about 2.8, drawn in row 2.
    // The next dot would be at row −1, outside the picture.
    EXPECT_EQ(at(w, 235, 2), yellow) << "(70, 130) → (240, −1)";
    // Covers the full width of row 0, so a dot pulled back from row −1 to the edge would be found.
    EXPECT_TRUE(allBlack(w, {0, 0, 434, 1}));
}

TEST(MirrowWindow, ClosingStopsTheTimersAndReopeningStartsAtAllLenses)
{
    testing_support::ContentFixture f;
    int opening = 0;
    testing_support::ModalScript modal([&](QDialog &d) {
        auto &w = dynamic_cast<TfrmMirrowSystem &>(d);
        ++opening;
        if (opening == 1) {
            // Scene 3 with one ray tick moves the scene, check mark, phase, flash timer and label
            // places off their opening values, so the second opening has something to prove.
            choose(w, 3);
            w.tmrMirrow->fire();
            QTest::mouseDClick(w.MPanel1, Qt::LeftButton, {}, QPoint(20, 5));
            EXPECT_FALSE(w.isVisible());
            EXPECT_FALSE(w.tmrMirrow->enabled());
            EXPECT_FALSE(w.tmrFlash->enabled());
            return;
        }
        EXPECT_EQ(w.lensMode, 1);
        EXPECT_EQ(w.rayPhase, 0);
        EXPECT_TRUE(w.mi01->isChecked());
        EXPECT_FALSE(w.mi03->isChecked());
        EXPECT_FALSE(w.tmrFlash->enabled());
        // Index 1 is the lens that scene 3 had removed, and the next check wants its label above
        // again, where scene 3 had put it below.
        EXPECT_TRUE(showsOnAxis(w, lens(w, 1), w.imgMirrow));
        EXPECT_TRUE(shows(w, lens(w, 1) + QPoint(-23, -20), w.imgt2));
    });
    f.window->N3Click();
    f.window->N3Click();
    // Shows that the script ran at both openings; its checks would otherwise be skipped unnoticed.
    EXPECT_EQ(opening, 2);
}

// Real time: while the modal window is open, the ray timer ticks every 100 ms and, with a lens
// taken away, the flash timer every 300 ms. A busy machine may delay ticks, never add them.
TEST(MirrowWindow, TimersTickAtTheirIntervalsWhileOpen)
{
    testing_support::ContentFixture f;
    int rays = 0, flashes = 0;
    qint64 elapsed = 0;
    testing_support::ModalScript modal([&](QDialog &d) {
        auto &w = dynamic_cast<TfrmMirrowSystem &>(d);
        // Without a removed lens the flash timer stands still and there would be no flashes to
        // count.
        choose(w, 2);
        // Copies of the handlers, since onTimer is replaced next. The wrappers hold them by value
        // because these locals end with the script, while ticks may still come.
        auto drawRays = w.tmrMirrow->onTimer, blink = w.tmrFlash->onTimer;
        w.tmrMirrow->onTimer = [&, drawRays] { ++rays, drawRays(); };
        w.tmrFlash->onTimer = [&, blink] { ++flashes, blink(); };
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(1000);
        elapsed = clock.elapsed();
    });
    f.window->N3Click();
    // About 10 ray ticks and 3 flashes are due in a second; the lower bounds of 4 and 1 only ask
    // that both timers run.
    EXPECT_GE(rays, 4);
    EXPECT_LE(rays, elapsed / 100 + 1);
    EXPECT_GE(flashes, 1);
    // Whole-number division: 1000 ms allows 3 + 1 = 4 flashes, the extra one for an interval
    // already under way when the clock started.
    EXPECT_LE(flashes, elapsed / 300 + 1);
}

} // namespace
