#include "KitTestSupport.h"
#include "kit/LXuanNiu.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using kit::TLXuanNiu;
using namespace kittest;

namespace {

// A knob whose events write "BeforeInc@cell", "AfterInc@cell", … and the mouse events into one log.
struct Knob {
    explicit Knob(int cells, int cell = 1) : knob(nullptr, 3, 3)
    {
        knob.setCellCount(cells);
        knob.setBitMap(makeStrip(16 * cells, 20, cells));
        knob.setCell(cell);
        logMouseEvents(knob, log);
        const auto before = [this](const char *what) {
            return [this, what](QObject *sender, bool &canChange) {
                EXPECT_EQ(sender, &knob);
                EXPECT_TRUE(canChange) << "every call starts with CanChange true";
                log << QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(knob.cell());
                if (onBefore)
                    onBefore();
                canChange = !refuse;
            };
        };
        const auto after = [this](const char *what) {
            return [this, what](QObject *sender) {
                EXPECT_EQ(sender, &knob);
                log << QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(knob.cell());
            };
        };
        knob.OnBeforeInc = before("BeforeInc");
        knob.OnBeforeDec = before("BeforeDec");
        knob.OnAfterInc = after("AfterInc");
        knob.OnAfterDec = after("AfterDec");
    }
    void press(Qt::MouseButton b) { QTest::mousePress(&knob, b, {}, QPoint(2, 2)); }
    void release(Qt::MouseButton b) { QTest::mouseRelease(&knob, b, {}, QPoint(2, 2)); }
    bool repeating() { return knob.repeatTimer().enabled(); }

    TLXuanNiu knob;
    QStringList log;
    bool refuse = false;
    std::function<void()> onBefore;
};

// ---- one press: wrap-around both ways ----

struct WrapCase : Case {
    int cells, start;
    Qt::MouseButton button;
    int expected;
};

class KnobWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(KnobWrap, OnePressTurnsOneCell)
{
    const WrapCase &c = GetParam();
    Knob k(c.cells, c.start);
    k.press(c.button);
    k.release(c.button);
    EXPECT_EQ(k.knob.cell(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Presses, KnobWrap,
                         ::testing::Values(WrapCase{"RightFromLastWrapsTo1", 11, 11, Qt::RightButton, 1},
                                           WrapCase{"LeftFrom1WrapsToLast", 11, 1, Qt::LeftButton, 11},
                                           WrapCase{"RightForward", 8, 4, Qt::RightButton, 5},
                                           WrapCase{"LeftBackward", 8, 4, Qt::LeftButton, 3},
                                           WrapCase{"OneCellRight", 1, 1, Qt::RightButton, 1},
                                           WrapCase{"OneCellLeft", 1, 1, Qt::LeftButton, 1},
                                           WrapCase{"MiddleNoStep", 8, 4, Qt::MiddleButton, 4}),
                         CaseName());

// ---- event order of a press and its release ----

struct OrderCase : Case {
    int cells;
    Qt::MouseButton button;
    bool refuse;
    QStringList events;  // press and release
    bool repeatsWhileHeld;
};

class KnobOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(KnobOrder, EventsOfPressAndRelease)
{
    const OrderCase &c = GetParam();
    Knob k(c.cells, 1);
    k.refuse = c.refuse;
    k.press(c.button);
    EXPECT_EQ(k.repeating(), c.repeatsWhileHeld);
    k.release(c.button);
    EXPECT_FALSE(k.repeating());
    EXPECT_EQ(k.log, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KnobOrder,
    ::testing::Values(
        OrderCase{"RightAccepted", 8, Qt::RightButton, false,
                  {"BeforeInc@1", "AfterInc@2", "down R 2,2", "up R 2,2"}, true},
        OrderCase{"LeftAccepted", 8, Qt::LeftButton, false,
                  {"BeforeDec@1", "AfterDec@8", "down L 2,2", "click", "up L 2,2"}, true},
        OrderCase{"RightRefused", 8, Qt::RightButton, true, {"BeforeInc@1", "down R 2,2", "up R 2,2"}, false},
        OrderCase{"LeftRefused", 8, Qt::LeftButton, true, {"BeforeDec@1", "down L 2,2", "click", "up L 2,2"}, false},
        OrderCase{"OneCellStillRaisesBoth", 1, Qt::RightButton, false,
                  {"BeforeInc@1", "AfterInc@1", "down R 2,2", "up R 2,2"}, true},
        OrderCase{"MiddleOnlyMouseEvents", 8, Qt::MiddleButton, false, {"down M 2,2", "up M 2,2"}, false}),
    CaseName());

// ---- holding a button ----

TEST(Knob, HoldTurnsOnEveryTickWithoutMouseEvents)
{
    Knob k(8, 1);
    k.press(Qt::RightButton);
    // A hold of 1 s: ticks at 150, 300, …, 900 ms.
    for (int i = 0; i < 6; ++i)
        k.knob.repeatTimer().fire();
    EXPECT_EQ(k.knob.cell(), 8);
    EXPECT_EQ(k.log.count(QStringLiteral("down R 2,2")), 1);
    EXPECT_EQ(k.log.filter(QStringLiteral("AfterInc")).size(), 7);
    k.release(Qt::RightButton);
    EXPECT_FALSE(k.repeating());
}

TEST(Knob, RefusedRepeatKeepsTheTimerAndAsksAgain)
{
    Knob k(8, 3);
    k.press(Qt::LeftButton);
    ASSERT_EQ(k.knob.cell(), 2);
    k.log.clear();
    k.refuse = true;
    k.knob.repeatTimer().fire();
    EXPECT_EQ(k.knob.cell(), 2);
    EXPECT_TRUE(k.repeating());
    k.refuse = false;
    k.knob.repeatTimer().fire();
    EXPECT_EQ(k.knob.cell(), 1);
    EXPECT_EQ(k.log, (QStringList{"BeforeDec@2", "BeforeDec@2", "AfterDec@1"}));
}

TEST(Knob, ReleaseOfEitherButtonStopsAndANewPressSetsTheDirection)
{
    Knob k(8, 4);
    k.press(Qt::RightButton); // 5
    k.press(Qt::LeftButton);  // 4, repeats now go backward
    k.knob.repeatTimer().fire();
    EXPECT_EQ(k.knob.cell(), 3);
    k.release(Qt::RightButton); // the left one is still held
    EXPECT_FALSE(k.repeating());
}

TEST(Knob, RefusedPressWhileTurningKeepsTheOldDirection)
{
    Knob k(8, 4);
    k.press(Qt::RightButton); // 5
    k.refuse = true;
    k.press(Qt::LeftButton);
    k.refuse = false;
    EXPECT_TRUE(k.repeating());
    k.knob.repeatTimer().fire();
    EXPECT_EQ(k.knob.cell(), 6);
}

// The grating knob holds still at its limit by writing the cell back in OnBeforeInc.
TEST(Knob, CellIsReadAgainAfterTheBeforeEvent)
{
    Knob k(11, 11);
    k.onBefore = [&k] {
        if (k.knob.cell() == 11)
            k.knob.setCell(10);
    };
    k.press(Qt::RightButton);
    EXPECT_EQ(k.knob.cell(), 11);
    EXPECT_EQ(k.log.mid(0, 2), (QStringList{"BeforeInc@11", "AfterInc@11"}));
    EXPECT_TRUE(k.repeating());
}

struct DoubleCase : Case {
    Qt::MouseButton button;
    int expected;
    int dblClicks;
};

class KnobDoubleClick : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(KnobDoubleClick, EachPressCounts)
{
    Knob k(8, 4);
    int dbl = 0;
    k.knob.OnDblClick = [&dbl](QObject *) { ++dbl; };
    const Qt::MouseButton b = GetParam().button;
    k.press(b);
    k.release(b);
    QTest::mouseDClick(&k.knob, b, {}, QPoint(2, 2));
    k.release(b);
    EXPECT_EQ(k.knob.cell(), GetParam().expected);
    EXPECT_EQ(dbl, GetParam().dblClicks);
    EXPECT_FALSE(k.repeating());
}

INSTANTIATE_TEST_SUITE_P(Buttons, KnobDoubleClick,
                         ::testing::Values(DoubleCase{"Right", Qt::RightButton, 6, 0},
                                           DoubleCase{"Left", Qt::LeftButton, 2, 1}),
                         CaseName());

// The one test on the real clock: held, the knob turns by itself, one step per interval of its
// timer (150 ms, so the press step and six repeats in a hold of 1 s), and stops on release.
// On a busy machine the ticks come late, never early (but for the 5 % a coarse timer of Qt's
// may take), so the test waits for seven steps and checks that they took six intervals at least.
TEST(KnobRealTime, HeldTurnsOncePerIntervalAndStopsOnRelease)
{
    Knob k(8, 1);
    EXPECT_EQ(k.knob.repeatTimer().interval(), 150);
    QElapsedTimer held;
    QList<qint64> steps; // when each step was asked for, from the press
    k.onBefore = [&] { steps << held.elapsed(); };
    held.start();
    k.press(Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return steps.size() >= 7; }, 20000)) << steps.size() << " steps";
    k.release(Qt::RightButton);
    const qsizetype afterRelease = steps.size();
    // Every step accepted: from cell 1, n steps forward on eight cells.
    EXPECT_EQ(k.knob.cell(), int(afterRelease % 8) + 1);
    EXPECT_GE(steps[6] - steps[0], qint64(6 * 150 * 0.95)) << "six repeats came faster than the timer's interval";
    QTest::qWait(3 * 150);
    EXPECT_EQ(steps.size(), afterRelease) << "the release stops the turning";
}

} // namespace
