/*
 * Gives the panels one place to ask for sound, message boxes and cursors, and passes each request
 * on to the media and platform layers. Cues, warnings and silencing go through player(), which
 * builds the player on first use and then keeps it.
 */
#include "services/Services.h"

#include "platform/Messages.h"
#include "platform/Pictures.h"

namespace lab {

Services::Services(std::unique_ptr<media::AudioOutput> audio, RandomSource &random)
    : m_audio(std::move(audio)), m_random(random)
{
    m_loader.setObjectName(QStringLiteral("res01"));
}

media::TWavePlayer &Services::player()
{
    if (!m_player) {
        // An output given to the constructor is handed over here and leaves m_audio empty, so this
        // may run only once, which the m_player test ensures. Without one, the system's output is
        // used.
        m_player = std::make_unique<media::TWavePlayer>(
            nullptr, m_audio ? std::move(m_audio) : media::makeSystemAudioOutput());
        m_player->setObjectName(QStringLiteral("mp"));
    }
    return *m_player;
}

void Services::play(const media::Cue &cue)
{
    media::playGuarded(player(), cue);
}

void Services::warn(media::Warning warning)
{
    media::warn(player(), warning);
}

void Services::silence()
{
    // Going through player() means that silencing before the first cue also creates the player.
    player().Close();
}

void Services::error(const QString &text)
{
    platform::showError(text);
}

void Services::information(const QString &text)
{
    platform::showInformation(text);
}

void Services::plain(const QString &text)
{
    platform::showPlain(text);
}

void Services::cursor(QWidget *widget, platform::ScreenCursor cursor)
{
    platform::applyCursor(widget, cursor);
}

void Services::registerCursors()
{
    using platform::ScreenCursor;
    // In the order the pictures are numbered.
    static const std::pair<ScreenCursor, const char *> order[4] = {
        {ScreenCursor::Button, "cursor200"},
        {ScreenCursor::Hand, "cursor201"},
        {ScreenCursor::Wheel, "cursor202"},
        {ScreenCursor::Knob, "cursor203"}};
    for (const auto &[number, name] : order)
        platform::setScreenCursor(int(number), platform::cursorFromPicture(
                                                   platform::layoutPicture(QLatin1String(name))));
}

} // namespace lab
