// The real sound device: a PulseAudio null sink (started by CTest's audio_server fixture through
// scripts/test-services.sh) whose monitor is recorded while a cue plays, and a run without any
// audio server.
#include "media/WavePlayer.h"
#include "XServer.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using system_support::peakOf;

TEST(AudioSystem, NullSinkIsAUsableDeviceAndACueReallySounds)
{
    if (qEnvironmentVariableIsSet("SPECTRO_AUDIO_PROBE"))
        GTEST_SKIP() << "child run without a server";
    ASSERT_TRUE(QFile::exists(QStringLiteral("sound/warn01.wav")));
    media::TWavePlayer player;
    // A machine without PulseAudio has nothing to test against; one with it must have a server
    // up, or the fixture is broken.
    if (!player.deviceUsable && QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
        GTEST_SKIP() << "pulseaudio is not installed (scripts/install-deps.sh installs it)";
    if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
        GTEST_SKIP() << "parec is not installed (package pulseaudio-utils)";
    ASSERT_TRUE(player.deviceUsable) << "no PulseAudio server reachable; CTest's audio_server fixture starts "
                                        "one with scripts/test-services.sh, see its log in test-runtime/";

    QTemporaryDir dir;
    const QString recording = dir.filePath(QStringLiteral("monitor.wav"));
    QProcess recorder;
    recorder.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("spectro_null.monitor"),
                                             QStringLiteral("--file-format=wav"), recording});
    ASSERT_TRUE(recorder.waitForStarted(5000));
    QTest::qWait(300);
    const int silence = peakOf(recording);

    platform::MessageRecorder messages;
    media::playGuarded(player, media::warning(1));
    EXPECT_EQ(player.lastCue, 1);
    // A loaded machine may take a while to start the stream; wait for the cue, not a fixed time.
    const bool heard = QTest::qWaitFor([&] { return peakOf(recording) > 1000; }, 10000);
    recorder.terminate();
    recorder.waitForFinished(3000);

    const int peak = peakOf(recording);
    EXPECT_TRUE(heard);
    EXPECT_GT(peak, 1000) << "the monitor should carry the spoken cue";
    EXPECT_LT(silence, 200) << "nothing played before the cue";
    EXPECT_TRUE(messages.entries().isEmpty());
    player.Close();
}

// Runs in a child process that sees no audio server at all.
TEST(AudioSystem, WithoutAnyAudioServerThePlayerIsSilentAndShowsNothing)
{
    if (qEnvironmentVariableIsSet("SPECTRO_AUDIO_PROBE")) {
        media::TWavePlayer player;
        platform::MessageRecorder messages;
        EXPECT_FALSE(player.deviceUsable);
        media::playGuarded(player, media::startCue());
        media::playGuarded(player, media::warning(3));
        EXPECT_EQ(player.lastCue, -1);
        EXPECT_TRUE(messages.entries().isEmpty());
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SPECTRO_AUDIO_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse/native"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/nonexistent"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=AudioSystem.WithoutAnyAudioServerThePlayerIsSilentAndShowsNothing")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

} // namespace
