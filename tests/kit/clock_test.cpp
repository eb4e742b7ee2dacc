/*
 * Checks a TClock stopwatch mostly without waiting for real time: the tests fire its tick timer by
 * hand and then compare the time it reports, the state of the timer and the order of its events.
 * The Clock fixture builds the stopwatch on a host widget, gives it a test strip and sends its
 * three events into one log. Tables of cases feed shared test bodies for the tick arithmetic, the
 * ways of switching the power off, the refused property writes and the painted cells. The last
 * test alone waits for the timer to run by itself.
 */
#include "KitTestSupport.h"
#include "kit/Eleclock.h"
#include "platform/Messages.h"

#include <QTest>
#include <QVariant>
#include <gtest/gtest.h>

using kit::TClock;
using namespace kittest;
using platform::MessageRecorder;

namespace {

// Holds one reading, so that a single comparison covers all three parts and a failure prints the
// whole time.
struct Time {
    int minute, second, perSecond;
    bool operator==(const Time &) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of Time. Without it a mismatch would be printed as raw bytes.
void PrintTo(const Time &t, std::ostream *os)
{
    *os << t.minute << ':' << t.second << ':' << t.perSecond;
}

Time timeOf(const TClock &c)
{
    return {c.minute(), c.second(), c.perSecond()};
}

// A stopwatch on a panel, whose events, with the timer's state at the time, go into one log.
struct Clock {
    Clock() : clock(&host, 19, 17)
    {
        clock.setBitMap(strip);
        // Builds one handler per event name. The handler reads the timer's state at the moment of
        // the event, so "start timer off" proves that OnStart came before the timer was switched
        // on. It captures this, so a Clock must stay where it was built.
        const auto logged = [this](const char *what) {
            return [this, what](QObject *sender) {
                EXPECT_EQ(sender, &clock);
                log << QStringLiteral("%1 timer %2").arg(QLatin1String(what),
                                                          clock.tickTimer().enabled() ? "on" : "off");
            };
        };
        clock.OnStart = logged("start");
        clock.OnEnd = logged("end");
        clock.OnTimer = logged("tick");
    }
    // Calls the tick directly, whether or not the timer is enabled, so a test can also deliver
    // ticks to a stopped or switched-off stopwatch.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            clock.tickTimer().fire();
    }

    // The order of declaration matters: clock takes host as its parent, so host must be built
    // first. Members are destroyed in reverse, so clock leaves host before host goes and host
    // never tries to delete a member.
    const QImage strip = makeStrip(208, 27, 13);
    QWidget host;
    TClock clock;
    QStringList log;
};

TEST(Clock, NewStopwatchAndItsSize)
{
    TClock bare(nullptr);
    EXPECT_EQ(bare.size(), QSize(150, 150));
    EXPECT_EQ(bare.intervel(), 5);
    EXPECT_EQ(bare.tickTimer().interval(), 5);
    EXPECT_EQ(bare.speedStep(), 1);
    EXPECT_TRUE(bare.enabled());
    EXPECT_FALSE(bare.running());
    // The strip has 13 cells of 208 / 13 = 16 pixels and the stopwatch shows eight of them, hence
    // 8 * 16 = 128 pixels. Until a bitmap is set, the size stays 150 by 150.
    bare.setBitMap(makeStrip(208, 27, 13));
    EXPECT_EQ(bare.size(), QSize(128, 27));
}

// ---- the tick arithmetic ----

struct TickCase : Case {
    Time start;
    int speedStep, ticks;
    Time expected;
};

class ClockTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(ClockTicks, AdvanceBySpeedStep)
{
    const TickCase &c = GetParam();
    Clock k;
    k.clock.setMinute(c.start.minute);
    k.clock.setSecond(c.start.second);
    k.clock.setPerSecond(c.start.perSecond);
    k.clock.setSpeedStep(c.speedStep);
    k.clock.setRunning(true);
    k.ticks(c.ticks);
    EXPECT_EQ(timeOf(k.clock), c.expected);
    // One event is expected for each tick, even with a speed step of 0, where the time itself
    // stands still.
    EXPECT_EQ(k.log.count(QStringLiteral("tick timer on")), c.ticks);
}

// Passing 99 carries one second and drops the excess: with a step of 9, eleven ticks reach 99 and
// the twelfth would make 108 but gives 0:1:0. That is why 95 + 9 leaves 0 and not 4. A step of 200
// from 90 must also carry just one second, and must not wrap at 256 to 34.
INSTANTIATE_TEST_SUITE_P(
    Ticks, ClockTicks,
    ::testing::Values(TickCase{"TwelveTicksOf9AreOneSecond", {0, 0, 0}, 9, 12, {0, 1, 0}},
                      TickCase{"ElevenTicksOf9", {0, 0, 0}, 9, 11, {0, 0, 99}},
                      TickCase{"TwentyFourTicksOf9", {0, 0, 0}, 9, 24, {0, 2, 0}},
                      TickCase{"ExcessIsDropped", {0, 0, 95}, 9, 1, {0, 1, 0}},
                      TickCase{"SecondsCarryIntoMinutes", {3, 59, 99}, 1, 1, {4, 0, 0}},
                      TickCase{"MinutesWrapAt60", {59, 59, 99}, 9, 1, {0, 0, 0}},
                      TickCase{"StepPast8Bits", {0, 0, 90}, 200, 1, {0, 1, 0}},
                      TickCase{"StepZeroStandsStill", {1, 2, 3}, 0, 5, {1, 2, 3}}),
    CaseName());

// ---- Running, power and Reset ----

TEST(Clock, StartAndStopOrderAroundTheTimer)
{
    Clock k;
    k.clock.setRunning(true);
    // Repeating the current state must raise no event, so the log expected below has one start and
    // one end. OnEnd comes after the timer is already off.
    k.clock.setRunning(true);
    k.ticks(1);
    k.clock.setRunning(false);
    k.clock.setRunning(false);
    EXPECT_EQ(k.log, (QStringList{"start timer off", "tick timer on", "end timer off"}));
    EXPECT_FALSE(k.clock.tickTimer().enabled());
}

TEST(Clock, RunningIsIgnoredWhileOff)
{
    Clock k;
    k.clock.setEnabled(false);
    k.clock.setRunning(true);
    EXPECT_FALSE(k.clock.running());
    EXPECT_FALSE(k.clock.tickTimer().enabled());
    EXPECT_TRUE(k.log.isEmpty());
}

TEST(Clock, PowerOffWhileCountingZeroesAndStopsButKeepsRunning)
{
    Clock k;
    k.clock.setSpeedStep(9);
    k.clock.setRunning(true);
    k.ticks(30);
    // Twelve ticks of 9 make one second, so 24 of the 30 ticks give 2 seconds and the other 6 give
    // 54.
    ASSERT_EQ(timeOf(k.clock), (Time{0, 2, 54}));
    k.clock.setEnabled(false);
    EXPECT_EQ(timeOf(k.clock), (Time{0, 0, 0}));
    EXPECT_FALSE(k.clock.tickTimer().enabled());
    // After a power cut running() stays true although the timer has stopped, so running() alone
    // does not tell whether time is being counted. To count again, the stopwatch needs
    // setRunning(false) and then setRunning(true).
    EXPECT_TRUE(k.clock.running());
    EXPECT_FALSE(k.clock.isEnabled()) << "no mouse input while off";

    k.clock.setEnabled(true);
    k.clock.setRunning(true); // no change: it still counts as running
    EXPECT_FALSE(k.clock.tickTimer().enabled());
    k.clock.setRunning(false);
    k.clock.setRunning(true);
    EXPECT_TRUE(k.clock.tickTimer().enabled());
    EXPECT_EQ(k.log.filter(QStringLiteral("tick")).size(), 30);
    // Entry 0 is the start and entries 1 to 30 are the ticks, so mid(31) holds what came later.
    // The power cut itself added no end event.
    EXPECT_EQ(k.log.mid(31), (QStringList{"end timer off", "start timer off"}));
}

// Power must not be bypassed by disabling the widget some other way than on the stopwatch.
struct PowerPathCase : Case {
    // Lambdas without captures convert to these function pointers, so both widgets are passed in.
    // Only the path that moves the stopwatch uses the second one.
    void (*off)(Clock &k, QWidget &elsewhere);
    void (*on)(Clock &k, QWidget &elsewhere);
};

class ClockPowerPaths : public ::testing::TestWithParam<PowerPathCase> {};

TEST_P(ClockPowerPaths, EveryDisableSwitchesItOff)
{
    const PowerPathCase &c = GetParam();
    // Declared before k, so k is destroyed first. A stopwatch still parented here would then
    // detach itself before this panel goes.
    QWidget elsewhere; // a second, disabled panel
    elsewhere.setEnabled(false);
    Clock k;
    k.clock.setSpeedStep(9);
    k.clock.setRunning(true);
    k.ticks(30);
    ASSERT_EQ(timeOf(k.clock), (Time{0, 2, 54}));

    c.off(k, elsewhere);
    EXPECT_FALSE(k.clock.enabled());
    EXPECT_FALSE(k.clock.isEnabled());
    EXPECT_EQ(timeOf(k.clock), (Time{0, 0, 0}));
    EXPECT_FALSE(k.clock.tickTimer().enabled());
    EXPECT_TRUE(k.clock.running());
    // Switched off, the digit positions show cell 10 and the two separators cell 12.
    EXPECT_EQ(k.clock.cells(), (std::array<int, 8>{10, 10, 12, 10, 10, 12, 10, 10}));
    k.log.clear();
    k.ticks(3);
    EXPECT_EQ(timeOf(k.clock), (Time{0, 0, 0})) << "a tick while off counts nothing";
    EXPECT_TRUE(k.log.isEmpty()) << k.log.join(u',').toStdString();

    c.on(k, elsewhere);
    EXPECT_TRUE(k.clock.enabled());
    EXPECT_EQ(timeOf(k.clock), (Time{0, 0, 0}));
    EXPECT_FALSE(k.clock.tickTimer().enabled()) << "on again, it waits for a new start";
    k.clock.setRunning(false);
    k.clock.setRunning(true);
    k.ticks(1);
    EXPECT_EQ(timeOf(k.clock), (Time{0, 0, 9}));
}

// QWidget::setEnabled is not virtual, so a call through the base reference runs Qt's version. A
// failing ASSERT_TRUE inside a lambda leaves just that lambda, and the test body goes on.
INSTANTIATE_TEST_SUITE_P(
    Paths, ClockPowerPaths,
    ::testing::Values(
        PowerPathCase{"ThroughAWidgetPointer",
                      [](Clock &k, QWidget &) { static_cast<QWidget &>(k.clock).setEnabled(false); },
                      [](Clock &k, QWidget &) { static_cast<QWidget &>(k.clock).setEnabled(true); }},
        PowerPathCase{"ThroughTheEnabledProperty",
                      [](Clock &k, QWidget &) { ASSERT_TRUE(k.clock.setProperty("Enabled", false)); },
                      [](Clock &k, QWidget &) { ASSERT_TRUE(k.clock.setProperty("Enabled", true)); }},
        PowerPathCase{"ThroughADisabledParent", [](Clock &k, QWidget &) { k.host.setEnabled(false); },
                      [](Clock &k, QWidget &) { k.host.setEnabled(true); }},
        PowerPathCase{"MovedOntoADisabledPanel", [](Clock &k, QWidget &elsewhere) { k.clock.setParent(&elsewhere); },
                      [](Clock &k, QWidget &) { k.clock.setParent(&k.host); }}),
    CaseName());

// A switch-off made on the stopwatch itself outlasts its parent's, unlike the
// ThroughADisabledParent case, where enabling the parent brings the power back.
TEST(Clock, SwitchedOffItselfItStaysOffUnderAnEnabledParent)
{
    Clock k;
    k.clock.setEnabled(false);
    k.host.setEnabled(false);
    k.host.setEnabled(true);
    EXPECT_FALSE(k.clock.enabled());
}

TEST(Clock, ResetWhileCountingGoesOnFromZero)
{
    Clock k;
    k.clock.setSpeedStep(9);
    k.clock.setRunning(true);
    k.ticks(14);
    k.clock.reset();
    EXPECT_EQ(timeOf(k.clock), (Time{0, 0, 0}));
    EXPECT_TRUE(k.clock.running());
    k.ticks(1);
    EXPECT_EQ(timeOf(k.clock), (Time{0, 0, 9}));
}

TEST(Clock, IntervelTakesEffectAtOnceWhileCounting)
{
    Clock k;
    k.clock.setIntervel(20);
    k.clock.setRunning(true);
    k.clock.setIntervel(7);
    EXPECT_EQ(k.clock.tickTimer().interval(), 7);
    EXPECT_TRUE(k.clock.tickTimer().enabled());
}

// ---- refused writes ----

struct WriteCase : Case {
    const char *property;
    int value;
    const char *message; // nullptr: accepted
};

class ClockWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ClockWrites, RefusedWritesKeepTheOldValue)
{
    const WriteCase &c = GetParam();
    Clock k;
    k.clock.setIntervel(20);
    k.clock.setMinute(12);
    k.clock.setSecond(34);
    k.clock.setPerSecond(56);
    k.clock.setSpeedStep(9);
    const int before = k.clock.property(c.property).toInt();
    // Created after the setup writes, so it records the tested write alone. The setup values
    // differ from zero, so a refused write that cleared the value would be noticed.
    MessageRecorder rec;
    // setProperty returns true for a refused write too, so the refusal shows only in the message
    // and the kept value.
    ASSERT_TRUE(k.clock.setProperty(c.property, c.value));
    if (c.message) {
        EXPECT_EQ(messageLog(rec), QStringList{QStringLiteral("error: ") + QLatin1String(c.message)});
        EXPECT_EQ(k.clock.property(c.property).toInt(), before);
    } else {
        EXPECT_EQ(messageLog(rec), QStringList{});
        EXPECT_EQ(k.clock.property(c.property).toInt(), c.value);
    }
    EXPECT_EQ(k.clock.tickTimer().interval(), k.clock.intervel());
}

INSTANTIATE_TEST_SUITE_P(
    Values, ClockWrites,
    ::testing::Values(WriteCase{"Intervel0", "intervel", 0, "Value Must greater than 0 ! "},
                      WriteCase{"IntervelNegative", "intervel", -5, "Value Must greater than 0 ! "},
                      WriteCase{"IntervelPast16Bits", "intervel", 32768, "Value Must greater than 0 ! "},
                      WriteCase{"Intervel1", "intervel", 1, nullptr},
                      WriteCase{"Minute60", "Minute", 60, "Value Must be between 0 and 59 !"},
                      WriteCase{"MinuteNegative", "Minute", -1, "Value Must be between 0 and 59 !"},
                      WriteCase{"Minute59", "Minute", 59, nullptr},
                      WriteCase{"Second60", "Second", 60, "Value Must be between 0 and 59 !"},
                      WriteCase{"PerSecond100", "PerSecond", 100, "Value Must be between 0 and 99 !"},
                      WriteCase{"PerSecond99", "PerSecond", 99, nullptr},
                      WriteCase{"SpeedStepUnchecked", "SpeedStep", 255, nullptr}),
    CaseName());

// ---- painting ----

struct PaintCase : Case {
    bool powerCycle; // switched off (and on again when `on`)
    bool on;
    std::array<int, 8> cells;
};

class ClockPainting : public ::testing::TestWithParam<PaintCase> {};

TEST_P(ClockPainting, ShowsTheCellsAtTheirPositions)
{
    const PaintCase &c = GetParam();
    Clock k;
    k.clock.setMinute(12);
    k.clock.setSecond(34);
    k.clock.setPerSecond(5);
    if (c.powerCycle)
        k.clock.setEnabled(false);
    // In the OnAgainAfterOff case the earlier switch-off has zeroed 12:34:05, so the lit cells are
    // zeros.
    if (c.on)
        k.clock.setEnabled(true);
    const QImage shown = rendered(k.clock);
    ASSERT_EQ(shown.size(), QSize(128, 27));
    for (int pos = 0; pos < 8; ++pos) {
        SCOPED_TRACE(testing::Message() << "position " << pos + 1);
        EXPECT_TRUE(samePixels(shown, QRect(16 * pos, 0, 16, 27), stripCell(k.strip, 13, c.cells[pos])));
    }
}

INSTANTIATE_TEST_SUITE_P(States, ClockPainting,
                         ::testing::Values(PaintCase{"Lit", false, true, {1, 2, 11, 3, 4, 11, 0, 5}},
                                           PaintCase{"Off", true, false, {10, 10, 12, 10, 10, 12, 10, 10}},
                                           PaintCase{"OnAgainAfterOff", true, true, {0, 0, 11, 0, 0, 11, 0, 0}}),
                         CaseName());

TEST(ClockRealTime, CountsOnItsOwnTimer)
{
    Clock k;
    k.clock.setIntervel(5);
    k.clock.setRunning(true);
    // qWaitFor runs the event loop, which the timer needs. Three ticks take about 15 ms, and the
    // limit of 3000 ms leaves room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&k] { return k.clock.perSecond() >= 3; }, 3000));
    k.clock.setRunning(false);
}

} // namespace
