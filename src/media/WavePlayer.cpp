#include "media/WavePlayer.h"

#include "platform/DataFolder.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QMediaDevices>
#include <QSemaphore>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace media {

namespace {

// True for a PCM (or float) wave file whose sound data lies whole in the file. Qt's sound effect
// waits for the rest of a file cut short, and its sample cache then holds up the program's end
// waiting for that load; such a file, and anything that is no wave file, is refused as a missing
// one is.
bool isWholeWave(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    bool format = false;
    for (qint64 at = 12; at + 8 <= size;) {
        if (!f.seek(at))
            return false;
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8)
            return false;
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (at + 8 + length > size)
            return false;
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = f.read(16);
            if (length < 16 || fmt.size() < 16)
                return false;
            const quint16 tag = qFromLittleEndian<quint16>(fmt.constData());
            if (tag != 1 && tag != 3 && tag != 0xFFFE)
                return false;
            format = true;
        } else if (chunk.startsWith("data")) {
            return format && length > 0;
        }
        at += 8 + length + (length & 1);
    }
    return false;
}

// The effects' side of the real output. It lives on the audio thread and does every request
// there: one effect at a time, made for each file and destroyed when another replaces it.
class Speaker : public QObject {
public:
    explicit Speaker(const AudioWatcher &watcher) : m_watcher(watcher) {}
    ~Speaker() override { drop(); }

    void load(const QAudioDevice &device, const QString &path, const QString &file)
    {
        drop();
        m_file = file;
        m_effect = std::make_unique<QSoundEffect>(device);
        QSoundEffect *const effect = m_effect.get();
        tell(AudioStep::Made, effect->thread());
        if (m_watcher) {
            QObject::connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
                if (effect->status() == QSoundEffect::Ready)
                    tell(AudioStep::Loaded, effect->thread());
            });
            // The effect counts its loop down as it hands the last byte to the device.
            QObject::connect(effect, &QSoundEffect::loopsRemainingChanged, this, [this, effect] {
                if (effect->loopsRemaining() == 0 && effect->isPlaying())
                    tell(AudioStep::Fed, effect->thread());
            });
            QObject::connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
                if (!effect->isPlaying())
                    tell(AudioStep::Silent, effect->thread());
            });
        }
        effect->setSource(QUrl::fromLocalFile(path));
    }

    void start()
    {
        if (!m_effect)
            return;
        // Playing before the file has loaded queues the start; nobody waits for it.
        m_effect->play();
        tell(AudioStep::Started, m_effect->thread());
    }

    void drop()
    {
        if (!m_effect)
            return;
        QThread *const home = m_effect->thread();
        m_effect->stop();
        m_effect.reset();
        tell(AudioStep::Dropped, home);
    }

private:
    void tell(AudioStep::What what, QThread *home)
    {
        if (m_watcher)
            m_watcher(AudioStep{what, m_file, home});
    }

    const AudioWatcher &m_watcher;
    std::unique_ptr<QSoundEffect> m_effect;
    QString m_file;
};

// The thread the effects live on, with its own event loop: Qt's audio sink feeds its stream from
// timers of the thread that owns it. Requests are queued to the speaker and run in the order
// they were handed over.
class AudioThread : public QThread {
public:
    explicit AudioThread(AudioWatcher watcher) : m_watcher(std::move(watcher))
    {
        setObjectName(QStringLiteral("audio"));
        start();
        // A thread that could not be made leaves the program silent, as a missing file does.
        if (!isRunning())
            throw AudioError("no audio thread");
        m_ready.acquire();
    }

    // Stops and destroys the effect on its own thread, after every request before it, and
    // returns once the thread has ended.
    ~AudioThread() override
    {
        post([](Speaker &speaker) {
            speaker.drop();
            QThread::currentThread()->quit();
        });
        wait();
    }

    void post(std::function<void(Speaker &)> request)
    {
        Speaker *const speaker = m_speaker;
        QMetaObject::invokeMethod(
            speaker, [speaker, request = std::move(request)] { request(*speaker); }, Qt::QueuedConnection);
    }

protected:
    void run() override
    {
        Speaker speaker(m_watcher);
        m_speaker = &speaker;
        m_ready.release();
        exec();
    }

private:
    const AudioWatcher m_watcher;
    Speaker *m_speaker = nullptr;
    QSemaphore m_ready;
};

// Plays wave files through the default output. A new file replaces the effect still playing.
// The file is checked here, on the caller's thread, so that a bad one is refused at once; the
// effect itself is the audio thread's, started with the first file.
class SystemAudioOutput : public AudioOutput {
public:
    explicit SystemAudioOutput(AudioWatcher watcher) : m_watcher(std::move(watcher)) {}

    bool hasDevice() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void open(const QString &file) override
    {
        // The cue table names the files relative to the data folder.
        const QFileInfo info(platform::dataPath(file));
        if (!info.isFile() || !info.isReadable() || !isWholeWave(info.absoluteFilePath()))
            throw AudioError("cannot open sound file");
        // Qt makes its list of devices, and keeps it, on the thread that first asks for it: the
        // caller's, as hasDevice() is asked here.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        const QString path = info.absoluteFilePath();
        thread().post([device, path, file](Speaker &speaker) { speaker.load(device, path, file); });
        m_open = true;
    }

    void play() override
    {
        if (!m_open)
            throw AudioError("no sound open");
        thread().post([](Speaker &speaker) { speaker.start(); });
    }

    void close() override
    {
        if (!m_open)
            return;
        m_open = false;
        thread().post([](Speaker &speaker) { speaker.drop(); });
    }

private:
    AudioThread &thread()
    {
        if (!m_thread)
            m_thread = std::make_unique<AudioThread>(m_watcher);
        return *m_thread;
    }

    const AudioWatcher m_watcher;
    bool m_open = false;
    // Last, so that the thread has ended before anything else goes.
    std::unique_ptr<AudioThread> m_thread;
};

} // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput()
{
    return std::make_unique<SystemAudioOutput>(AudioWatcher());
}

std::unique_ptr<AudioOutput> makeSystemAudioOutput(AudioWatcher watcher)
{
    return std::make_unique<SystemAudioOutput>(std::move(watcher));
}

TWavePlayer::TWavePlayer(QObject *parent, std::unique_ptr<AudioOutput> output)
    : QObject(parent), m_output(std::move(output))
{
    // Without an output device the player stays disabled and every request returns at once.
    if (m_output && m_output->hasDevice()) {
        m_enabled = true;
        deviceUsable = true;
    } else {
        m_enabled = false;
        deviceUsable = false;
    }
    lastCue = -1;
}

TWavePlayer::~TWavePlayer()
{
    if (m_output) {
        try {
            m_output->close();
        } catch (...) {
        }
    }
}

void TWavePlayer::PlayCue(const QString &fileName, std::int16_t cue)
{
    if (!deviceUsable || !m_enabled)
        return;
    if (cue != -1 && cue == lastCue)
        return;
    Close();
    m_fileName = fileName;
    try {
        m_output->open(fileName);
        m_output->play();
    } catch (const AudioError &) {
        // A missing or unreadable file is silent.
    }
    if (cue != -1)
        lastCue = cue;
}

void TWavePlayer::Close()
{
    if (m_output)
        m_output->close();
}

void playGuarded(TWavePlayer &player, const Cue &cue)
{
    try {
        player.PlayCue(cue.file, cue.number);
    } catch (...) {
        platform::showPlain(QStringLiteral("声音错误！"));
    }
}

void warn(TWavePlayer &player, Warning w)
{
    const Cue &cue = warning(w);
    playGuarded(player, cue);
    if (cue.kind)
        platform::messages().show(*cue.kind, cue.message);
}

} // namespace media
