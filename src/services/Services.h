#pragma once
// What every panel is handed by the main window: the message boxes, the spoken cues, the
// bitmap loader, the screen cursors and the random source. The main window owns the one bundle.
#include "media/Cues.h"
#include "media/Res2bmp.h"
#include "media/WavePlayer.h"
#include "platform/Cursors.h"
#include "state/Random.h"

#include <memory>

class QWidget;

namespace lab {

class Services {
public:
    Services(std::unique_ptr<media::AudioOutput> audio, RandomSource &random);
    Services(const Services &) = delete;
    Services &operator=(const Services &) = delete;

    // The player asks for the sound device when it is first used, not when the bundle is made.
    media::TWavePlayer &player();
    media::TRes2Bmp &loader() { return m_loader; }
    RandomSource &random() { return m_random; }

    // A cue, guarded: an error of the player shows "声音错误！" and the caller goes on.
    void play(const media::Cue &cue);
    // A warning's cue, then its message box while it is spoken.
    void warn(media::Warning warning);
    // Stops whatever is being spoken.
    void silence();

    void error(const QString &text);
    void information(const QString &text);
    void plain(const QString &text);

    void cursor(QWidget *widget, platform::ScreenCursor cursor);
    // Registers the program's hand cursors as screen cursors 1..4.
    void registerCursors();

private:
    std::unique_ptr<media::AudioOutput> m_audio;
    std::unique_ptr<media::TWavePlayer> m_player;
    media::TRes2Bmp m_loader;
    RandomSource &m_random;
};

} // namespace lab
