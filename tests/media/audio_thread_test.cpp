// The real output's audio thread, against a PulseAudio server of this test program's own (a null
// sink, started on first need and stopped when the program ends): where the effects live and
// play, the order of requests, and the end of a cue, of the output and of the player while a cue
// plays, without a hang or a warning from Qt.
#include "media/WavePlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <vector>

using media::AudioStep;

namespace {

using namespace std::chrono_literals;

// A PulseAudio server whose only sink is a null sink, its socket in a folder of its own. This
// program's Qt finds it through the environment, which is set before Qt first asks for devices.
class PrivateServer {
public:
    static PrivateServer &instance()
    {
        static PrivateServer server;
        return server;
    }

    // Empty when the server runs; otherwise why it does not.
    QString ensureRunning()
    {
        if (m_process.state() == QProcess::Running)
            return {};
        if (!m_failure.isEmpty())
            return m_failure;
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            return m_failure = QStringLiteral("pulseaudio is not installed (scripts/install-deps.sh installs it)");
        const QString runtime = m_dir.path();
        const QString socket = runtime + QStringLiteral("/pulse/native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), runtime + QStringLiteral("/pulse"));
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("pulseaudio"),
                        {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                         QStringLiteral("--disallow-exit"), QStringLiteral("-n"),
                         QStringLiteral("--load=module-native-protocol-unix"),
                         QStringLiteral("--load=module-null-sink sink_name=spectro_null "
                                        "sink_properties=device.description=spectro_null"),
                         QStringLiteral("--load=module-always-sink"),
                         QStringLiteral("--log-target=file:") + runtime + QStringLiteral("/pulse.log")});
        if (!m_process.waitForStarted(10000))
            return m_failure = QStringLiteral("pulseaudio did not start");
        // The socket appears once the server listens; a loaded machine may take a while.
        for (int i = 0; i < 300 && !QFile::exists(socket); ++i) {
            if (m_process.waitForFinished(50))
                return m_failure = QStringLiteral("pulseaudio ended: ") + QString::fromLocal8Bit(m_process.readAll());
        }
        if (!QFile::exists(socket))
            return m_failure = QStringLiteral("pulseaudio made no socket");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        qputenv("PULSE_RUNTIME_PATH", (runtime + QStringLiteral("/pulse")).toLocal8Bit());
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket).toLocal8Bit());
        return {};
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_failure;
};

// Stops the server while the application still runs.
class ServerStop : public ::testing::Environment {
public:
    void TearDown() override { PrivateServer::instance().stop(); }
};
[[maybe_unused]] ::testing::Environment *const serverStop = ::testing::AddGlobalTestEnvironment(new ServerStop);

// What the watcher heard, from the audio thread, with the thread that told it.
class StepLog {
public:
    struct Entry {
        AudioStep step;
        QThread *toldOn;
    };

    media::AudioWatcher watcher()
    {
        return [this](const AudioStep &step) {
            const std::lock_guard lock(m_mutex);
            m_entries.push_back({step, QThread::currentThread()});
            m_changed.notify_all();
        };
    }

    std::vector<Entry> entries() const
    {
        const std::lock_guard lock(m_mutex);
        return m_entries;
    }

    // Waits, without running this thread's events, until the file has reached the step.
    bool waitFor(AudioStep::What what, const QString &file)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] {
            for (const Entry &e : m_entries)
                if (e.step.what == what && e.step.file == file)
                    return true;
            return false;
        });
    }

    // Waits until this many requests have been done (what the effects do on their own not counted).
    bool waitForRequests(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 20s, [&] { return requests(m_entries).size() >= count; });
    }

    // The steps the requests made, in order.
    static std::vector<std::pair<AudioStep::What, QString>> requests(const std::vector<Entry> &entries)
    {
        std::vector<std::pair<AudioStep::What, QString>> out;
        for (const Entry &e : entries)
            if (e.step.what == AudioStep::Made || e.step.what == AudioStep::Started || e.step.what == AudioStep::Dropped)
                out.emplace_back(e.step.what, e.step.file);
        return out;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Entry> m_entries;
};

// Every warning Qt gives, from any thread.
class QtWarnings {
public:
    QtWarnings()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&QtWarnings::handle);
    }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    QStringList texts() const
    {
        const std::lock_guard lock(m_mutex);
        return m_texts;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && s_self) {
            const std::lock_guard lock(s_self->m_mutex);
            s_self->m_texts << text;
        }
        if (s_self && s_self->m_previous)
            s_self->m_previous(type, context, text);
    }

    static inline QtWarnings *s_self = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_texts;
};

const QString first = QStringLiteral("sound/warn01.wav");
const QString second = QStringLiteral("sound/warn02.wav");

class SystemAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(first) && QFile::exists(second)) << "run from the build folder";
        const QString failure = PrivateServer::instance().ensureRunning();
        if (!failure.isEmpty())
            GTEST_SKIP() << qPrintable(failure);
        warnings.emplace();
    }
    void TearDown() override
    {
        if (warnings) {
            EXPECT_TRUE(warnings->texts().isEmpty()) << qPrintable(warnings->texts().join('\n'));
        }
        warnings.reset();
    }

    StepLog log;
    std::optional<QtWarnings> warnings;
};

TEST_F(SystemAudio, TheEffectLivesLoadsAndPlaysToItsEndOnTheAudioThreadWhileThisOneWaits)
{
    auto output = media::makeSystemAudioOutput(log.watcher());
    ASSERT_TRUE(output->hasDevice());
    output->open(first);
    output->play();
    // This thread runs no events meanwhile: an effect of this thread could neither load, nor
    // start, nor be fed, nor end.
    ASSERT_TRUE(log.waitFor(AudioStep::Loaded, first)) << "the cue never loaded";
    ASSERT_TRUE(log.waitFor(AudioStep::Fed, first)) << "the cue was never fed to the device";
    ASSERT_TRUE(log.waitFor(AudioStep::Silent, first)) << "the cue never came to its end";
    output->close();
    ASSERT_TRUE(log.waitFor(AudioStep::Dropped, first));

    const std::vector<StepLog::Entry> entries = log.entries();
    QThread *const audio = entries.front().step.effectThread;
    EXPECT_NE(audio, QThread::currentThread());
    EXPECT_NE(audio, QCoreApplication::instance()->thread());
    for (const StepLog::Entry &e : entries) {
        EXPECT_EQ(e.step.effectThread, audio) << "one thread for every step";
        EXPECT_EQ(e.toldOn, audio) << "every step happens on the effect's thread, the feeding too";
    }
    EXPECT_EQ(StepLog::requests(entries),
              (std::vector<std::pair<AudioStep::What, QString>>{
                  {AudioStep::Made, first}, {AudioStep::Started, first}, {AudioStep::Dropped, first}}));
}

// One request: open a file, play, close; a refused request throws at once, on this thread.
enum class Op { OpenFirst, OpenSecond, OpenMissing, Play, Close };

struct OrderCase {
    const char *name;
    std::vector<Op> ops;
    std::vector<std::pair<AudioStep::What, QString>> steps;
    QString sounding; // the file that ends up played, if any
};

void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.name;
}

class RequestOrder : public SystemAudio, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RequestOrder, TheAudioThreadDoesTheRequestsInTheirOrder)
{
    const OrderCase &c = GetParam();
    auto output = media::makeSystemAudioOutput(log.watcher());
    for (Op op : c.ops) {
        switch (op) {
        case Op::OpenFirst:
            output->open(first);
            break;
        case Op::OpenSecond:
            output->open(second);
            break;
        case Op::OpenMissing:
            EXPECT_THROW(output->open(QStringLiteral("sound/missing.wav")), media::AudioError);
            break;
        case Op::Play:
            output->play();
            break;
        case Op::Close:
            EXPECT_NO_THROW(output->close());
            break;
        }
    }
    ASSERT_TRUE(log.waitForRequests(c.steps.size()));
    if (!c.sounding.isEmpty()) {
        EXPECT_TRUE(log.waitFor(AudioStep::Fed, c.sounding)) << "it should be played";
    }
    std::vector<StepLog::Entry> entries = log.entries();
    EXPECT_EQ(StepLog::requests(entries), c.steps);

    // An effect loads only while it exists and is fed only between its start and its end.
    for (const QString &file : {first, second}) {
        bool made = false, started = false, dropped = false;
        for (const StepLog::Entry &e : entries) {
            if (e.step.file != file)
                continue;
            made = made || e.step.what == AudioStep::Made;
            started = started || e.step.what == AudioStep::Started;
            if (e.step.what == AudioStep::Loaded) {
                EXPECT_TRUE(made && !dropped) << qPrintable(file) << " loads outside its life";
            }
            if (e.step.what == AudioStep::Fed) {
                EXPECT_TRUE(started && !dropped) << qPrintable(file) << " is fed outside its start and end";
            }
            dropped = dropped || e.step.what == AudioStep::Dropped;
        }
    }

    // Its end stops what still plays, on the audio thread, before the output is gone.
    output.reset();
    entries = log.entries();
    ASSERT_FALSE(entries.empty());
    if (!c.sounding.isEmpty()) {
        EXPECT_EQ(entries.back().step.what, AudioStep::Dropped);
        EXPECT_EQ(entries.back().step.file, c.sounding);
    }
}

using W = AudioStep::What;

INSTANTIATE_TEST_SUITE_P(
    Output, RequestOrder,
    ::testing::Values(
        OrderCase{"ANewFileReplacesTheOnePlaying",
                  {Op::OpenFirst, Op::Play, Op::OpenSecond, Op::Play},
                  {{W::Made, first}, {W::Started, first}, {W::Dropped, first}, {W::Made, second}, {W::Started, second}},
                  second},
        OrderCase{"OnlyTheLastFileOpenedStarts",
                  {Op::OpenFirst, Op::OpenSecond, Op::Play},
                  {{W::Made, first}, {W::Dropped, first}, {W::Made, second}, {W::Started, second}},
                  second},
        OrderCase{"ARefusedFileLeavesTheOpenOneInPlace",
                  {Op::OpenFirst, Op::OpenMissing, Op::Play},
                  {{W::Made, first}, {W::Started, first}},
                  first},
        OrderCase{"ClosedTwiceItStopsOnce",
                  {Op::OpenFirst, Op::Play, Op::Close, Op::Close},
                  {{W::Made, first}, {W::Started, first}, {W::Dropped, first}},
                  {}}),
    [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

TEST_F(SystemAudio, PlayWithNothingOpenIsRefusedAtOnce)
{
    auto output = media::makeSystemAudioOutput(log.watcher());
    EXPECT_THROW(output->play(), media::AudioError);
    EXPECT_THROW(output->open(QStringLiteral("sound/missing.wav")), media::AudioError);
    EXPECT_THROW(output->play(), media::AudioError);
    output->open(first);
    output->close();
    EXPECT_THROW(output->play(), media::AudioError);
    output.reset();
    EXPECT_EQ(StepLog::requests(log.entries()),
              (std::vector<std::pair<W, QString>>{{W::Made, first}, {W::Dropped, first}}));
}

// How a playing cue is ended: each must stop and destroy the effect on its own thread and end
// that thread before it returns.
enum class Ending { CloseThenDestroy, DestroyOnly, PlayerGoes, PlayerClosesThenGoes };

struct EndingCase {
    const char *name;
    Ending ending;
};

void PrintTo(const EndingCase &c, std::ostream *os)
{
    *os << c.name;
}

class EndWhilePlaying : public SystemAudio, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndWhilePlaying, StopsOnTheAudioThreadAndReturnsWithoutAWarning)
{
    const EndingCase &c = GetParam();
    if (c.ending == Ending::PlayerGoes || c.ending == Ending::PlayerClosesThenGoes) {
        auto player = std::make_unique<media::TWavePlayer>(nullptr, media::makeSystemAudioOutput(log.watcher()));
        ASSERT_TRUE(player->deviceUsable);
        player->PlayCue(first, 1);
        ASSERT_TRUE(log.waitFor(AudioStep::Loaded, first));
        if (c.ending == Ending::PlayerClosesThenGoes)
            player->Close();
        player.reset();
    } else {
        auto output = media::makeSystemAudioOutput(log.watcher());
        output->open(first);
        output->play();
        ASSERT_TRUE(log.waitFor(AudioStep::Loaded, first));
        if (c.ending == Ending::CloseThenDestroy)
            output->close();
        output.reset();
    }
    // Nothing is waited for here: the effect was gone, on its own thread, when the call returned.
    const std::vector<StepLog::Entry> entries = log.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().step.what, AudioStep::Dropped);
    EXPECT_NE(entries.back().toldOn, QThread::currentThread());
    // Whatever the audio thread had still queued for this thread's objects comes now.
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Output, EndWhilePlaying,
                         ::testing::Values(EndingCase{"CloseThenDestroy", Ending::CloseThenDestroy},
                                           EndingCase{"DestroyedWhilePlaying", Ending::DestroyOnly},
                                           EndingCase{"ThePlayerGoesWhilePlaying", Ending::PlayerGoes},
                                           EndingCase{"ThePlayerClosesThenGoes", Ending::PlayerClosesThenGoes}),
                         [](const ::testing::TestParamInfo<EndingCase> &info) { return std::string(info.param.name); });

} // namespace
