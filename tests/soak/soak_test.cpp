// The soak itself: its rules catch a state out of its ranges, a planted fault is reported at the
// action that caused it with a list that replays it, and a seed always plays the same session.
#include "Driver.h"
#include "Invariants.h"

#include "app/Content.h"
#include "photographing/CameraPanel.h"
#include "plan/rules/Plan.h"
#include "support/Fakes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using testing_support::ContentFixture;

namespace {

struct BrokenState {
    const char *name;
    std::function<void(app::TfrmContent &)> spoil;
    const char *expected; // a part of the rule the soak must report
};

class SoakRules : public ::testing::TestWithParam<BrokenState> {};

TEST(SoakRules, HoldOnAFreshWindowAndAfterAnOpenedPanel)
{
    ContentFixture f(11);
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    EXPECT_EQ(soak::brokenRules(*f.window), QStringList());
    f.window->N1Click();
    EXPECT_EQ(soak::brokenRules(*f.window), QStringList());
}

TEST_P(SoakRules, ReportTheFieldThatLeftItsRange)
{
    ContentFixture f(11);
    f.window->show();
    GetParam().spoil(*f.window);
    const QStringList broken = soak::brokenRules(*f.window);
    ASSERT_FALSE(broken.isEmpty());
    EXPECT_TRUE(broken.join(QLatin1Char('\n')).contains(QString::fromUtf8(GetParam().expected)))
        << broken.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SoakRules,
    ::testing::Values(
        BrokenState{"cassette", [](app::TfrmContent &w) { w.state.plateShift = 12; }, "plateShift is 12, outside 0..11"},
        BrokenState{"counter_low", [](app::TfrmContent &w) { w.state.gratingCount = 729; }, "gratingCount is 729"},
        BrokenState{"filter", [](app::TfrmContent &w) { w.state.filterIndex = 6; }, "filterIndex is 6, outside 0..5"},
        BrokenState{"plan_count", [](app::TfrmContent &w) { w.state.planCount = 10; }, "planCount is 10, outside 0..9"},
        BrokenState{"current_step", [](app::TfrmContent &w) { w.state.currentStep = 2; }, "currentStep is 2, outside 1..1"},
        BrokenState{"record", [](app::TfrmContent &w) { w.state.recordCount = 6; }, "recordCount is 6, outside 0..5"},
        BrokenState{"plate_band", [](app::TfrmContent &w) { w.state.plateExposed[20] = 2; }, "plateExposed[20] is 2"},
        BrokenState{"row_past_plan",
                    [](app::TfrmContent &w) { w.state.plan[4][lab::colNumber] = QStringLiteral("4"); },
                    "plan row 4 lies past the plan (0 steps) but holds a step"},
        BrokenState{"grid_behind_plan",
                    [](app::TfrmContent &w) { w.state.plan[0][lab::colTime] = QStringLiteral("秒"); },
                    "the plan grid shows"},
        BrokenState{"knob_behind_state", [](app::TfrmContent &w) { w.state.glCell = w.state.glCell % 8 + 1; },
                    "xuGL cell shows"}),
    [](const ::testing::TestParamInfo<BrokenState> &i) { return std::string(i.param.name); });

// The soak finds the data as the program does; the test programs lie a folder below it.
class SoakRun : public ::testing::Test {
protected:
    void SetUp() override { qputenv("SPECTROGRAPH_DATA", QDir::currentPath().toLocal8Bit()); }
    void TearDown() override { qunsetenv("SPECTROGRAPH_DATA"); }
};

// A fault planted in the program: the second plan step written doubles the plan count. The
// soak must stop right after the action that wrote it and hand over a shorter list that, replayed
// on a fresh program, breaks the same rule.
void plantPlanFault(app::TfrmContent &w, int)
{
    if (w.state.planCount == 2)
        w.state.planCount = 4;
}

TEST_F(SoakRun, StopsAtAPlantedFaultAndItsShortListReplaysIt)
{
    soak::Options options;
    options.seed = 3;
    options.actions = 4000;
    options.shrinkSeconds = 30;
    options.afterAction = plantPlanFault;
    const soak::Outcome outcome = soak::run(options);
    ASSERT_FALSE(outcome.clean) << "the seed never wrote two plan steps";
    EXPECT_TRUE(outcome.violation.contains(QStringLiteral("plan row 3 lies past"))
                || outcome.violation.contains(QStringLiteral("plan row 3 is numbered")))
        << outcome.violation.toStdString();
    EXPECT_EQ(outcome.actionsRun, outcome.failedAt);
    EXPECT_EQ(outcome.actions.size(), outcome.failedAt);
    ASSERT_FALSE(outcome.minimal.isEmpty());
    EXPECT_LT(outcome.minimal.size(), outcome.actions.size());

    // The short list, written out and read back as a replay file is.
    QString error;
    const std::optional<QList<soak::Action>> again =
        soak::readActions(soak::writeActions(outcome.minimal, options.seed, QStringLiteral("planted")), &error);
    ASSERT_TRUE(again) << error.toStdString();
    soak::Options replay;
    replay.seed = options.seed;
    replay.replay = *again;
    replay.actions = int(again->size());
    replay.shrinkSeconds = 0;
    replay.afterAction = plantPlanFault;
    const soak::Outcome replayed = soak::run(replay);
    ASSERT_FALSE(replayed.clean);
    EXPECT_EQ(soak::ruleOf(replayed.violation), soak::ruleOf(outcome.violation));

    // Without the fault the same actions are clean.
    replay.afterAction = {};
    EXPECT_TRUE(soak::run(replay).clean);
}

TEST_F(SoakRun, ASeedPlaysTheSameSessionEveryTime)
{
    soak::Options options;
    options.seed = 20261226;
    options.actions = 600;
    const soak::Outcome first = soak::run(options);
    const soak::Outcome second = soak::run(options);
    ASSERT_TRUE(first.clean) << first.violation.toStdString();
    EXPECT_EQ(soak::writeActions(first.actions, options.seed, {}), soak::writeActions(second.actions, options.seed, {}));
    EXPECT_EQ(first.messages, second.messages);
    EXPECT_EQ(first.sounds, second.sounds);
    EXPECT_FALSE(first.sounds.isEmpty());

    // Replaying the list gives the same boxes and sounds as drawing it.
    soak::Options replay;
    replay.seed = options.seed;
    replay.replay = first.actions;
    replay.actions = int(first.actions.size());
    const soak::Outcome replayed = soak::run(replay);
    EXPECT_TRUE(replayed.clean);
    EXPECT_EQ(replayed.messages, first.messages);
    EXPECT_EQ(replayed.sounds, first.sounds);
}

TEST_F(SoakRun, WithoutItsDataTheBoxIsAnsweredAndTheSessionGoesOn)
{
    QTemporaryDir empty;
    qputenv("SPECTROGRAPH_DATA", empty.path().toLocal8Bit());
    soak::Options options;
    options.seed = 9;
    options.actions = 80;
    const soak::Outcome outcome = soak::run(options);
    EXPECT_TRUE(outcome.clean) << outcome.violation.toStdString();
    EXPECT_EQ(outcome.actionsRun, 80);
    ASSERT_FALSE(outcome.messages.isEmpty());
    EXPECT_TRUE(outcome.messages.first().contains(QStringLiteral("找不到实验的数据文件"))) << outcome.messages.first().toStdString();
}

} // namespace
