// The hand wheels by the keyboard: Tab reaches them with a focus mark, a held ← or → turns the
// focused wheel exactly as the held left or right button does (the same steps on the same ticks,
// the same cues and boxes), the key's own repeats add nothing, and its release or the focus
// leaving stops the wheel.
#include "ElectrodeStand.h"
#include "apparatus/rules/ElectrodeWords.h"
#include "media/Cues.h"
#include "support/NamedRows.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

using namespace electrode_test;

namespace {

// The stand on a shown, active window with the panel open, so that a wheel can hold the focus.
struct Keys : Stand {
    // A Geometry lists upperX, upperY, lowerX, lowerY and lowerZ in that order, so the default
    // puts the upper tip at y 18 and the lower at y 161, a gap of 143, with both x at 0.
    explicit Keys(Geometry at = {0, 18, 0, 161, 0}, WheelCells cells = {}) : Stand(at, cells)
    {
        w.show();
        w.activateWindow();
        // Qt gives no widget the keyboard focus while its window is inactive, so the result is
        // kept for the tests to check before they rely on the focus.
        active = QTest::qWaitForWindowActive(&w);
        panel.move(100, 50);
        panel.show();
    }
    QWidget *wheel(int n) const { return panel.wheelImage(n); }
    void focus(int n) { wheel(n)->setFocus(Qt::TabFocusReason); }
    // One press with no release, so the wheel counts as held until keyUp. The event goes straight
    // to wheel n whether or not it has the focus, unlike key() below.
    void keyDown(int n, Qt::Key k) { QTest::keyPress(wheel(n), k); }
    void keyUp(int n, Qt::Key k) { QTest::keyRelease(wheel(n), k); }
    // What a held key sends between two ticks: its own repeats, each a release and a press
    // marked as repeated, as the X server delivers them.
    void repeats(int n, Qt::Key k, int count = 3)
    {
        // The release comes first in each pair, so the key is down again after every round. The
        // last constructor argument marks the event as auto-repeated, which the QTest key calls do
        // not do.
        for (int i = 0; i < count; ++i) {
            QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, QString(), true);
            QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(wheel(n), &up);
            QApplication::sendEvent(wheel(n), &down);
        }
    }
    // As the clock does: a stopped timer does not tick.
    void clockTick()
    {
        if (turning())
            tick();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        // Tab moves on from wherever the focus is, so the target is looked up at each call; with
        // nothing focused the window gets the key.
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &w, k, mods);
    }
    bool active = false;
};

Qt::Key keyOf(Qt::MouseButton b)
{
    return b == Qt::LeftButton ? Qt::Key_Left : Qt::Key_Right;
}

// Everything a held wheel can change, at one moment.
struct Moment {
    Geometry geometry;
    // Filled in the order of apparatus::wheelNumbers, so the index is a place in that list and not
    // a wheel number.
    std::array<int, 5> cells;
    QList<QImage> wheelPictures;
    QImage projection, view;
    QList<Entry> boxes;
    QStringList sounds;
    bool turning;
    int activeWheel, wheelButton, level;
};

Moment moment(Stand &t)
{
    // Aggregate initialisation goes by the order of the fields. projection and view share a type,
    // as do the last three numbers, so swapping two of them would still compile. The two empty
    // braces are filled by the loop.
    Moment m{t.geometry(), {}, {}, t.projection(), t.view(),
             t.messages.entries(), t.f.audio->played, t.turning(), t.panel.activeWheel(),
             t.panel.wheelButton(), t.w.state().electrodesLevel};
    for (int i = 0; i < 5; ++i) {
        m.cells[std::size_t(i)] = t.cell(apparatus::wheelNumbers[std::size_t(i)]);
        m.wheelPictures << t.shownCell(apparatus::wheelNumbers[std::size_t(i)]);
    }
    return m;
}

enum class Outcome { Turns, OutOfRange, Levelled };

struct HoldCase : testing_support::NamedRow {
    int wheel;
    Qt::MouseButton button;
    Geometry from;
    // The starting cell of all the wheels, not only of the held one.
    int cell;
    // Ticks offered, not steps taken. The rows that end in a box have one tick more than the wheel
    // needs to stop, so the moment after the stop is compared too.
    int ticks;
    Outcome outcome;
};

enum class Route { Mouse, Key };

// Press, the ticks one by one, release: the moments after each.
QList<Moment> hold(const HoldCase &c, Route route)
{
    Keys t(c.from, WheelCells::all(c.cell));
    // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a function returning a
    // list cannot do.
    EXPECT_TRUE(t.active);
    EXPECT_EQ(t.w.state().electrodesLevel, 0);
    EXPECT_EQ(t.panel.activeWheel(), 0) << "no wheel held before";
    const Qt::Key key = keyOf(c.button);
    QList<Moment> moments;
    if (route == Route::Key) {
        t.focus(c.wheel);
        EXPECT_TRUE(t.wheel(c.wheel)->hasFocus());
        t.keyDown(c.wheel, key);
    } else {
        t.press(c.wheel, c.button);
    }
    // The list gets ticks + 2 moments: index 0 after the press, index n after tick n, and the last
    // after the release.
    moments << moment(t);
    for (int n = 0; n < c.ticks; ++n) {
        // Only the key route gets repeats, three pairs before each tick. If one of them took a
        // step or let the wheel go, the moments would part from the mouse's at the next index.
        if (route == Route::Key)
            t.repeats(c.wheel, key);
        t.clockTick();
        moments << moment(t);
    }
    if (route == Route::Key)
        t.keyUp(c.wheel, key);
    else
        t.release(c.wheel, c.button);
    moments << moment(t);
    return moments;
}

class WheelKeys : public ::testing::TestWithParam<HoldCase> {};

TEST_P(WheelKeys, AHeldArrowKeyDoesWhatTheHeldButtonDoesTickForTick)
{
    const HoldCase &c = GetParam();
    const QList<Moment> byMouse = hold(c, Route::Mouse);
    const QList<Moment> byKey = hold(c, Route::Key);
    // The loop below indexes both lists with one counter, so a difference in length has to end the
    // test here.
    ASSERT_EQ(byKey.size(), byMouse.size());

    // What the mouse does here, so that the comparison is about something.
    const Moment &held = byMouse[byMouse.size() - 2];
    // held is the moment after the last tick with the button still down, index 3 of 0 to 4 in a
    // row with three ticks. A box must have come by then, before any release.
    const QList<Entry> boxes = c.outcome == Outcome::Turns        ? QList<Entry>{}
                               : c.outcome == Outcome::OutOfRange ? QList<Entry>{outOfRange}
                                                                  : QList<Entry>{levelledBox};
    EXPECT_EQ(held.boxes, boxes);
    EXPECT_EQ(held.turning, c.outcome == Outcome::Turns);
    // True of the stopped rows as well, since they start two steps short of their stop.
    EXPECT_NE(held.geometry, c.from);
    EXPECT_EQ(byMouse.front().geometry, c.from) << "the press alone takes no step";
    EXPECT_FALSE(byMouse.back().turning);

    for (qsizetype i = 0; i < byMouse.size(); ++i) {
        SCOPED_TRACE(i == 0 ? std::string("after the press")
                     : i == byMouse.size() - 1 ? std::string("after the release")
                                               : "after tick " + std::to_string(i));
        const Moment &m = byMouse[i], &k = byKey[i];
        EXPECT_EQ(k.geometry, m.geometry);
        EXPECT_EQ(k.cells, m.cells);
        EXPECT_TRUE(k.wheelPictures == m.wheelPictures) << "the wheels' pictures";
        EXPECT_TRUE(k.projection == m.projection) << "the projection";
        EXPECT_TRUE(k.view == m.view) << "the electrode view";
        EXPECT_EQ(k.boxes, m.boxes);
        EXPECT_EQ(k.sounds, m.sounds);
        EXPECT_EQ(k.turning, m.turning);
        EXPECT_EQ(k.activeWheel, m.activeWheel);
        EXPECT_EQ(k.wheelButton, m.wheelButton);
        EXPECT_EQ(k.level, m.level);
    }
}

// Three steps either way stay in range on each wheel. Wheel 2 to the right comes closest: lowerY
// goes 162, 163, 164, and 164 is still allowed.
constexpr Geometry freeSpot{0, 18, 0, 161, 0};

// In wheel1RightUpToItsStop upperY goes 14, 13, 12, the third tick is refused and the fourth finds
// the wheel stopped. In wheel1LeftIntoTheLevel upperY goes 21, 22, 23, so the second tick
// completes {0, 23, 0, 160, 2} and the third does nothing. The cells differ so that some holds
// wrap, as 7, 8, 0 does for wheel 4.
INSTANTIATE_TEST_SUITE_P(
    Holds, WheelKeys,
    ::testing::Values(
        HoldCase{"wheel1Right", 1, Qt::RightButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel1Left", 1, Qt::LeftButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel2Right", 2, Qt::RightButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel2Left", 2, Qt::LeftButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel3Right", 3, Qt::RightButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel3Left", 3, Qt::LeftButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel4Right", 4, Qt::RightButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel4Left", 4, Qt::LeftButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel6Right", 6, Qt::RightButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel6Left", 6, Qt::LeftButton, freeSpot, 1, 3, Outcome::Turns},
        HoldCase{"wheel1RightUpToItsStop", 1, Qt::RightButton, {0, 14, 0, 161, 0}, 5, 4, Outcome::OutOfRange},
        HoldCase{"wheel2LeftUpToItsStop", 2, Qt::LeftButton, {0, 14, 0, 160, 0}, 0, 4, Outcome::OutOfRange},
        HoldCase{"wheel3LeftUpToItsStop", 3, Qt::LeftButton, {0, 23, -18, 160, 0}, 8, 4, Outcome::OutOfRange},
        HoldCase{"wheel4RightUpToItsStop", 4, Qt::RightButton, {0, 23, 18, 160, 0}, 7, 4, Outcome::OutOfRange},
        HoldCase{"wheel6RightUpToItsStop", 6, Qt::RightButton, {0, 23, 0, 160, 13}, 2, 4, Outcome::OutOfRange},
        HoldCase{"wheel1LeftIntoTheLevel", 1, Qt::LeftButton, {0, 21, 0, 160, 2}, 4, 3, Outcome::Levelled},
        HoldCase{"wheel2RightIntoTheLevel", 2, Qt::RightButton, {0, 21, 0, 158, 2}, 4, 3, Outcome::Levelled},
        HoldCase{"wheel3LeftIntoTheLevel", 3, Qt::LeftButton, {2, 23, 2, 160, 2}, 4, 3, Outcome::Levelled},
        HoldCase{"wheel4RightIntoTheLevel", 4, Qt::RightButton, {0, 23, -2, 160, 2}, 4, 3, Outcome::Levelled},
        HoldCase{"wheel6RightIntoTheLevel", 6, Qt::RightButton, {0, 23, 0, 160, 0}, 4, 3, Outcome::Levelled}),
    testing_support::RowName());

// ---- the key's own repeats ----

TEST(WheelKeyRepeats, AddNoStepAndDoNotLetGo)
{
    Keys t(freeSpot);
    ASSERT_TRUE(t.active);
    t.focus(1);
    t.keyDown(1, Qt::Key_Right);
    t.repeats(1, Qt::Key_Right, 10);
    EXPECT_EQ(t.geometry(), freeSpot) << "repeats before the first tick take no step";
    EXPECT_TRUE(t.turning()) << "a repeated release is no release";
    t.clockTick();
    t.repeats(1, Qt::Key_Right, 10);
    t.clockTick();
    EXPECT_EQ(t.w.state().upperY, 16) << "one step a tick, however fast the key repeats";
    EXPECT_TRUE(t.turning());
}

// A repeat must not start the wheel again that a warning stopped under the held key.
TEST(WheelKeyRepeats, DoNotRestartAWheelTheWarningStopped)
{
    // The two ways a hold ends by itself. From upperY 13 the first tick reaches 12 and the second
    // is refused. From lowerZ 1 the first tick already levels at 2, and the second clockTick finds
    // the wheel stopped.
    for (const auto &[wheel, key, from, box] :
         {std::tuple{1, Qt::Key_Right, Geometry{0, 13, 0, 161, 0}, outOfRange},
          std::tuple{6, Qt::Key_Right, Geometry{0, 23, 0, 160, 1}, levelledBox}}) {
        SCOPED_TRACE(wheel);
        Keys t(from);
        ASSERT_TRUE(t.active);
        t.focus(wheel);
        t.keyDown(wheel, key);
        t.clockTick();
        t.clockTick();
        ASSERT_FALSE(t.turning());
        const Geometry stopped = t.geometry();
        for (int n = 0; n < 5; ++n) {
            t.repeats(wheel, key);
            t.clockTick();
        }
        EXPECT_FALSE(t.turning());
        EXPECT_EQ(t.geometry(), stopped);
        EXPECT_EQ(t.messages.entries(), QList<Entry>{box}) << "one box for one hold";

        // A fresh press goes on, as a fresh press of the button does.
        t.keyUp(wheel, key);
        t.keyDown(wheel, key);
        EXPECT_TRUE(t.turning());
    }
}

TEST(WheelKeyRepeats, ARepeatWithoutItsPressStartsNothing)
{
    Keys t;
    ASSERT_TRUE(t.active);
    t.focus(2);
    // The wheel sees a release and then a press, both marked as repeated, with no real press
    // before them.
    t.repeats(2, Qt::Key_Left);
    EXPECT_FALSE(t.turning());
    EXPECT_EQ(t.panel.activeWheel(), 0);
}

// ---- letting go ----

struct LetGoCase : testing_support::NamedRow {
    // Plain function pointers, given the test's own Keys when called, because the rows are built
    // before any stand exists.
    void (*letGo)(Keys &);
    QWidget *(*focusAfter)(Keys &); // nullptr: not checked
};

class WheelLetGo : public ::testing::TestWithParam<LetGoCase> {};

TEST_P(WheelLetGo, StopsTheWheel)
{
    const LetGoCase &c = GetParam();
    Keys t(freeSpot);
    ASSERT_TRUE(t.active);
    t.focus(3);
    t.keyDown(3, Qt::Key_Left);
    t.clockTick();
    // One step to the left takes both upperX and lowerX from 0 to -1, which proves that the wheel
    // was turning before letGo.
    ASSERT_EQ(t.w.state().upperX, -1);
    ASSERT_TRUE(t.turning());
    c.letGo(t);
    EXPECT_FALSE(t.turning());
    t.clockTick();
    EXPECT_EQ(t.geometry(), (Geometry{-1, 18, -1, 161, 0}));
    if (c.focusAfter) {
        EXPECT_EQ(QApplication::focusWidget(), c.focusAfter(t));
    }
    // The key's late release, wherever it lands now, turns nothing.
    QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : &t.w, Qt::Key_Left);
    // In the releaseOfTheKey row that was a second release of the same key; in the others it
    // reached a widget that had not seen the press.
    EXPECT_FALSE(t.turning());
    EXPECT_EQ(t.geometry(), (Geometry{-1, 18, -1, 161, 0}));
}

// The return type is written out where imgShow is returned, because a lambda converts to a
// function pointer only if the return types are identical.
INSTANTIATE_TEST_SUITE_P(
    Ways, WheelLetGo,
    ::testing::Values(
        LetGoCase{"releaseOfTheKey", [](Keys &t) { t.keyUp(3, Qt::Key_Left); }, nullptr},
        LetGoCase{"tabToTheNextWheel", [](Keys &t) { t.key(Qt::Key_Tab); },
                  [](Keys &t) { return t.wheel(4); }},
        LetGoCase{"escapeHidesThePanel", [](Keys &t) { t.key(Qt::Key_Escape); },
                  [](Keys &t) -> QWidget * { return t.w.imgShow; }},
        LetGoCase{"focusTakenElsewhere", [](Keys &t) { t.w.imgShow->setFocus(Qt::OtherFocusReason); },
                  [](Keys &t) -> QWidget * { return t.w.imgShow; }}),
    testing_support::RowName());

TEST(WheelKeys, OtherKeysTurnNothing)
{
    Keys t(freeSpot);
    ASSERT_TRUE(t.active);
    t.focus(1);
    // The keys are pressed and left down, so a hold begun by one of them would still show below.
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return})
        t.keyDown(1, k);
    EXPECT_FALSE(t.turning());
    EXPECT_EQ(t.panel.activeWheel(), 0);
}

// ---- Tab, the mark, the hint line and the names ----

TEST(WheelFocus, TabGoesFromThePictureDownTheWheelsToTheViewSwitch)
{
    Keys t;
    ASSERT_TRUE(t.active);
    t.w.imgShow->setFocus(Qt::TabFocusReason);
    // The picture may take more than one Tab before it lets the focus go; the limit of 20 keeps a
    // focus that is stuck there from hanging the test.
    for (int n = 0; n < 20 && t.w.imgShow->hasFocus(); ++n)
        t.key(Qt::Key_Tab);
    const QList<QWidget *> order{t.wheel(1), t.wheel(2), t.wheel(3), t.wheel(4), t.wheel(6),
                                 t.control<QToolButton>("sbSwitch")};
    for (QWidget *stop : order) {
        EXPECT_EQ(QApplication::focusWidget(), stop) << stop->objectName().toStdString();
        t.key(Qt::Key_Tab);
    }
    EXPECT_TRUE(t.w.imgShow->hasFocus()) << "and back into the picture";
    t.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), order[5]);
    t.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.wheel(6));
}

TEST(WheelFocus, MarkedOnTheEdgeWhileFocusedAndAClickDoesNotFocus)
{
    Keys t;
    ASSERT_TRUE(t.active);
    QWidget *wheel = t.wheel(2);
    t.w.imgShow->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(wheel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(t.w.imgShow->hasFocus()) << "the mouse behaves as it did";

    const QImage unfocused = wheel->grab().toImage();
    t.focus(2);
    ASSERT_TRUE(wheel->hasFocus());
    const QImage focused = wheel->grab().toImage();
    // The mark may use only the outer two pixels of each side. The inner part must therefore match
    // while the whole image differs.
    const QRect inner = wheel->rect().adjusted(2, 2, -2, -2);
    EXPECT_EQ(focused.copy(inner), unfocused.copy(inner)) << "the mark leaves the picture alone";
    EXPECT_NE(focused, unfocused) << "the focus is marked on the edge";
    // Turning redraws the picture under the mark; the mark stays until the focus goes.
    t.keyDown(2, Qt::Key_Right);
    t.clockTick();
    t.keyUp(2, Qt::Key_Right);
    // Grabbed before the focus moves to wheel 3, so turnedFocused and turned show the same cell
    // with and without the mark.
    const QImage turnedFocused = wheel->grab().toImage();
    t.focus(3);
    const QImage turned = wheel->grab().toImage();
    EXPECT_NE(turned.copy(inner), unfocused.copy(inner)) << "the wheel turned";
    EXPECT_EQ(turnedFocused.copy(inner), turned.copy(inner));
    EXPECT_NE(turnedFocused, turned);
    // QImages of different formats compare as unequal even when they look alike, so both sides are
    // brought to one format.
    EXPECT_EQ(turned.convertToFormat(QImage::Format_RGB32),
              t.panel.wheelImage(2)->image().convertToFormat(QImage::Format_RGB32))
        << "without the focus, the bare picture";
}

TEST(WheelFocus, TheFocusWritesTheWheelsHintAsThePointerDoes)
{
    Keys t;
    ASSERT_TRUE(t.active);
    for (int wheel : apparatus::wheelNumbers) {
        SCOPED_TRACE(wheel);
        // Overwritten for each wheel, so the text has to come from this focus change.
        t.hintLine()->setCaption(QStringLiteral("before"));
        t.focus(wheel);
        EXPECT_EQ(t.hintLine()->caption(), apparatus::wheelHint(wheel));
    }
}

TEST(WheelFocus, AScreenReaderFindsAFocusableDialByItsName)
{
    Keys t;
    ASSERT_TRUE(t.active);
    // With only wheel 4 focused, the loop checks the focused flag both set and clear.
    t.focus(4);
    for (int wheel : apparatus::wheelNumbers) {
        SCOPED_TRACE(wheel);
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(t.wheel(wheel));
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Dial);
        // Called as its hint calls it, with its reading.
        EXPECT_EQ(i->text(QAccessible::Name), apparatus::wheelHint(wheel).left(3) + QStringLiteral("：") +
                                                  apparatus::wheelReading(t.w.state(), wheel));
        EXPECT_TRUE(i->state().focusable);
        EXPECT_EQ(bool(i->state().focused), wheel == 4);
    }
}

} // namespace
