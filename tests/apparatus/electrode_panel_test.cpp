// The electrode panel on a main window: wheels held with the mouse, the repeat, the range and
// levelling warnings, the hints and cursors, the view switch and what the views show.
#include "ElectrodeStand.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/rules/Electrodes.h"
#include "app/view/HotSpots.h"
#include "media/Cues.h"
#include "platform/Cursors.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

using apparatus::ElectrodePanel;
using platform::MessageKind;
using platform::MessageRecorder;
using testing_support::ContentFixture;
using namespace electrode_test;

namespace {

TEST(ElectrodePanelWiring, TheWindowHoldsOnePanelWithItsWheelTimerSetTo100Ms)
{
    ContentFixture f;
    // findChildren searches the whole tree below the window, so a second panel at any depth would
    // be counted.
    const auto panels = f.window->findChildren<ElectrodePanel *>();
    ASSERT_EQ(panels.size(), 1);
    EXPECT_EQ(panels.first(), &f.window->electrodes());
    EXPECT_EQ(panels.first()->objectName(), QStringLiteral("palAShow"));
    const platform::Timer *timer = testing_support::named<platform::Timer>(f.window->electrodes(), "tmrButton");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
}

TEST(ElectrodeWheel1, RightButtonFromUpperY15FallsTo12ThenIsRefused)
{
    WheelCells cells;
    // From cell 5 the three good steps give 6, 7 and 8. Cell 8 is the last, so the refused fourth
    // step wraps to 0 and the undo has to wrap back.
    cells.b1 = 5;
    Stand t({0, 15, 0, 161, 0}, cells);
    t.press(1, Qt::RightButton);
    EXPECT_EQ(t.panel.activeWheel(), 1);
    // The right button is kept as 1; the middle one shows up as 2 in a redraw row further down.
    EXPECT_EQ(t.panel.wheelButton(), 1);
    EXPECT_TRUE(t.turning());
    EXPECT_EQ(t.w.state().upperY, 15) << "the first step comes one interval after the press";

    for (int expected : {14, 13, 12}) {
        t.tick();
        EXPECT_EQ(t.w.state().upperY, expected);
    }
    EXPECT_EQ(t.cell(1), 8);
    EXPECT_EQ(t.shownCell(1), t.cellPicture(8));
    EXPECT_TRUE(t.turning());
    // Reaching 12 is allowed and silent; only the step to 11 brings the warning.
    EXPECT_TRUE(t.messages.entries().isEmpty());

    QImage shownWhileBoxOpen;
    // The hook runs while the box is open, so the picture caught here shows that the cell was put
    // back before the warning and not after it.
    t.messages.onShow = [&](const Entry &) { shownWhileBoxOpen = t.shownCell(1); };
    t.tick();
    EXPECT_EQ(t.w.state().upperY, 12);
    EXPECT_FALSE(t.turning()) << "the wheel stops although the button is held";
    EXPECT_EQ(t.messages.entries(), QList<Entry>{outOfRange});
    EXPECT_EQ(t.f.audio->played, QStringList{media::warning(2).file});
    EXPECT_EQ(t.cell(1), 8) << "back from cell 0 to cell 8";
    EXPECT_EQ(t.shownCell(1), t.cellPicture(8));
    EXPECT_EQ(shownWhileBoxOpen, t.cellPicture(8));
}

// A tick that would leave the range changes nothing and stops the wheel with the warning.
struct RefusalCase {
    const char *name;
    int wheel;
    Qt::MouseButton button;
    // Already on a limit, so the very first tick is one step too many.
    Geometry at;
    int cell;
};

// googletest finds PrintTo through the namespace of its argument and prints the row's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class ElectrodeRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ElectrodeRefusal, UndoesTheStepAndItsCell)
{
    const RefusalCase &c = GetParam();
    WheelCells cells;
    // Indexed by wheel number; the other wheels keep their default cells.
    cells[c.wheel] = c.cell;
    Stand t(c.at, cells);
    t.press(c.wheel, c.button);
    t.tick();
    EXPECT_EQ(t.geometry(), c.at);
    EXPECT_EQ(t.cell(c.wheel), c.cell);
    EXPECT_EQ(t.shownCell(c.wheel), t.cellPicture(c.cell));
    EXPECT_FALSE(t.turning());
    EXPECT_EQ(t.messages.entries(), QList<Entry>{outOfRange});
    EXPECT_EQ(t.f.audio->played, QStringList{media::warning(2).file});
}

// In the first row the gap is 164 - 29 = 135, and a step to the left would make upperY 30 and the
// gap 134. The other rows pass the limit of a single coordinate: upperY 12, lowerY 164, x 20 or
// -20, lowerZ -10 or 15. Turning left from cell 0 or right from cell 8 also wraps the picture
// before the undo.
INSTANTIATE_TEST_SUITE_P(
    Limits, ElectrodeRefusal,
    ::testing::Values(
        RefusalCase{"wheel1LeftClosesGapBelow135", 1, Qt::LeftButton, {0, 29, 0, 164, 0}, 3},
        RefusalCase{"wheel2LeftAboveUpperY12", 2, Qt::LeftButton, {0, 12, 0, 160, 0}, 0},
        RefusalCase{"wheel2RightBelowLowerY164", 2, Qt::RightButton, {0, 23, 0, 164, 0}, 8},
        RefusalCase{"wheel3RightUpperXPast20", 3, Qt::RightButton, {20, 23, 0, 160, 0}, 4},
        RefusalCase{"wheel3LeftLowerXPastMinus20", 3, Qt::LeftButton, {0, 23, -20, 160, 0}, 0},
        RefusalCase{"wheel4RightLowerXPast20", 4, Qt::RightButton, {0, 23, 20, 160, 0}, 8},
        RefusalCase{"wheel6LeftLowerZPastMinus10", 6, Qt::LeftButton, {0, 23, 0, 160, -10}, 0},
        RefusalCase{"wheel6RightLowerZPast15", 6, Qt::RightButton, {0, 23, 0, 160, 15}, 7}),
    [](const auto &info) { return std::string(info.param.name); });

// Each held wheel moves its own fields one step per tick and turns its picture.
struct TurnCase {
    const char *name;
    int wheel;
    Qt::MouseButton button;
    Geometry afterTwoTicks; // from {0, 18, 0, 161, 0}
    int cellAfterTwoTicks;  // from cell 1
};

void PrintTo(const TurnCase &c, std::ostream *os)
{
    *os << c.name;
}

class ElectrodeTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(ElectrodeTurn, MovesItsFieldsAndTurnsItsPicture)
{
    const TurnCase &c = GetParam();
    // From cell 1 two ticks to the right give 2 and 3, while two to the left give 0 and then 8, so
    // the left rows cover the wrap.
    Stand t({0, 18, 0, 161, 0}, WheelCells::all(1));
    t.press(c.wheel, c.button);
    t.tick();
    t.tick();
    EXPECT_EQ(t.geometry(), c.afterTwoTicks);
    EXPECT_EQ(t.cell(c.wheel), c.cellAfterTwoTicks);
    EXPECT_EQ(t.shownCell(c.wheel), t.cellPicture(c.cellAfterTwoTicks));
    // Only the held wheel's picture may turn, even where two wheels move the same field, as 3 and
    // 4 both move lowerX.
    for (int other : apparatus::wheelNumbers) {
        if (other != c.wheel) {
            EXPECT_EQ(t.cell(other), 1) << "wheel " << other;
        }
    }
    // This holds for the middle button as well: its hold runs until the release although no tick
    // moves a tip.
    EXPECT_TRUE(t.turning());
    EXPECT_TRUE(t.messages.entries().isEmpty());
    t.release(c.wheel, c.button);
    EXPECT_FALSE(t.turning());
}

// Wheel 1 moves upperY alone and so changes the gap, wheel 2 moves both y, wheel 3 both x, wheel 4
// lowerX and wheel 6 lowerZ. The right button decreases upperY on wheel 1 but increases it on
// wheel 2, so a sign cannot be carried over from one wheel to the next.
INSTANTIATE_TEST_SUITE_P(
    Wheels, ElectrodeTurn,
    ::testing::Values(
        TurnCase{"wheel1Right", 1, Qt::RightButton, {0, 16, 0, 161, 0}, 3},
        TurnCase{"wheel1Left", 1, Qt::LeftButton, {0, 20, 0, 161, 0}, 8},
        TurnCase{"wheel2Right", 2, Qt::RightButton, {0, 20, 0, 163, 0}, 3},
        TurnCase{"wheel2Left", 2, Qt::LeftButton, {0, 16, 0, 159, 0}, 8},
        TurnCase{"wheel3Right", 3, Qt::RightButton, {2, 18, 2, 161, 0}, 3},
        TurnCase{"wheel3Left", 3, Qt::LeftButton, {-2, 18, -2, 161, 0}, 8},
        TurnCase{"wheel4Right", 4, Qt::RightButton, {0, 18, 2, 161, 0}, 3},
        TurnCase{"wheel4Left", 4, Qt::LeftButton, {0, 18, -2, 161, 0}, 8},
        TurnCase{"wheel6Right", 6, Qt::RightButton, {0, 18, 0, 161, 2}, 3},
        TurnCase{"wheel6Left", 6, Qt::LeftButton, {0, 18, 0, 161, -2}, 8},
        TurnCase{"middleButtonTurnsNothing", 1, Qt::MiddleButton, {0, 18, 0, 161, 0}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ElectrodeWheel2, LeftButtonLiftsBothTipsKeepingTheGap)
{
    // upperY ends at 16, still clear of its limit of 12, so all four ticks take a step.
    Stand t({0, 20, 0, 160, 2});
    t.press(2, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step) {
        t.tick();
        SCOPED_TRACE(step);
        EXPECT_EQ(t.w.state().upperY, 20 - step);
        EXPECT_EQ(t.w.state().lowerY - t.w.state().upperY, 140);
        // the tips in the projection follow: top rows at 26 + upperY and lowerY - 82
        EXPECT_EQ(t.projectionAt(53, 26 + 20 - step), upperTipColour);
        // After the first step upperY is 19 and lowerY 159, so the tips start at rows 45 and 77.
        // Fifteen rows further down, at 60 and 92, the face must show again.
        EXPECT_EQ(t.projectionAt(53, 26 + 20 - step + 15), faceColour);
        EXPECT_EQ(t.projectionAt(53, 160 - 82 - step), lowerTipColour);
        EXPECT_EQ(t.projectionAt(53, 160 - 82 - step + 15), faceColour);
    }
}

// The step that completes the levelling stops the wheel with the success; one more clears it.
struct LevellingCase {
    const char *name;
    int wheel;
    Qt::MouseButton button;
    // One tick with this wheel and button leads to {0, 23, 0, 160, 2}, the levelled position.
    Geometry oneStepAway;
};

void PrintTo(const LevellingCase &c, std::ostream *os)
{
    *os << c.name;
}

class ElectrodeLevelling : public ::testing::TestWithParam<LevellingCase> {};

TEST_P(ElectrodeLevelling, LastStepAnnouncesSuccessAndTheNextWithdrawsIt)
{
    const LevellingCase &c = GetParam();
    Stand t(c.oneStepAway);
    ASSERT_EQ(t.w.state().electrodesLevel, 0);
    t.press(c.wheel, c.button);
    t.tick();
    EXPECT_EQ(t.geometry(), (Geometry{0, 23, 0, 160, 2}));
    EXPECT_EQ(t.w.state().electrodesLevel, 1);
    EXPECT_FALSE(t.turning()) << "the wheel stops at once";
    EXPECT_EQ(t.messages.entries(), QList<Entry>{levelledBox});
    EXPECT_EQ(t.f.audio->played, QStringList{media::warning(1).file});

    // The wheel stopped by itself under the held button, so going on takes a release and a new
    // press.
    t.release(c.wheel, c.button);
    t.press(c.wheel, c.button);
    t.tick();
    // In the wheel 6 row lowerZ goes on from 2 to 3. That withdraws the level silently: the wheel
    // keeps turning and the number of boxes stays at one.
    EXPECT_NE(t.geometry(), (Geometry{0, 23, 0, 160, 2}));
    EXPECT_EQ(t.w.state().electrodesLevel, 0);
    EXPECT_TRUE(t.turning());
    EXPECT_EQ(t.messages.entries().size(), 1);
}

// Five ways to the same position. Wheel 2 takes the y values 22 and 159 to 23 and 160, and wheel 3
// takes both x from 1 to 0. Because y grows downwards, a larger upperY means a lower upper tip.
INSTANTIATE_TEST_SUITE_P(
    LastSteps, ElectrodeLevelling,
    ::testing::Values(
        LevellingCase{"wheel6BringsLowerZTo2", 6, Qt::RightButton, {0, 23, 0, 160, 1}},
        LevellingCase{"wheel1LowersUpperTo23", 1, Qt::LeftButton, {0, 22, 0, 160, 2}},
        LevellingCase{"wheel2LowersBoth", 2, Qt::RightButton, {0, 22, 0, 159, 2}},
        LevellingCase{"wheel3CentresBoth", 3, Qt::LeftButton, {1, 23, 1, 160, 2}},
        LevellingCase{"wheel4CentresLower", 4, Qt::RightButton, {0, 23, -1, 160, 2}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- hints and cursors ----

void hover(QWidget *widget)
{
    // The move is sent to the widget itself with no button down, so where the real pointer stands
    // plays no part.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

struct HintCase {
    const char *name;
    // A function and not a pointer, because the rows are built before any window exists; the test
    // calls it with its own.
    std::function<QWidget *(app::TfrmContent &)> control;
    const char *hint;
    int cursor;
};

void PrintTo(const HintCase &c, std::ostream *os)
{
    *os << c.name;
}

class ElectrodeHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(ElectrodeHint, HoverWritesTheHintLineAndSetsTheHand)
{
    const HintCase &c = GetParam();
    Stand t;
    // Overwritten first, so the expected text can only come from the hover.
    t.hintLine()->setCaption(QStringLiteral("before"));
    QWidget *control = c.control(t.w);
    ASSERT_NE(control, nullptr);
    hover(control);
    EXPECT_EQ(t.hintLine()->caption(), QString::fromUtf8(c.hint));
    EXPECT_EQ(platform::cursorNumber(control), c.cursor);
}

// The row for wheel 4 expects a text that says 手轮5, so the number the user reads is not always the
// number the code uses. The wheels share cursor 1 and the switch has 2.
INSTANTIATE_TEST_SUITE_P(
    Controls, ElectrodeHint,
    ::testing::Values(
        HintCase{"wheel1", [](app::TfrmContent &w) -> QWidget * { return testing_support::named<platform::ImageControl>(w.electrodes(), "imgB1"); }, "手轮1调节电极垂直方向上的距离", 1},
        HintCase{"wheel2", [](app::TfrmContent &w) -> QWidget * { return testing_support::named<platform::ImageControl>(w.electrodes(), "imgB2"); }, "手轮2调节电极中心的高度", 1},
        HintCase{"wheel3", [](app::TfrmContent &w) -> QWidget * { return testing_support::named<platform::ImageControl>(w.electrodes(), "imgB3"); }, "手轮3使上下电极在水平面转动", 1},
        HintCase{"wheel4", [](app::TfrmContent &w) -> QWidget * { return testing_support::named<platform::ImageControl>(w.electrodes(), "imgB4"); }, "手轮5使下电极在水平面转动", 1},
        HintCase{"wheel6", [](app::TfrmContent &w) -> QWidget * { return testing_support::named<platform::ImageControl>(w.electrodes(), "imgB6"); }, "手轮6使下电极沿光轴方向移动", 1},
        HintCase{"viewSwitch", [](app::TfrmContent &w) -> QWidget * { return testing_support::named<QToolButton>(w.electrodes(), "sbSwitch"); }, "切换观察视角", 2}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the view switch ----

TEST(ElectrodeViewSwitch, PressedHandWhileDownAndClickTurnsTheViewOnly)
{
    Stand t({3, 17, -2, 161, 4});
    ASSERT_EQ(t.w.state().electrodeView, 1) << "the front view first";
    QToolButton *sb = t.control<QToolButton>("sbSwitch");
    ASSERT_NE(sb, nullptr);

    QTest::mousePress(sb, Qt::LeftButton, {}, QPoint(5, 5));
    // Cursor 3 lasts only while the button is down. The release inside the button also completes
    // the click, which takes electrodeView from 1 to -1.
    EXPECT_EQ(platform::cursorNumber(sb), 3);
    QTest::mouseRelease(sb, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(platform::cursorNumber(sb), 2);
    EXPECT_EQ(t.w.state().electrodeView, -1);
    // This one pixel tells the views apart: it is housing in the side view and stand in the front
    // view.
    EXPECT_EQ(t.viewAt(150, 10), housingColour) << "side view shown";

    QTest::mouseClick(sb, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(t.w.state().electrodeView, 1);
    EXPECT_EQ(t.viewAt(150, 10), standColour) << "front view shown";
    EXPECT_EQ(t.geometry(), (Geometry{3, 17, -2, 161, 4}));
}

TEST(ElectrodeViewSwitch, Wheel6MovesOnlyTheSideViewsLowerHolder)
{
    Stand t({0, 23, 0, 160, 0});
    ASSERT_EQ(t.w.state().electrodeView, 1) << "the front view first";
    // Drawn explicitly so that the reference pictures show the current geometry; copy() gives them
    // their own pixels, which later drawing cannot change.
    t.panel.drawElectrodes();
    const QImage frontBefore = t.view().copy();
    const QImage projectionBefore = t.projection().copy();
    t.press(6, Qt::RightButton);
    t.tick();
    EXPECT_EQ(t.view(), frontBefore);
    EXPECT_EQ(t.projection(), projectionBefore);

    t.panel.sbSwitchClick();
    // the lower holder (120 wide, from lowerZ - 30) now ends at column 90
    EXPECT_EQ(t.viewAt(90, 140), lowerHolderColour);
    // The tick made lowerZ 1, so the holder starts at column 1 - 30 = -29 and the last of its 120
    // columns is -29 + 119 = 90.
    EXPECT_EQ(t.viewAt(91, 140), housingColour);
}

// ---- what redraws the views ----

struct RedrawCase {
    const char *name;
    // Each row wipes the views itself, because the right moment differs: before the press in one
    // row and after it in another.
    std::function<void(Stand &)> action;
};

void PrintTo(const RedrawCase &c, std::ostream *os)
{
    *os << c.name;
}

class ElectrodeRedraw : public ::testing::TestWithParam<RedrawCase> {};

// Both views wiped, so that only a new drawing can show the electrodes.
void blankViews(Stand &t)
{
    t.control("imgHShow")->canvas().fillRect({0, 0, 125, 142});
    t.control("imgAdjust")->canvas().fillRect({0, 0, 180, 270});
}

TEST_P(ElectrodeRedraw, BothViewsShowTheCurrentGeometry)
{
    Stand t({-5, 29, 6, 164, 0});
    // The electrode view pixels checked below are those of the front view.
    ASSERT_EQ(t.w.state().electrodeView, 1) << "the front view first";
    GetParam().action(t);
    // The upper tip starts at column 53 - 5 = 48 and row 26 + 29 = 55, so column 47 is still face.
    // The lower one starts at column 53 + 6 = 59 and row 164 - 82 = 82.
    EXPECT_EQ(t.projectionAt(48, 55), upperTipColour);
    EXPECT_EQ(t.projectionAt(47, 55), faceColour);
    EXPECT_EQ(t.projectionAt(59, 82), lowerTipColour);
    EXPECT_EQ(t.viewAt(68, 35), qRgb(250, 0, 0)) << "upper rod";
    EXPECT_EQ(t.viewAt(79, 144), qRgb(0, 250, 0)) << "lower rod";
    EXPECT_EQ(t.viewAt(0, 18), qRgb(128, 128, 255));
    EXPECT_EQ(t.viewAt(0, 19), standColour);
}

// A failed ASSERT inside one of these lambdas leaves only the lambda; the failure is recorded, but
// the test body still goes on to its pixel checks.
INSTANTIATE_TEST_SUITE_P(
    Triggers, ElectrodeRedraw,
    ::testing::Values(
        RedrawCase{"openingFromTheHotSpot",
                   [](Stand &t) {
                       blankViews(t);
                       t.w.experiment().setStepDiaphragm(8);
                       const std::optional<QPoint> stand = view::pointOn(t.w.picture().hotRect, view::electrodeStand);
                       ASSERT_TRUE(stand);
                       // The click below is given no position and works from the hot spot the
                       // mouse move has recorded, so the move has to come first.
                       t.w.imgShowMouseMove(stand->x(), stand->y());
                       ASSERT_EQ(t.w.picture().hotSpot, view::electrodeStand);
                       t.w.imgShowClick();
                       EXPECT_FALSE(t.w.electrodes().isHidden());
                   }},
        RedrawCase{"pressOnAWheel",
                   [](Stand &t) {
                       blankViews(t);
                       t.press(3, Qt::LeftButton);
                   }},
        RedrawCase{"tickOfAMiddleButton",
                   [](Stand &t) {
                       // The press draws the views already; only the tick may draw them again.
                       t.press(1, Qt::MiddleButton);
                       // With the middle button held the geometry keeps the values the pixel
                       // checks expect, so this row shows that a tick redraws even when nothing
                       // has moved.
                       ASSERT_EQ(t.panel.activeWheel(), 1);
                       ASSERT_EQ(t.panel.wheelButton(), 2);
                       blankViews(t);
                       t.tick();
                   }}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- the real clock ----

TEST(ElectrodeRepeat, HeldWheelStepsNoFasterThanEvery100msUntilReleased)
{
    Stand t({0, 20, 0, 161, 0});
    QElapsedTimer clock;
    // Started before the press, so that the measured time contains both intervals in full.
    clock.start();
    t.press(1, Qt::RightButton);
    EXPECT_EQ(t.w.state().upperY, 20) << "a press alone does not step";
    // At most 18 and not exactly 18, since a further step may fall in before the condition is
    // looked at again. The 5000 ms are only an upper bound for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return t.w.state().upperY <= 18; }, 5000));
    // Two steps are two whole intervals of the wheel timer; the timer never fires early.
    EXPECT_GE(clock.elapsed(), 2 * 100 - 1);
    t.release(1, Qt::RightButton);
    // Read after the release, because more than two steps may have been taken by then. The 300 ms
    // that follow span three intervals, enough for a timer still running to show itself.
    const int stopped = t.w.state().upperY;
    QTest::qWait(300);
    EXPECT_EQ(t.w.state().upperY, stopped);
}

} // namespace
