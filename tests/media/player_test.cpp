// The cue rules of the sound player, through a recording device.
#include "media/WavePlayer.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

using namespace media;
using testing_support::AudioLog;
using testing_support::RecordingAudio;

namespace {

struct Request {
    int cue;
    const char *file;
};

// `missing` comes last and has a default, so rows in which no file fails can leave it out.
struct SequenceCase {
    const char *name;
    std::vector<Request> requests;
    QStringList played;
    int lastCue;
    QStringList missing = {};
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// raw bytes.
void PrintTo(const SequenceCase &c, std::ostream *os)
{
    *os << c.name;
}

class CueSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(CueSequences, PlayAndLastCue)
{
    const SequenceCase &c = GetParam();
    // The player owns the device, so the log is shared: the test can set faults and read results
    // without reaching into the player.
    auto log = std::make_shared<AudioLog>();
    log->failingFiles = c.missing;
    TWavePlayer player(nullptr, std::make_unique<RecordingAudio>(log));
    platform::MessageRecorder messages;
    for (const Request &r : c.requests)
        player.PlayCue(QLatin1String(r.file), std::int16_t(r.cue));
    EXPECT_EQ(log->played, c.played);
    EXPECT_EQ(player.lastCue, c.lastCue);
    // Holds for the rows with failing files too: a file that can't be played shows no box.
    EXPECT_TRUE(messages.entries().isEmpty());
}

// A request is dropped when its cue equals lastCue; otherwise it takes over lastCue even if its
// file fails. Cue -1 stands outside this: it is neither dropped nor remembered. In the last row,
// cue 4 fails with "gone" but is stored, so the second request for 4 is dropped although "w4"
// would play, leaving nothing played and lastCue 4. In the pair 9, 18, 9, 18 each cue differs from
// the one before, so all four sound.
INSTANTIATE_TEST_SUITE_P(
    Player, CueSequences,
    ::testing::Values(
        SequenceCase{"FirstCuePlays", {{3, "w3"}}, {"w3"}, 3},
        SequenceCase{"SameCueTwiceSoundsOnce", {{3, "w3"}, {3, "w3"}}, {"w3"}, 3},
        SequenceCase{"AnotherCueInBetweenSpeaksAgain", {{3, "w3"}, {2, "w2"}, {3, "w3"}}, {"w3", "w2", "w3"}, 3},
        SequenceCase{"FullPlanPairSpeaksEveryTime",
                     {{9, "w9"}, {18, "w18"}, {9, "w9"}, {18, "w18"}},
                     {"w9", "w18", "w9", "w18"},
                     18},
        SequenceCase{"StartThenIntroShareTheCue", {{101, "start"}, {101, "intro"}}, {"start"}, 101},
        SequenceCase{"IntroAfterAnotherCueSpeaks", {{101, "start"}, {100, "target"}, {101, "intro"}},
                     {"start", "target", "intro"}, 101},
        SequenceCase{"MinusOnePlaysAlwaysAndKeepsLastCue", {{5, "w5"}, {-1, "x"}, {-1, "x"}}, {"w5", "x", "x"}, 5},
        SequenceCase{"MissingFileStillTakesTheCue", {{4, "gone"}, {4, "gone"}, {5, "w5"}}, {"w5"}, 5, {"gone"}},
        SequenceCase{"MissingFileBlocksItsOwnRepeat", {{4, "gone"}, {4, "w4"}}, {}, 4, {"gone"}}),
    [](const ::testing::TestParamInfo<SequenceCase> &info) { return std::string(info.param.name); });

TEST(Player, ANewRequestStopsTheSoundStillPlaying)
{
    auto log = std::make_shared<AudioLog>();
    TWavePlayer player(nullptr, std::make_unique<RecordingAudio>(log));
    player.PlayCue(QStringLiteral("a"), 1);
    // Compared as a difference, because closes made before the second request don't matter here.
    const int closesAfterFirst = log->closes;
    player.PlayCue(QStringLiteral("b"), 2);
    EXPECT_EQ(log->closes, closesAfterFirst + 1);
    EXPECT_EQ(log->opened, (QStringList{"a", "b"}));
    EXPECT_EQ(player.fileName(), QStringLiteral("b"));
}

TEST(Player, WithoutADeviceNothingPlaysAndNothingIsShown)
{
    auto log = std::make_shared<AudioLog>();
    // Set before the player is made, since deviceUsable is checked straight after construction.
    log->device = false;
    TWavePlayer player(nullptr, std::make_unique<RecordingAudio>(log));
    platform::MessageRecorder messages;
    EXPECT_FALSE(player.deviceUsable);
    EXPECT_FALSE(player.enabled());
    playGuarded(player, startCue());
    warn(player, Warning::StepDiaphragmFirst);
    EXPECT_TRUE(log->opened.isEmpty());
    // No cue is taken without a device, unlike a failing file on a working one, which does take
    // its cue.
    EXPECT_EQ(player.lastCue, -1);
    // The warning's own box still comes; no sound error does.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先选择正确的透射光阑。")});
}

TEST(Player, AnErrorEscapingThePlayerShowsTheSoundErrorAndTheCallerGoesOn)
{
    auto log = std::make_shared<AudioLog>();
    TWavePlayer player(nullptr, std::make_unique<RecordingAudio>(log));
    platform::MessageRecorder messages;
    // Switched on after construction, so the exception comes from the cue that warn() plays.
    log->throwOnClose = true;
    warn(player, Warning::WrongStepDiaphragm);
    // Fatal on a wrong count, because the entries are indexed next. The sound error comes first
    // and the warning's own box still follows.
    ASSERT_EQ(messages.entries().size(), 2);
    EXPECT_EQ(messages.entries()[0], (platform::MessageRecorder::Entry{platform::MessageKind::Plain, QStringLiteral("声音错误！")}));
    EXPECT_EQ(messages.entries()[1], (platform::MessageRecorder::Entry{platform::MessageKind::Error, QStringLiteral("所选透射光阑不对。")}));
    // Switched off before the player is destroyed: should its teardown close the device, an
    // exception leaving a destructor would end the program.
    log->throwOnClose = false;
}

TEST(Player, WarningCueIsStartedBeforeItsBox)
{
    auto log = std::make_shared<AudioLog>();
    TWavePlayer player(nullptr, std::make_unique<RecordingAudio>(log));
    platform::MessageRecorder messages;
    QStringList playedWhenBoxShown;
    // Takes the log at the moment the box appears. Reading it after warn() returns would not show
    // which came first.
    messages.onShow = [&](const platform::MessageRecorder::Entry &) { playedWhenBoxShown = log->played; };
    warn(player, Warning::Levelled);
    EXPECT_EQ(playedWhenBoxShown, QStringList{QStringLiteral("sound/warn01.wav")});
    EXPECT_EQ(messages.entries().at(0).kind, platform::MessageKind::Plain);
    EXPECT_EQ(messages.entries().at(0).text, QStringLiteral("调节成功！"));
}

TEST(CueTable, NumbersFilesAndBoxes)
{
    for (int n = 1; n <= 18; ++n) {
        const Cue &cue = warning(n);
        EXPECT_EQ(cue.number, n);
        // The number is padded to two digits: 5 gives warn05.wav and 18 gives warn18.wav.
        EXPECT_EQ(cue.file, QStringLiteral("sound/warn%1.wav").arg(n, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(cue.kind.has_value());
        EXPECT_FALSE(cue.message.isEmpty());
    }
    EXPECT_EQ(warning(5).kind, platform::MessageKind::Information);
    EXPECT_EQ(warning(2).kind, platform::MessageKind::Plain);
    EXPECT_EQ(warning(18).message, QStringLiteral("摄谱应在九步内完成 ! "));
    EXPECT_EQ(targetCue().number, 100);
    EXPECT_EQ(startCue().number, 101);
    // The same number as the start cue, so an intro asked for right after the start is dropped as
    // a repeat.
    EXPECT_EQ(introCue().number, 101);
    EXPECT_EQ(introCue().file, QStringLiteral("sound/intro.wav"));
    // 18 is the last warning; the number after it throws instead of returning some other cue.
    EXPECT_THROW(warning(19), std::out_of_range);
}

} // namespace
