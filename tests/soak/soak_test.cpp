// The soak itself: its rules catch a state out of its ranges, a planted fault is reported at the
// action that caused it with a list that replays it, and a seed always plays the same session.
#include "Driver.h"
#include "Invariants.h"
#include "Model.h"
#include "Ui.h"

#include "app/Content.h"
#include "apparatus/rules/Diaphragms.h"
#include "media/Cues.h"
#include "photographing/CameraPanel.h"
#include "plan/rules/Plan.h"
#include "support/Fakes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using testing_support::ContentFixture;

namespace {

// A rule broken on purpose: in what the soak observes of a fresh window (a copy, changed), or
// in the window's own controls.
struct BrokenState {
    const char *name;
    std::function<void(soak::Observation &, app::TfrmContent &)> spoil;
    const char *expected; // a part of the rule the soak must report
};

class SoakRules : public ::testing::TestWithParam<BrokenState> {};

QStringList brokenAfter(app::TfrmContent &w, const std::function<void(soak::Observation &, app::TfrmContent &)> &spoil)
{
    soak::Observation o = soak::observe(w);
    spoil(o, w);
    return soak::brokenRules(w, soak::findControls(w), o);
}

// A stroke of one pixel on plate row `row`.
void strokeOn(soak::Observation &o, int row)
{
    o.plate = o.plate.convertToFormat(QImage::Format_RGB32);
    o.plate.setPixel(200, row, qRgb(0, 255, 255));
}

TEST(SoakRules, HoldOnAFreshWindowAndAfterAnOpenedPanel)
{
    ContentFixture f(11);
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    EXPECT_EQ(soak::brokenRules(*f.window), QStringList());
    f.window->N1Click();
    EXPECT_EQ(soak::brokenRules(*f.window), QStringList());
    EXPECT_EQ(soak::findControls(*f.window).missing, QStringList());
}

TEST(SoakRules, AStrokeOnABookedBandIsNoFault)
{
    ContentFixture f(11);
    f.window->show();
    // Rows 60..64 are band 14; rows 0 and 89 the first and the last band on the plate.
    for (const auto &[row, band] : {std::pair{60, 14}, {64, 14}, {0, 2}, {89, 19}})
        EXPECT_EQ(brokenAfter(*f.window,
                              [row = row, band = band](soak::Observation &o, app::TfrmContent &) {
                                  strokeOn(o, row);
                                  o.state.plateExposed[band] = 1;
                              }),
                  QStringList())
            << "row " << row;
}

TEST_P(SoakRules, ReportTheRuleThatBroke)
{
    ContentFixture f(11);
    f.window->show();
    const QStringList broken = brokenAfter(*f.window, GetParam().spoil);
    ASSERT_FALSE(broken.isEmpty());
    EXPECT_TRUE(broken.join(QLatin1Char('\n')).contains(QString::fromUtf8(GetParam().expected)))
        << broken.join(QLatin1Char('\n')).toStdString();
}

using O = soak::Observation;
using W = app::TfrmContent;

INSTANTIATE_TEST_SUITE_P(
    Fields, SoakRules,
    ::testing::Values(
        BrokenState{"cassette", [](O &o, W &) { o.state.plateShift = 12; }, "plateShift is 12, outside 0..11"},
        BrokenState{"counter_low", [](O &o, W &) { o.state.gratingCount = 729; }, "gratingCount is 729"},
        BrokenState{"filter", [](O &o, W &) { o.state.filterIndex = 6; }, "filterIndex is 6, outside 0..5"},
        BrokenState{"plan_count", [](O &o, W &) { o.state.planCount = 10; }, "planCount is 10, outside 0..9"},
        BrokenState{"current_step", [](O &o, W &) { o.state.currentStep = 2; }, "currentStep is 2, outside 1..1"},
        BrokenState{"record", [](O &o, W &) { o.state.recordCount = 6; }, "recordCount is 6, outside 0..5"},
        BrokenState{"plate_band", [](O &o, W &) { o.state.plateExposed[20] = 2; }, "plateExposed[20] is 2"},
        BrokenState{"spectrum", [](O &o, W &) { o.state.spectrum = 2; }, "spectrum is 2, outside -1..1"},
        BrokenState{"row_past_plan",
                    [](O &o, W &) { o.state.plan[4][lab::colNumber] = QStringLiteral("4"); },
                    "plan row 4 lies past the plan (0 steps) but holds a step"},
        BrokenState{"grid_behind_plan",
                    [](O &o, W &) { o.state.plan[0][lab::colTime] = QStringLiteral("秒"); },
                    "the plan grid shows"},
        BrokenState{"knob_behind_state", [](O &o, W &) { o.state.glCell = o.state.glCell % 8 + 1; },
                    "xuGL cell shows"},
        BrokenState{"hot_spot", [](O &o, W &) { o.hotSpot = 8; }, "hotSpot is 8, outside 0..7"},
        BrokenState{"picture_origin", [](O &o, W &) { o.pictureOrigin = {52, 20}; }, "the picture origin moved to (52, 20)"},
        BrokenState{"active_wheel", [](O &o, W &) { o.activeWheel = 5; }, "activeWheel is 5"},
        // Strokes only where a Start booked the band: row r lies in band r / 5 + 2.
        BrokenState{"stroke_unbooked", [](O &o, W &) { strokeOn(o, 60); }, "plate row 60 (x 200, colour ffff) lies in band 14"},
        BrokenState{"stroke_next_band",
                    [](O &o, W &) {
                        strokeOn(o, 65);
                        o.state.plateExposed[14] = 1;
                    },
                    "plate row 65 (x 200, colour ffff) lies in band 15"},
        BrokenState{"stroke_bottom_row", [](O &o, W &) { strokeOn(o, 89); }, "lies in band 19, which no Start booked"},
        // The locks follow the exposure.
        BrokenState{"unlocked_while_exposing",
                    [](O &o, W &) {
                        o.exposing = true;
                        o.state.exposing = 1;
                    },
                    "sbUpArrow is enabled while an exposure runs"},
        BrokenState{"stopwatch_stands", [](O &o, W &) { o.exposing = true; }, "the stopwatch stands while an exposure runs"},
        BrokenState{"arrow_locked_after",
                    [](O &, W &w) { testing_support::named<QWidget>(w.camera(), "sbDownArrow")->setEnabled(false); },
                    "sbDownArrow is disabled while no exposure runs"},
        BrokenState{"knob_locked_after",
                    [](O &, W &w) { testing_support::named<QWidget>(w.hartmann(), "HDM")->setEnabled(false); },
                    "HDM is disabled while no exposure runs"},
        BrokenState{"new_plate_withheld", [](O &o, W &) { o.newPlateAllowed = true; }, "bbNew is disabled but a new plate is allowed"},
        BrokenState{"spectrum_not_shown", [](O &o, W &) { o.spectrum = 1; }, "cbPu shows item -1 but the spectrum chosen is 1"},
        // The log: only the last entry may run, and only while an exposure does.
        BrokenState{"log_runs_alone",
                    [](O &o, W &) {
                        lab::ExposureEntry e;
                        e.plate = o.state.plateSerial;
                        e.step = 1;
                        o.state.exposureLog.push_back(e);
                    },
                    "exposure 1 of the log still runs, but no exposure does"},
        BrokenState{"log_old_plate",
                    [](O &o, W &) {
                        lab::ExposureEntry e;
                        e.plate = 0;
                        e.step = 1;
                        e.end = lab::ExposureEnd::Interrupted;
                        o.state.exposureLog.push_back(e);
                    },
                    "exposure 1 of the log lies on plate 0"}),
    [](const ::testing::TestParamInfo<BrokenState> &i) { return std::string(i.param.name); });

// ---- The soak's own model of the camera, on a plain state ----

// A state whose apparatus agrees with plan steps 1 and 2 but for their Hartmann diaphragms,
// and a model with the power on and the hydrogen-deuterium spectrum chosen.
class SoakModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        s.electrodesLevel = 1;
        s.glCell = 8;
        s.gratingCount = 783;
        s.filterIndex = 5;
        s.planCount = 2;
        for (int k = 1; k <= 2; ++k)
            s.plan[k] = {QString::number(k), QStringLiteral("氢氘谱"), QStringLiteral("B3"), QStringLiteral("无滤色镜"),
                         QStringLiteral("78.3"), QStringLiteral("1")};
        model.reset(s);
        model.power();
        model.chooseSpectrum(0);
    }
    // Diaphragm `hartmann` for plan step `step`, set on the apparatus too.
    void use(int step, const char *hartmann)
    {
        s.plan[step][lab::colHartmann] = QString::fromLatin1(hartmann);
        s.hdmCell = std::uint8_t(apparatus::hdmNames().indexOf(QString::fromLatin1(hartmann)) + 1);
    }
    void placeAt(int place)
    {
        while (model.plateShift != place)
            model.cassette(place > model.plateShift ? +1 : -1);
    }
    // The exposure runs its planned second out.
    void expose()
    {
        for (int i = 0; i < 20 && model.running; ++i)
            model.tick(s);
    }

    lab::ExperimentState s;
    soak::CameraModel model;
};

std::optional<QString> cue(int number)
{
    return media::warning(number).message;
}

std::optional<QString> textOf(const std::optional<soak::ExpectedMessage> &m)
{
    return m ? std::optional<QString>(m->text) : std::nullopt;
}

struct TwoExposures {
    const char *first;
    int firstPlace;
    const char *second;
    int secondPlace;
    std::optional<int> refusal; // the cue of the second Start, nothing when it is accepted
};

class SoakModelBands : public SoakModel, public ::testing::WithParamInterface<TwoExposures> {};

TEST_P(SoakModelBands, TheSecondStartIsRefusedOnlyOnTheFirstOnesRows)
{
    const TwoExposures &c = GetParam();
    use(1, c.first);
    placeAt(c.firstPlace);
    ASSERT_EQ(textOf(model.start(s)), std::nullopt);
    expose();
    ASSERT_FALSE(model.running);
    ASSERT_EQ(model.currentStep, 2);
    use(2, c.second);
    placeAt(c.secondPlace);
    EXPECT_EQ(textOf(model.start(s)), c.refusal ? cue(*c.refusal) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Places, SoakModelBands,
    ::testing::Values(TwoExposures{"B3", 0, "B5", 2, 6},         // both on rows 60..64
                      TwoExposures{"B2", 0, "B1", 1, std::nullopt}, // band 13, then band 11
                      TwoExposures{"B3", 0, "B3", 1, std::nullopt}, // band 14, then band 13
                      TwoExposures{"A2", 3, "B8", 6, 6},         // hole 5 at 3 and hole 8 at 6: band 13
                      TwoExposures{"C258", 0, "B5", 0, 6},       // holes 2, 5, 8
                      TwoExposures{"C258", 0, "B4", 0, std::nullopt}));

TEST_F(SoakModel, AStartBooksTheBandOfEachHoleAtTheCassettePlace)
{
    use(1, "A4"); // holes 4, 5 and 6
    placeAt(7);
    ASSERT_EQ(textOf(model.start(s)), std::nullopt);
    for (int band = 1; band <= lab::plateBands; ++band)
        EXPECT_EQ(model.exposed[std::size_t(band)], band >= 8 && band <= 10 ? 1 : 0) << "band " << band;
    ASSERT_EQ(model.log.size(), 1);
    EXPECT_EQ(model.log[0].end, lab::ExposureEnd::Running);
    EXPECT_EQ(model.log[0].planned, s.plan[1]);
}

struct Interruption {
    const char *name;
    bool byPower; // else Reset
};

class SoakModelInterrupted : public SoakModel, public ::testing::WithParamInterface<Interruption> {};

TEST_P(SoakModelInterrupted, EndsTheExposureWhereItStood)
{
    use(1, "B3");
    ASSERT_EQ(textOf(model.start(s)), std::nullopt);
    for (int i = 0; i < 5; ++i)
        model.tick(s);
    const auto bands = model.exposed;
    if (GetParam().byPower)
        model.power();
    else
        model.clear();
    EXPECT_FALSE(model.running);
    EXPECT_FALSE(model.ticking);
    EXPECT_FALSE(model.locked);
    EXPECT_TRUE(model.newEnabled);
    EXPECT_EQ(model.currentStep, 1);
    EXPECT_EQ(model.exposed, bands);
    EXPECT_EQ(model.hundredths + model.second + model.minute, 0);
    ASSERT_EQ(model.log.size(), 1);
    EXPECT_EQ(model.log[0].end, lab::ExposureEnd::Interrupted);
    EXPECT_EQ(model.interrupted, 1);
    // Start had disabled itself; the power inverts it, Reset enables it.
    EXPECT_TRUE(model.switchEnabled);
    EXPECT_EQ(model.clearEnabled, !GetParam().byPower);
    EXPECT_EQ(model.power_, !GetParam().byPower);
}

INSTANTIATE_TEST_SUITE_P(Ways, SoakModelInterrupted,
                         ::testing::Values(Interruption{"reset", false}, Interruption{"power_off", true}),
                         [](const ::testing::TestParamInfo<Interruption> &i) { return std::string(i.param.name); });

TEST_F(SoakModel, AStartWithThePowerOffChangesNothingButStillWarns)
{
    use(1, "B3");
    model.power();
    ASSERT_FALSE(model.power_);
    EXPECT_EQ(textOf(model.start(s)), std::nullopt);
    EXPECT_FALSE(model.running);
    EXPECT_FALSE(model.locked);
    EXPECT_EQ(model.exposed, decltype(model.exposed){});
    EXPECT_TRUE(model.log.isEmpty());
    s.glCell = 7;
    EXPECT_EQ(textOf(model.start(s)), cue(10));
}

TEST_F(SoakModel, ANewPlateFreesTheBandsAndKeepsTheLogOfTheRecordsPlates)
{
    use(1, "B3");
    for (int plate = 1; plate <= 7; ++plate) {
        ASSERT_EQ(textOf(model.start(s)), std::nullopt) << "plate " << plate;
        model.clear();
        ASSERT_TRUE(model.newEnabled);
        model.newPlate();
        EXPECT_EQ(model.exposed, decltype(model.exposed){});
        EXPECT_FALSE(model.newEnabled);
    }
    // Seven plates exposed once each: the camera holds the eighth, the record the five before it.
    EXPECT_EQ(model.plateSerial, 8);
    EXPECT_EQ(model.recordCount, 5);
    ASSERT_EQ(model.log.size(), 5);
    EXPECT_EQ(model.log.first().plate, 3);
}

// The soak finds the data as the program does; the test programs lie a folder below it.
class SoakRun : public ::testing::Test {
protected:
    void SetUp() override { qputenv("SPECTROGRAPH_DATA", QDir::currentPath().toLocal8Bit()); }
    void TearDown() override { qunsetenv("SPECTROGRAPH_DATA"); }
};

// A fault planted in the program: after the second plan step is written, an Add is counted
// without its step. The soak must stop right after the action that wrote it and hand over a
// shorter list that, replayed on a fresh program, breaks the same rule.
void plantPlanFault(app::TfrmContent &w, int)
{
    if (w.state().planCount == 2 && w.experiment().startAdd() == plan::Refusal::None)
        w.experiment().finishAdd(true);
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

// The actions the soak added for the exposure's interruptions, the report and the keyboard are
// written into the journal so that they replay exactly: held keys, the answers of the save
// dialog.
TEST_F(SoakRun, HeldKeysSavedReportsAndInterruptionsReplayAsPlayed)
{
    soak::Options options;
    options.seed = 7;
    options.actions = 1500;
    const soak::Outcome first = soak::run(options);
    ASSERT_TRUE(first.clean) << first.violation.toStdString();
    ASSERT_GT(first.exposuresInterrupted, 0) << "the seed no longer interrupts an exposure";
    ASSERT_GT(first.reportsSaved, 0) << "the seed no longer saves a report";
    ASSERT_TRUE(std::any_of(first.actions.cbegin(), first.actions.cend(),
                            [](const soak::Action &a) { return a.kind == soak::Kind::KeyHold; }));

    QString error;
    const std::optional<QList<soak::Action>> again =
        soak::readActions(soak::writeActions(first.actions, options.seed, {}), &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(soak::writeActions(*again, options.seed, {}), soak::writeActions(first.actions, options.seed, {}));
    soak::Options replay;
    replay.seed = options.seed;
    replay.replay = *again;
    replay.actions = int(again->size());
    const soak::Outcome replayed = soak::run(replay);
    EXPECT_TRUE(replayed.clean) << replayed.violation.toStdString();
    EXPECT_EQ(replayed.messages, first.messages);
    EXPECT_EQ(replayed.sounds, first.sounds);
    EXPECT_EQ(replayed.exposuresEnded, first.exposuresEnded);
    EXPECT_EQ(replayed.exposuresInterrupted, first.exposuresInterrupted);
    EXPECT_EQ(replayed.reportsSaved, first.reportsSaved);
}

// A fault planted in the program: an interrupted exposure leaves the Hartmann knob locked. The
// soak stops at the Reset or the switching off that interrupted it.
void plantLockFault(app::TfrmContent &w, int)
{
    const std::vector<lab::ExposureEntry> &log = w.state().exposureLog;
    if (!w.experiment().exposing() && !log.empty() && log.back().end == lab::ExposureEnd::Interrupted)
        testing_support::named<QWidget>(w.hartmann(), "HDM")->setEnabled(false);
}

TEST_F(SoakRun, StopsAtTheInterruptionThatLeftAControlLocked)
{
    soak::Options options;
    options.seed = 7;
    options.actions = 1500;
    options.shrinkSeconds = 0;
    options.afterAction = plantLockFault;
    const soak::Outcome outcome = soak::run(options);
    ASSERT_FALSE(outcome.clean);
    EXPECT_TRUE(outcome.violation.startsWith(QStringLiteral("HDM is disabled while no exposure runs")))
        << outcome.violation.toStdString();
    ASSERT_FALSE(outcome.actions.isEmpty());
    const QString last = outcome.actions.last().target;
    EXPECT_TRUE(last.endsWith(QStringLiteral("/anClear")) || last.endsWith(QStringLiteral("/anOn"))) << last.toStdString();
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
