#include "media/WavePlayer.h"

#include "platform/DataFolder.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QMediaDevices>
#include <QSoundEffect>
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

// Plays wave files through the default output. A new file replaces the effect still playing.
class SystemAudioOutput : public AudioOutput {
public:
    bool hasDevice() const override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void open(const QString &file) override
    {
        // The cue table names the files relative to the data folder.
        const QFileInfo info(platform::dataPath(file));
        if (!info.isFile() || !info.isReadable() || !isWholeWave(info.absoluteFilePath()))
            throw AudioError("cannot open sound file");
        m_effect = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
        m_effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }

    void play() override
    {
        if (!m_effect)
            throw AudioError("no sound open");
        // Playing before the file has loaded queues the start; the program never waits.
        m_effect->play();
    }

    void close() override
    {
        if (m_effect) {
            m_effect->stop();
            m_effect.reset();
        }
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace

std::unique_ptr<AudioOutput> makeSystemAudioOutput()
{
    return std::make_unique<SystemAudioOutput>();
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
