#pragma once
// The program's sound player. It speaks the numbered cues and never repeats the cue that was
// started last: a warning given twice in a row sounds only the first time.
#include "media/Cues.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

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

std::unique_ptr<AudioOutput> makeSystemAudioOutput();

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
