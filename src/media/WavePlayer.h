#pragma once
// The program's sound player. It speaks the numbered cues and never repeats the cue that was
// started last: a warning given twice in a row sounds only the first time.
#include "media/Cues.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

class QThread;

namespace media {

struct AudioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where sound goes. The real one plays through Qt Multimedia; tests record instead.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool hasDevice() const = 0;
    // Opens the device on a file; throws AudioError when the file cannot be opened.
    virtual void open(const QString &file) = 0;
    // Starts playback without waiting for its end; throws AudioError on failure.
    virtual void play() = 0;
    // Stops any playback and closes the device; harmless when nothing is open.
    virtual void close() = 0;
};

// The real output. Its sound effects live on a thread of their own, which loads, starts, feeds
// and stops them, so that a long piece of work on the calling thread never starves a cue; the
// calling thread only checks the file and hands the request over, in order.
std::unique_ptr<AudioOutput> makeSystemAudioOutput();

// What the real output's thread does with its effects, told on that thread as it happens.
struct AudioStep {
    enum What {
        // The requests, in their order:
        Made,    // an effect was made for the file
        Started, // it was asked to play
        Dropped, // it was stopped and destroyed
        // What the effect does on its own:
        Loaded,  // its file has loaded
        Fed,     // it has handed the whole sound to the device
        Silent,  // it stopped playing (its end, or asked to)
    };
    What what;
    QString file;          // the effect's file
    QThread *effectThread; // the thread the effect belongs to
};
using AudioWatcher = std::function<void(const AudioStep &)>;
// The real output with a watcher, for tests of its thread.
std::unique_ptr<AudioOutput> makeSystemAudioOutput(AudioWatcher watcher);

class TWavePlayer : public QObject {
    Q_OBJECT
public:
    explicit TWavePlayer(QObject *parent = nullptr,
                         std::unique_ptr<AudioOutput> output = makeSystemAudioOutput());
    ~TWavePlayer() override;

    std::int16_t lastCue = -1;
    bool deviceUsable = false;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    QString fileName() const { return m_fileName; }

    void PlayCue(const QString &fileName, std::int16_t cue);
    void Close();

    AudioOutput &output() { return *m_output; }

private:
    std::unique_ptr<AudioOutput> m_output;
    bool m_enabled = false;
    QString m_fileName;
};

// Plays a cue the way every caller does: an error that escapes the player shows the plain box
// "声音错误！" and the caller goes on as if the sound had played.
void playGuarded(TWavePlayer &player, const Cue &cue);
// Plays a warning's cue, then shows its message box while the warning is spoken.
void warn(TWavePlayer &player, Warning warning);

} // namespace media
