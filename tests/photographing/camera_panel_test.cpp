// The camera panel on a real main window: its controls, Start and its refusals, the life of an
// exposure on the stopwatch, the cassette, the new plate and the record, hints and cursors.
#include "CameraSupport.h"

#include "app/view/HotSpots.h"

#include "apparatus/HartmannPanel.h"
#include "kit/AnNiu.h"
#include "kit/Borderless.h"
#include "kit/Cuss.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "media/Cues.h"
#include "photographing/Rec.h"
#include "plan/Input.h"
#include "report/Report.h"
#include "photographing/rules/Cassette.h"
#include "photographing/rules/Plate.h"
#include "report/rules/ReportModel.h"
#include "platform/Cursors.h"
#include "support/PaintCount.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace photographing;
using phototest::Camera;
using phototest::Case;
using phototest::CaseName;
using phototest::Controls;
using phototest::Step;
using phototest::controls;
using phototest::markedColumns;
using phototest::markedRows;
using phototest::messageLog;
using phototest::rowsWithColour;
using platform::pixelColor;

namespace {

// 氢氘谱 at 85.0° puts the two red lines at columns 75 and 84; B3 lights band top 10.
const Step red120{"氢氘谱", "B3", "无滤色镜", "85", "120"};
const Step red1{"氢氘谱", "B3", "无滤色镜", "85", "1"};

QList<int> rows(int from, int to)
{
    QList<int> out;
    for (int y = from; y <= to; ++y)
        out << y;
    return out;
}

// ---- the panel's controls ----

struct PlaceCase : Case {
    std::function<QWidget *(CameraPanel &)> control;
    const char *parent;
    QRect place;
};

class CameraLayout : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CameraLayout, ControlStandsAtItsPlace)
{
    Camera t;
    QWidget *c = GetParam().control(t.cam);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parentWidget()->objectName(), QLatin1String(GetParam().parent));
    EXPECT_EQ(c->geometry(), GetParam().place);
}

#define CONTROL(member) [](CameraPanel &p) -> QWidget * { return testing_support::named(p, #member); }
INSTANTIATE_TEST_SUITE_P(
    Controls, CameraLayout,
    ::testing::Values(PlaceCase{{"MPanel1"}, CONTROL(MPanel1), "palGP", {1, 1, 472, 10}},
                      PlaceCase{{"palMuShow"}, CONTROL(palMuShow), "palGP", {0, 11, 473, 239}},
                      PlaceCase{{"imgGP"}, CONTROL(imgGP), "palMuShow", {3, 3, 467, 233}},
                      PlaceCase{{"imgTitle"}, CONTROL(imgTitle), "palMuShow", {10, 6, 443, 39}},
                      PlaceCase{{"labPu"}, CONTROL(labPu), "palMuShow", {151, 27, 69, 16}},
                      PlaceCase{{"cbPu"}, CONTROL(cbPu), "palMuShow", {224, 25, 81, 22}},
                      PlaceCase{{"imgMuShow"}, CONTROL(imgMuShow), "palMuShow", {27, 115, 398, 90}},
                      PlaceCase{{"Panel1"}, CONTROL(Panel1), "palMuShow", {36, 60, 404, 111}},
                      PlaceCase{{"imgMuShowd"}, CONTROL(imgMuShowd), "Panel1", {3, 3, 398, 105}},
                      PlaceCase{{"palClock"}, CONTROL(palClock), "palGP", {5, 252, 168, 88}},
                      PlaceCase{{"imgClock"}, CONTROL(imgClock), "palClock", {3, 3, 162, 82}},
                      PlaceCase{{"clock"}, CONTROL(clock), "palClock", {19, 17, 128, 27}},
                      PlaceCase{{"anOn"}, CONTROL(anOn), "palClock", {8, 54, 33, 17}},
                      PlaceCase{{"anSwitch"}, CONTROL(anSwitch), "palClock", {63, 52, 34, 20}},
                      PlaceCase{{"anClear"}, CONTROL(anClear), "palClock", {119, 53, 34, 19}},
                      PlaceCase{{"palAMu"}, CONTROL(palAMu), "palGP", {176, 252, 121, 88}},
                      PlaceCase{{"imgAMu"}, CONTROL(imgAMu), "palAMu", {2, 2, 117, 84}},
                      PlaceCase{{"sbUpArrow"}, CONTROL(sbUpArrow), "palGP", {304, 264, 25, 25}},
                      PlaceCase{{"sbDownArrow"}, CONTROL(sbDownArrow), "palGP", {304, 304, 25, 25}},
                      PlaceCase{{"bbNew"}, CONTROL(bbNew), "palGP", {336, 255, 129, 33}},
                      PlaceCase{{"bbRecord"}, CONTROL(bbRecord), "palGP", {336, 303, 129, 33}},
                      PlaceCase{{"palTitle05"}, CONTROL(palTitle05), "palGP", {1, 343, 472, 30}}),
    CaseName());
#undef CONTROL

TEST(CameraPanel, StartsSwitchedOffWithNothingChosen)
{
    Camera t;
    EXPECT_EQ(controls(t.w), (Controls{false, false, false, false, true, false, true, true}));
    EXPECT_EQ(t.clock->intervel(), 20);
    EXPECT_EQ(t.clock->speedStep(), 9);
    EXPECT_EQ(t.cbPu->currentIndex(), -1);
    EXPECT_EQ(t.cbPu->count(), 2);
    EXPECT_EQ(t.cbPu->view()->sizeHintForRow(0), 16);
    EXPECT_FALSE(t.imgMuShow->isVisible());
    EXPECT_FALSE(t.imgTitle->isVisible());
    EXPECT_EQ(t.labPu->text(), QStringLiteral("所摄光谱"));
    EXPECT_EQ(t.anOn->hint(), QStringLiteral("On/Off"));
    EXPECT_EQ(t.anSwitch->hint(), QStringLiteral("Start/Pause"));
    EXPECT_EQ(t.anClear->hint(), QStringLiteral("Reset"));
    EXPECT_TRUE(t.anOn->showHint() && t.anSwitch->showHint() && t.anClear->showHint());
    EXPECT_EQ(t.bbNew->text(), QStringLiteral("拍 摄 新 图 片"));
    EXPECT_EQ(t.bbRecord->text(), QStringLiteral("拍 摄 谱 记 录"));
}

// ---- Start and its refusals ----

struct RefusalCase : Case {
    std::function<void(Camera &)> breakIt;
    int cue;
    const char *box;
};

class StartRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Photographs the ready step to its end, and makes Start pressable again.
void exposeTheStep(Camera &t)
{
    t.press(t.anSwitch);
    ASSERT_TRUE(t.clock->running());
    t.tickToEnd(60 * 12 + 2);
    ASSERT_FALSE(t.e.exposing());
    t.press(t.anClear);
}

// Each failing check alone: its cue, then its box; nothing starts and nothing is taken.
TEST_P(StartRefusal, SpeaksShowsAndChangesNothing)
{
    Camera t;
    t.readyToExpose({"铁谱", "B3", "BB6(4000至10000)", "80", "60"});
    GetParam().breakIt(t);
    const auto exposed = t.s.plateExposed.items;
    const std::int16_t step = t.s.currentStep, low = t.s.plateLambdaLow;
    const Controls before = controls(t.w);
    const QImage plate = t.imgMuShow->image().copy();
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_EQ(t.f.audio->played.last(), media::warning(GetParam().cue).file);
    EXPECT_EQ(messageLog(t.messages), QStringList{QString::fromUtf8(GetParam().box)});
    EXPECT_EQ(controls(t.w), before);
    EXPECT_EQ(t.s.plateExposed.items, exposed);
    EXPECT_EQ(t.s.currentStep, step);
    EXPECT_EQ(t.s.plateLambdaLow, low);
    t.tick();
    EXPECT_EQ(t.imgMuShow->image(), plate) << "no drawing without an exposure";
}

INSTANTIATE_TEST_SUITE_P(
    Checks, StartRefusal,
    ::testing::Values(
        RefusalCase{{"emptyPlan"}, [](Camera &t) { ASSERT_EQ(t.e.deleteStep(1), plan::Refusal::None); }, 4,
                    "error: 请先制定摄谱计划。"},
        RefusalCase{{"finishedPlan"}, exposeTheStep, 5, "information: 摄谱已完成。"},
        RefusalCase{{"bandsUsed"},
                    [](Camera &t) {
                        exposeTheStep(t);
                        testing_support::appendPlan(t.e, {{"铁谱", "B3", "BB6(4000至10000)", "80", "60"}});
                    },
                    6, "error: 此哈特曼光阑所对应位置以有谱线被拍摄过，不能重复选用 ！"},
        RefusalCase{{"electrodes"}, [](Camera &t) { t.e.turnWheel(6, 1); }, 9, "error: 电极没有调平。"},
        RefusalCase{{"stepDiaphragm"},
                    [](Camera &t) {
                        t.w.stepDiaphragm().setCell(3);
                        t.e.setStepDiaphragm(3);
                    },
                    10, "error: 所选透射光阑不对。"},
        RefusalCase{{"hartmann"}, [](Camera &t) { t.w.hartmann().selectHartmann(11); }, 11,
                    "error: 所选用哈特曼光阑与计划不附。"},
        RefusalCase{{"noSpectrum"}, [](Camera &t) { t.e.chooseSpectrum(-1); }, 12,
                    "error: 请选择所拍谱线。"},
        RefusalCase{{"spectrum"}, [](Camera &t) { t.e.chooseSpectrum(0); }, 13,
                    "error: 所选谱线与计划不附。"},
        RefusalCase{{"angle80_1"}, [](Camera &t) { t.w.grating().setGratingAngle(801, true); }, 14,
                    "error: 所选光栅转角与计划不附。"},
        RefusalCase{{"filter"}, [](Camera &t) { t.w.hartmann().filterClick(5); }, 15,
                    "error: 所选用滤色镜与计划不符。"}),
    CaseName());

// A failing sound device shows its box before the refusal's own; a missing one says nothing.
TEST(StartRefusal, SoundFaultsComeFirstOrNotAtAll)
{
    Camera t;
    t.readyToExpose(red1);
    t.e.turnWheel(6, 1);
    t.f.audio->throwOnClose = true;
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_EQ(messageLog(t.messages), (QStringList{"plain: 声音错误！", "error: 电极没有调平。"}));

    Camera mute(false);
    mute.readyToExpose(red1);
    mute.e.turnWheel(6, 1);
    mute.messages.clear();
    mute.press(mute.anSwitch);
    EXPECT_EQ(messageLog(mute.messages), QStringList{"error: 电极没有调平。"});
    EXPECT_TRUE(mute.f.audio->played.isEmpty());
}

// ---- the exposure ----

// A planned 120 s: the picture at 2:00.00 has full brightness, the step to 2:00.09 ends it.
TEST(Exposure, PlannedTimeEndsOnTheStepPastIt)
{
    Camera t;
    t.readyToExpose(red120);
    t.press(t.anSwitch);
    ASSERT_TRUE(t.clock->running());
    const int top = bandOrigin(t.s.plateShift) + 10;
    // A marked pixel tells whether a step drew the stroke.
    const platform::Color marker = platform::rgb(1, 2, 3);
    const auto mark = [&] { t.imgMuShow->canvas().pixel(75, top, marker); };
    for (int i = 0; i < 120 * 12 - 1; ++i)
        t.tick();
    mark();
    t.tick();
    EXPECT_EQ((std::array{t.clock->minute(), t.clock->second(), t.clock->perSecond()}),
              (std::array{2, 0, 0}));
    EXPECT_TRUE(t.clock->running());
    EXPECT_EQ(pixelColor(t.imgMuShow->image(), 75, top), platform::rgb(253, 139, 0))
        << "drawn at full brightness";
    EXPECT_EQ(t.s.currentStep, 1);

    mark();
    t.tick();
    EXPECT_EQ((std::array{t.clock->minute(), t.clock->second(), t.clock->perSecond()}),
              (std::array{2, 0, 9}));
    EXPECT_FALSE(t.clock->running());
    EXPECT_FALSE(t.clock->tickTimer().enabled());
    EXPECT_EQ(pixelColor(t.imgMuShow->image(), 75, top), marker) << "the last step draws nothing";
    t.imgMuShow->canvas().pixel(75, top, lineColor(6569, 1.0)); // the marker out again
    EXPECT_EQ(t.s.currentStep, 2);
    EXPECT_EQ(controls(t.w), (Controls{true, false, false, true, true, true, true, true}));
    EXPECT_EQ(markedColumns(t.imgMuShow->image()), (QList<int>{75, 84}));
    EXPECT_EQ(markedRows(t.imgMuShow->image(), 84), rows(top, top + 4));
    // The observation window shows the exposure at the rows of hole 3, whatever the cassette.
    EXPECT_EQ(rowsWithColour(t.imgMuShowd->image(), 84, lineColor(6546, 1.0)), rows(40, 44));
}

// The states of an exposure and the controls each switches.
TEST(Exposure, StatesSwitchTheirControls)
{
    Camera t;
    t.readyToExpose(red1);
    EXPECT_EQ(controls(t.w), (Controls{true, false, true, true, true, false, true, true})) << "ready";
    t.press(t.anSwitch);
    EXPECT_EQ(controls(t.w), (Controls{true, true, false, true, false, false, false, false})) << "exposing";
    EXPECT_EQ(t.tickToEnd(), 13);
    EXPECT_EQ(controls(t.w), (Controls{true, false, false, true, true, true, true, true})) << "exposed";
    EXPECT_EQ(t.clock->second(), 1) << "the final time stays";
    t.press(t.anClear);
    EXPECT_EQ(controls(t.w), (Controls{true, false, true, true, true, true, true, true})) << "ready again";
    EXPECT_EQ(t.clock->second() + t.clock->perSecond(), 0);
    EXPECT_EQ(t.s.currentStep, 2) << "Reset leaves the step";
}

// The bands and the window are taken at Start, not at the end.
TEST(Exposure, StartTakesTheBandsAndTheWindow)
{
    Camera t;
    t.readyToExpose(red1);
    t.press(t.anSwitch);
    EXPECT_EQ(t.s.plateExposed[plateBand(3, t.s.plateShift)], 1);
    EXPECT_EQ(t.s.plateLambdaLow, 5695);
    EXPECT_EQ(t.s.plateLambdaHigh, 6775);
}

// After an exposure the power can be switched off, which turns Start on again: a Start then
// exposes nothing at all — no band is booked, the window stays and nothing is logged.
TEST(Exposure, StartWithThePowerOffExposesNothing)
{
    Camera t;
    phototest::writePlan(t.e, {red1, {"氢氘谱", "B5", "无滤色镜", "80", "1"}});
    phototest::agreeWithStep(t.w, 1);
    t.press(t.anOn);
    t.press(t.anSwitch);
    t.tickToEnd();
    phototest::agreeWithStep(t.w, 2);
    t.press(t.anOn);
    EXPECT_EQ(controls(t.w), (Controls{false, false, true, false, true, true, true, true}));
    const auto bands = t.s.plateExposed.items;
    const std::size_t logged = t.s.exposureLog.size();
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_TRUE(t.messages.entries().isEmpty());
    EXPECT_EQ(controls(t.w), (Controls{false, false, true, false, true, true, true, true}));
    EXPECT_EQ(t.s.plateExposed.items, bands);
    EXPECT_EQ(t.s.plateLambdaLow, 5695) << "the window of the first exposure stays";
    EXPECT_EQ(t.s.exposureLog.size(), logged);
    EXPECT_EQ(t.s.currentStep, 2);
    // Switched on again, the same Start photographs step 2.
    t.press(t.anOn);
    t.press(t.anClear);
    t.press(t.anSwitch);
    EXPECT_TRUE(t.clock->running());
    EXPECT_EQ(t.s.plateExposed[plateBand(5, t.s.plateShift)], 1);
}

// Reset during an exposure ends it as interrupted: the stopwatch stops and is zeroed, the
// controls the exposure locked are free again, the step is not done and its bands stay booked.
// Moved to a fresh place, the same step is photographed again; the report lists both exposures.
TEST(Exposure, ResetDuringAnExposureInterruptsIt)
{
    Camera t;
    testing_support::placeCassette(t.e, 4);
    t.readyToExpose(red120);
    t.press(t.anSwitch);
    for (int i = 0; i < 30; ++i)
        t.tick();
    const QImage strokes = t.e.plate().image().copy();
    t.press(t.anClear);
    EXPECT_EQ(controls(t.w), (Controls{true, false, true, true, true, true, true, true}));
    EXPECT_FALSE(t.e.exposing());
    EXPECT_EQ(t.clock->second() + t.clock->perSecond(), 0);
    EXPECT_EQ(t.s.currentStep, 1);
    EXPECT_EQ(t.s.plateExposed[plateBand(3, 4)], 1);
    EXPECT_EQ(t.e.plate().image(), strokes) << "its strokes stay on the plate";
    ASSERT_EQ(t.s.exposureLog.size(), 1u);
    EXPECT_EQ(t.s.exposureLog[0].end, lab::ExposureEnd::Interrupted);
    EXPECT_EQ(t.s.exposureLog[0].seconds, 2) << "it ran 2.5 s of its 120";

    // The same place is still taken.
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_EQ(messageLog(t.messages),
              QStringList{"error: 此哈特曼光阑所对应位置以有谱线被拍摄过，不能重复选用 ！"});
    EXPECT_FALSE(t.clock->running());
    // One place down, B3 lights the band below: the step is photographed again.
    QTest::mouseClick(t.sbDownArrow, Qt::LeftButton);
    ASSERT_EQ(t.s.plateShift, 5);
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_TRUE(t.messages.entries().isEmpty());
    ASSERT_TRUE(t.clock->running());
    t.tickToEnd();
    EXPECT_EQ(t.s.currentStep, 2);

    const report::Model m = report::buildReport({t.s, t.e.record().image(), t.e.plate().image(), {}, {}});
    ASSERT_EQ(m.plates.size(), 1u);
    ASSERT_EQ(m.plates[0].exposures.size(), 2u);
    EXPECT_TRUE(m.plates[0].exposures[0].interrupted);
    EXPECT_FALSE(m.plates[0].exposures[1].interrupted);
    EXPECT_EQ(m.plates[0].exposures[0].step, 1);
    EXPECT_EQ(m.plates[0].exposures[1].step, 1);
    ASSERT_EQ(m.plan.size(), 1u);
    EXPECT_TRUE(m.plan[0].photographed);
}

// Band 1 is the place where hole 1 falls off the top of the plate, at the lowest cassette place;
// it is always set free again, so after a Reset the same exposure may start again there.
TEST(Exposure, ResetThenStartAgainOnBandOne)
{
    Camera t;
    testing_support::placeCassette(t.e, 11);
    t.readyToExpose({"铁谱", "B1", "无滤色镜", "80", "60"});
    ASSERT_EQ(plateBand(1, 11), 1);
    t.press(t.anSwitch);
    t.tick();
    t.press(t.anClear);
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_TRUE(t.messages.entries().isEmpty());
    EXPECT_TRUE(t.clock->running());
}

// Power off during an exposure stops it as interrupted and swaps Start and Reset; power on swaps
// them back, and the stopwatch does not count again by itself.
TEST(Exposure, PowerOffDuringAnExposureInterruptsIt)
{
    Camera t;
    testing_support::placeCassette(t.e, 4);
    t.readyToExpose(red120);
    t.press(t.anSwitch);
    for (int i = 0; i < 5; ++i)
        t.tick();
    t.press(t.anOn);
    EXPECT_EQ(controls(t.w), (Controls{false, false, true, false, true, true, true, true}));
    EXPECT_FALSE(t.clock->tickTimer().enabled());
    EXPECT_EQ(t.clock->perSecond(), 0);
    EXPECT_FALSE(t.e.exposing());
    ASSERT_EQ(t.s.exposureLog.size(), 1u);
    EXPECT_EQ(t.s.exposureLog[0].end, lab::ExposureEnd::Interrupted);
    t.press(t.anOn);
    EXPECT_EQ(controls(t.w), (Controls{true, false, false, true, true, true, true, true}));
    EXPECT_FALSE(t.clock->tickTimer().enabled()) << "no counting by itself";
    EXPECT_EQ(t.s.currentStep, 1);
    // The place is taken; one place down the step can be photographed again.
    t.press(t.anClear);
    t.press(t.anSwitch);
    EXPECT_EQ(t.f.audio->played.last(), media::warning(6).file);
    QTest::mouseClick(t.sbDownArrow, Qt::LeftButton);
    ASSERT_EQ(t.s.plateShift, 5);
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_TRUE(t.messages.entries().isEmpty());
    EXPECT_TRUE(t.clock->running());
}

// The plan stays editable during an exposure. When the step's time is gone, the exposure ends
// as if its time had run out, with nothing drawn and the step kept inside the plan.
struct PlanEditCase : Case {
    std::function<void(Camera &)> edit;
    bool ends;
    int stepAfter;
};

class ExposurePlanEdit : public ::testing::TestWithParam<PlanEditCase> {};

TEST_P(ExposurePlanEdit, TimeReadAfreshOnEveryStep)
{
    Camera t;
    phototest::writePlan(t.e, {red120, {"氢氘谱", "B5", "无滤色镜", "85", "120"}});
    phototest::agreeWithStep(t.w, 1);
    t.press(t.anOn);
    t.press(t.anSwitch);
    for (int i = 0; i < 36; ++i) // 3 s
        t.tick();
    GetParam().edit(t);
    const QImage plate = t.e.plate().image().copy();
    t.tick();
    EXPECT_EQ(!t.clock->running(), GetParam().ends);
    if (GetParam().ends) {
        EXPECT_EQ(t.e.plate().image(), plate) << "the ending step draws nothing";
        EXPECT_EQ(controls(t.w), (Controls{true, false, false, true, true, true, true, true}));
    }
    EXPECT_EQ(t.s.currentStep, GetParam().stepAfter);
    EXPECT_LE(t.s.currentStep, t.s.planCount + 1);
}

// Rewrites step 1's time through the model's edit, as the step dialog does.
void retime(Camera &t, const char *time)
{
    ASSERT_EQ(t.e.startEdit(1), plan::Refusal::None);
    const lab::PlanRow row = t.s.plan[1];
    ASSERT_TRUE(t.e.writeStep({row[lab::colSpectrum], row[lab::colHartmann], row[lab::colFilter],
                               row[lab::colAngle], QString::fromUtf8(time)},
                              row[lab::colAngle]));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ExposurePlanEdit,
    ::testing::Values(
        PlanEditCase{{"timeZero"}, [](Camera &t) { retime(t, "0"); }, true, 2},
        PlanEditCase{{"timeNoNumber"}, [](Camera &t) { retime(t, "abc"); }, true, 2},
        PlanEditCase{{"timeShorterThanElapsed"}, [](Camera &t) { retime(t, "2"); }, true, 2},
        PlanEditCase{{"timeLonger"}, [](Camera &t) { retime(t, "900"); }, false, 1}),
    CaseName());

// Without any sound device the whole exposure runs.
TEST(Exposure, RunsWithoutASoundDevice)
{
    Camera t(false);
    t.readyToExpose(red1);
    t.press(t.anSwitch);
    EXPECT_EQ(t.tickToEnd(), 13);
    EXPECT_EQ(t.s.currentStep, 2);
    EXPECT_EQ(markedColumns(t.imgMuShow->image()), (QList<int>{75, 84}));
}

// The Hartmann knob is held still while the plate is exposed, and turns again after.
TEST(Exposure, HartmannKnobHeldDuringTheExposure)
{
    Camera t;
    t.readyToExpose(red1);
    t.press(t.anSwitch);
    const int cell = t.s.hdmCell;
    QWidget *knob = testing_support::named(t.w.hartmann(), "HDM");
    QTest::mouseClick(knob, Qt::RightButton, {}, QPoint(75, 75));
    EXPECT_EQ(t.s.hdmCell, cell);
    EXPECT_FALSE(t.e.selectHartmann(cell + 1)) << "the experiment holds it too";
    t.tickToEnd();
    QTest::mouseClick(knob, Qt::RightButton, {}, QPoint(75, 75));
    EXPECT_EQ(t.s.hdmCell, cell + 1);
}

// ---- the cassette ----

// The black rows of the holder in a middle column; the yellow frame is drawn over it.
QList<int> holderRows(const QImage &cassette)
{
    return rowsWithColour(cassette, 58, platform::clBlack);
}

TEST(Cassette, ArrowsMoveWithinZeroToEleven)
{
    Camera t;
    testing_support::placeCassette(t.e, 1);
    QTest::mouseClick(t.sbUpArrow, Qt::LeftButton);
    EXPECT_EQ(t.s.plateShift, 0);
    EXPECT_EQ(holderRows(t.imgAMu->image()), rows(14, 19) + rows(21, 53));
    QTest::mouseClick(t.sbUpArrow, Qt::LeftButton);
    EXPECT_EQ(t.s.plateShift, 0);
    for (int i = 0; i < 13; ++i)
        QTest::mouseClick(t.sbDownArrow, Qt::LeftButton);
    EXPECT_EQ(t.s.plateShift, 11);
    EXPECT_EQ(holderRows(t.imgAMu->image()), rows(36, 68) + rows(70, 75));
}

// The cassette picture: the holder, 80 × 40, 2 px lower per step, behind the yellow frame.
TEST(Cassette, PictureShowsTheHolderBehindTheHole)
{
    Camera t;
    testing_support::placeCassette(t.e, 4);
    QTest::mouseClick(t.sbDownArrow, Qt::LeftButton);
    const QImage &c = t.imgAMu->image();
    EXPECT_EQ(holderRows(c), rows(24, 63));
    EXPECT_EQ(pixelColor(c, 18, 30), platform::clBlack);
    EXPECT_EQ(pixelColor(c, 97, 30), platform::clBlack);
    EXPECT_EQ(pixelColor(c, 98, 30), platform::clLightBlue);
    EXPECT_EQ(pixelColor(c, 8, 20), platform::clYellow);
    EXPECT_EQ(pixelColor(c, 107, 69), platform::clYellow);
    EXPECT_EQ(pixelColor(c, 0, 0), platform::clLightBlue);
}

// A move whitens the window and shows the plate at its new height; older strokes move with it.
TEST(Cassette, MoveShowsThePlateAtItsNewHeight)
{
    Camera t;
    testing_support::placeCassette(t.e, 4);
    t.readyToExpose(red1);
    t.press(t.anSwitch);
    t.tickToEnd();
    const platform::Color stroke = lineColor(6546, 1.0);
    const QImage &window = t.imgMuShowd->image();
    EXPECT_EQ(rowsWithColour(window, 84, stroke), rows(40, 44));
    QTest::mouseClick(t.sbDownArrow, Qt::LeftButton);
    EXPECT_EQ(rowsWithColour(window, 200, platform::clWhite), rows(0, 4) + rows(95, 104));
    EXPECT_EQ(rowsWithColour(window, 84, stroke), rows(45, 49));
    QTest::mouseClick(t.sbUpArrow, Qt::LeftButton);
    QTest::mouseClick(t.sbUpArrow, Qt::LeftButton);
    EXPECT_EQ(rowsWithColour(window, 200, platform::clWhite), rows(85, 104));
    EXPECT_EQ(rowsWithColour(window, 84, stroke), rows(35, 39));
}

// The start draws the cassette from 0..9 only: at the highest draw it stands at 9.
class HighestDraws : public lab::RandomSource {
public:
    void seedFromClock() override {}
    int uniform(int, int b) override { return b; }
};

TEST(Cassette, StartPositionIsAtMostNine)
{
    HighestDraws random;
    testing_support::ContentFixture f(random);
    EXPECT_EQ(f.window->state().plateShift, 9);
    EXPECT_EQ(holderRows(testing_support::named<platform::ImageControl>(f.window->camera(), "imgAMu")->image()),
              rows(32, 68) + rows(70, 71));
}

// ---- new plate and record ----

TEST(NewPlate, FilesThePlateAndStartsAFreshOne)
{
    Camera t;
    t.readyToExpose(red1);
    t.press(t.anSwitch);
    t.tickToEnd();
    const QImage exposed = t.imgMuShow->image().copy();
    QTest::mouseClick(t.bbNew, Qt::LeftButton);
    EXPECT_EQ(t.s.recordCount, 1);
    EXPECT_EQ(t.cam.record()->recordPicture().copy(2, 0, 398, 90), exposed);
    EXPECT_EQ(t.e.record().image(), t.cam.record()->recordPicture());
    EXPECT_TRUE(markedColumns(t.imgMuShow->image()).isEmpty()) << "black again";
    EXPECT_EQ(t.s.currentStep, 1);
    for (int band = 1; band <= lab::plateBands; ++band)
        EXPECT_EQ(t.s.plateExposed[band], 0) << band;
    EXPECT_FALSE(t.bbNew->isEnabled());
    const int top = plateTopInWindow(t.s.plateShift);
    EXPECT_EQ(rowsWithColour(t.imgMuShowd->image(), 84, platform::clBlack),
              rows(std::max(0, top), std::min(104, top + 89)))
        << "the window shows the black plate";
    // The plan can be photographed again on the fresh plate.
    t.press(t.anClear);
    t.messages.clear();
    t.press(t.anSwitch);
    EXPECT_TRUE(t.clock->running());
}

// Six plates, each exposed at its own cassette position: the record shows plates 2 to 6.
TEST(NewPlate, SixPlatesLeaveTheLastFiveInTheRecord)
{
    Camera t;
    t.readyToExpose(red1);
    for (int plate = 1; plate <= 6; ++plate) {
        testing_support::placeCassette(t.e, plate);
        t.press(t.anClear);
        t.press(t.anSwitch);
        ASSERT_EQ(t.tickToEnd(), 13) << plate;
        QTest::mouseClick(t.bbNew, Qt::LeftButton);
    }
    EXPECT_EQ(t.s.recordCount, 5);
    const QImage &record = t.cam.record()->recordPicture();
    QList<int> strokes, plates;
    for (int place = 0; place < 5; ++place) {
        const int top = 110 * place, stroke = top + bandOrigin(place + 2) + 10;
        strokes += rows(stroke, stroke + 4);
        plates += rows(top, top + 89);
    }
    EXPECT_EQ(rowsWithColour(record, 2 + 84, lineColor(6546, 1.0)), strokes);
    EXPECT_EQ(markedRows(record, 2 + 200, platform::clWhite), plates);
    EXPECT_TRUE(markedRows(record, 1, platform::clWhite).isEmpty()) << "the plates start at x 2";
}

TEST(Record, WindowHoldsTheRecordInAScrollBox)
{
    Camera t;
    QTest::mouseClick(t.bbRecord, Qt::LeftButton);
    TfrmRecord &r = *t.cam.record();
    EXPECT_TRUE(r.isVisible());
    EXPECT_FALSE(r.isModal());
    EXPECT_EQ(r.size(), QSize(427, 199));
    auto *scroll = testing_support::named<QScrollArea>(r, "sbPic");
    EXPECT_EQ(scroll->widget(), testing_support::named(r, "imgRecord"));
    EXPECT_EQ(r.recordPicture().size(), QSize(400, 625));
    EXPECT_EQ(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(markedColumns(r.recordPicture(), platform::clWhite).isEmpty()) << "white at start";
    r.hide();
}

// The window is painted once as it opens: the scroll box takes the focus with the window, so
// that the keys scroll the plates, without being painted again for it.
TEST(Record, TakingTheFocusPaintsNothingMore)
{
    Camera t;
    QTest::mouseClick(t.bbRecord, Qt::LeftButton);
    TfrmRecord &r = *t.cam.record();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    auto *scroll = testing_support::named<QScrollArea>(r, "sbPic");
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!scroll->hasFocus(), 5000);
    QCoreApplication::processEvents();
    const QImage before = r.grab().toImage();
    testing_support::PaintCount windowPaints, barPaints;
    r.installEventFilter(&windowPaints);
    scroll->installEventFilter(&windowPaints);
    scroll->verticalScrollBar()->installEventFilter(&barPaints);

    QApplication::setActiveWindow(&r);
    QTRY_VERIFY_WITH_TIMEOUT(scroll->hasFocus(), 5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(windowPaints.paints, 0);
    EXPECT_EQ(barPaints.paints, 0);
    EXPECT_EQ(r.grab().toImage(), before) << "the focus shows nothing";

    QTest::keyClick(scroll, Qt::Key_Down);
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << "the keys scroll the plates";
    QCoreApplication::processEvents();
    windowPaints.paints = 0;
    QApplication::setActiveWindow(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!scroll->hasFocus(), 5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(windowPaints.paints, 0) << "nor does its loss";
    r.hide();
}

// Closing the record window while it is the active window hands the activation back to the main
// window, as a window manager would (the offscreen platform does so by itself); closed while
// another window is active, it leaves that one active.
TEST(Record, ClosingItInactiveLeavesTheActiveWindowActive)
{
    Camera t;
    const struct MainWindow {
        explicit MainWindow(QWidget *w) { kit::TBorderlessWindow::setMainWindow(w); }
        ~MainWindow() { kit::TBorderlessWindow::setMainWindow(nullptr); }
    } mainWindow(&t.w);
    t.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.w));
    QWidget other;
    other.resize(50, 50);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    TfrmRecord &r = *t.cam.record();
    QTest::mouseClick(t.bbRecord, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), 5000);
    r.close();
    EXPECT_FALSE(r.isVisible());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &other);
    EXPECT_FALSE(t.w.isActiveWindow());
}

// Opening the window draws the record into it; a record drawn before and not changed since is
// left as it is, while a changed record, or a window picture drawn on meanwhile, is drawn anew.
TEST(Record, OnlyAChangedRecordIsDrawnAgain)
{
    Camera t;
    TfrmRecord &r = *t.cam.record();
    auto *shown = testing_support::named<platform::ImageControl>(r, "imgRecord");
    QImage record(400, 625, QImage::Format_RGB32);
    record.fill(Qt::white);
    r.showRecord(record);
    const auto drawn = shown->picture().changes();
    r.showRecord(record);
    const QImage copy = record; // the same pixels, shared
    r.showRecord(copy);
    EXPECT_EQ(shown->picture().changes(), drawn);

    record.setPixel(5, 5, qRgb(1, 2, 3));
    r.showRecord(record);
    EXPECT_EQ(r.recordPicture(), record) << "a changed record";
    shown->canvas().pixel(7, 9, platform::clBlack);
    r.showRecord(record);
    EXPECT_EQ(r.recordPicture(), record) << "the window's picture was drawn on";
    const QImage equalButOwn = record.copy();
    r.showRecord(equalButOwn);
    EXPECT_EQ(r.recordPicture(), equalButOwn);
}

// ---- the spectrum and the tube ----

TEST(Spectrum, ChoosingHydrogenPutsTheTubeInThePicture)
{
    Camera t;
    const QImage before = t.w.imgShow->image().copy();
    const QRect place(view::tubePlace, QSize(53, 117));
    const QImage clean = before.copy(place);
    QImage tube = clean.copy();
    {
        platform::Bitmap b(tube);
        platform::Canvas c = b.canvas();
        c.setCopyMode(platform::CopyMode::And);
        c.draw(0, 0, t.w.imgMGuan->image());
        c.setCopyMode(platform::CopyMode::Or);
        c.draw(0, 0, t.w.imgGuan->image());
        tube = b.image();
    }
    ASSERT_NE(tube, clean);
    t.cbPu->setFocus();
    QTest::keyClick(t.cbPu, Qt::Key_Down);
    ASSERT_EQ(t.cbPu->currentIndex(), 0);
    EXPECT_EQ(t.w.imgShow->image().copy(place), tube);
    QTest::keyClick(t.cbPu, Qt::Key_Down);
    ASSERT_EQ(t.cbPu->currentIndex(), 1);
    EXPECT_EQ(t.w.imgShow->image().copy(place), clean);
    EXPECT_EQ(t.w.imgShow->image(), before) << "nothing else of the picture changes";
}

// ---- hints and cursors ----

TEST(CameraHints, StatusLineNamesWhatIsUnderThePointer)
{
    Camera t;
    const std::pair<QWidget *, const char *> rowsOfHints[] = {
        {t.imgAMu, "底片和透射光孔的相对位置。"},
        {t.imgMuShowd, "观  察  孔"},
        {t.sbUpArrow, "上调板移。"},
        {t.sbDownArrow, "下调板移。"}};
    for (const auto &[widget, caption] : rowsOfHints) {
        phototest::hover(widget);
        EXPECT_EQ(t.palTitle05->caption(), QString::fromUtf8(caption));
    }
    phototest::hover(testing_support::named(t.cam, "imgClock"));
    EXPECT_EQ(t.palTitle05->caption(), QStringLiteral("下调板移。")) << "the caption stays";
}

TEST(CameraHints, PushButtonsShowTheRaisedAndThePressingHand)
{
    Camera t;
    t.press(t.anOn);
    // Power last: its click switches the other two off.
    for (kit::TAnNiu *button : {t.anClear, t.anSwitch, t.anOn}) {
        SCOPED_TRACE(button->objectName().toStdString());
        platform::applyCursor(button, 0);
        phototest::hover(button);
        EXPECT_EQ(platform::cursorNumber(button), 2);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(platform::cursorNumber(button), 3);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(platform::cursorNumber(button), 2);
    }
}

} // namespace

namespace {

// The main window goes while an exposure runs, with the record, the report and the step dialog
// made: its panels and windows go before the experiment and the services they refer to.
TEST(Teardown, TheWindowGoesInTheMiddleOfAnExposure)
{
    platform::MessageRecorder messages;
    auto f = std::make_unique<testing_support::ContentFixture>();
    app::TfrmContent &w = *f->window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    phototest::writePlan(w.experiment(), {red120});
    phototest::agreeWithStep(w, 1);
    photographing::CameraPanel &cam = w.camera();
    cam.anOnClick();
    cam.anSwitchClick();
    ASSERT_TRUE(w.experiment().exposing());
    cam.clockTimer();
    cam.bbRecordClick();
    w.N8Click();
    ASSERT_NE(w.input(), nullptr);
    ASSERT_NE(w.report(), nullptr);
    // Each panel and window notes, as it goes, whether the experiment is still there.
    bool experimentGone = false;
    QObject::connect(&w.experiment(), &QObject::destroyed, [&] { experimentGone = true; });
    QStringList wentAfterTheExperiment, went;
    QList<QObject *> views{w.report(), w.input()};
    for (QWidget *panel : w.floatingPanels())
        views << panel;
    for (QObject *view : views)
        QObject::connect(view, &QObject::destroyed, [&, name = view->objectName()] {
            went << name;
            if (experimentGone)
                wentAfterTheExperiment << name;
        });
    f.reset();
    EXPECT_TRUE(experimentGone);
    EXPECT_EQ(went.size(), views.size());
    EXPECT_TRUE(wentAfterTheExperiment.isEmpty()) << wentAfterTheExperiment.join(", ").toStdString();
}

} // namespace
