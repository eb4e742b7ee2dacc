/*
 * Counts simulated time and shows it as a row of strip cells. Each timer tick adds the speed step
 * to the hundredths, carries into seconds and minutes, and asks for a repaint; painting turns the
 * three counters into cell numbers. The setters keep the counters in range, which the split into
 * single digits relies on. The enabled state gates both counting and the lit cells, while the
 * running flag is held apart from it.
 */
#include "kit/Eleclock.h"

#include "kit/Accessible.h"
#include "kit/StripCells.h"
#include "platform/Messages.h"

#include <QEvent>

namespace kit {

namespace {
constexpr int kCells = 13;
constexpr int kPositions = 8;
const char *const kSixty = "Value Must be between 0 and 59 !";
} // namespace

TClock::TClock(QWidget *parent, int left, int top, int width, int height)
    : KitControl(parent, left, top, width, height), m_tickTimer(this, 5)
{
    // Qt then does not fill the background before a paint, so the painting has to cover what was
    // there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tickTimer.onTimer = [this] { tick(); };
    m_bitMap.onChanged = [this] {
        fitToBitmap();
        update();
    };
}

void TClock::setIntervel(int ms)
{
    // A 16-bit count of milliseconds, above 0.
    if (ms <= 0 || ms > 32767) {
        platform::showError(QStringLiteral("Value Must greater than 0 ! "));
        return;
    }
    m_intervel = ms;
    m_tickTimer.setInterval(ms);
}

// At 0 the ticks still come and raise OnTimer, but the time stands still.
void TClock::setSpeedStep(int hundredths)
{
    if (hundredths < 0 || hundredths > 255)
        return;
    m_speedStep = hundredths;
}

void TClock::setMinute(int value)
{
    if (value < 0 || value >= 60) {
        platform::showError(QString::fromLatin1(kSixty));
        return;
    }
    m_minute = value;
    update();
    accessible::readingChanged(this);
}

void TClock::setSecond(int value)
{
    if (value < 0 || value >= 60) {
        platform::showError(QString::fromLatin1(kSixty));
        return;
    }
    m_second = value;
    update();
    accessible::readingChanged(this);
}

void TClock::setPerSecond(int value)
{
    if (value < 0 || value >= 100) {
        platform::showError(QStringLiteral("Value Must be between 0 and 99 !"));
        return;
    }
    m_perSecond = value;
    update();
    accessible::readingChanged(this);
}

void TClock::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on) {
        fitToBitmap();
        update();
    }
}

void TClock::changeEvent(QEvent *e)
{
    // Power off loses the time, but not whether it was counting. The widget repaints itself.
    if (e->type() == QEvent::EnabledChange && !isEnabled()) {
        // Set directly, because each setter would announce a reading of its own; one announcement
        // follows below.
        m_minute = m_second = m_perSecond = 0;
        m_tickTimer.setEnabled(false);
    }
    KitControl::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        accessible::readingChanged(this);
}

void TClock::setRunning(bool on)
{
    if (!isEnabled() || on == m_running)
        return;
    // Set before the events, so a handler that asks running() gets the new state. OnStart comes
    // before the timer starts, OnEnd after it has stopped.
    m_running = on;
    if (on) {
        if (OnStart)
            OnStart(this);
        m_tickTimer.setEnabled(true);
    } else {
        m_tickTimer.setEnabled(false);
        if (OnEnd)
            OnEnd(this);
    }
    // The running time is told when it starts and stops, not on every step of it.
    accessible::readingChanged(this);
}

// Leaves the timer and the running flag alone, so a counting clock goes on from zero.
void TClock::reset()
{
    m_minute = m_second = m_perSecond = 0;
    update();
    accessible::readingChanged(this);
}

void TClock::tick()
{
    // Switched off, it does not count, whoever fires its timer.
    if (!isEnabled())
        return;
    // The excess over a full second is dropped, not carried.
    m_perSecond += m_speedStep;
    // At 98 hundredths a step of 5 gives 103, which becomes 0 with one second added. One tick
    // carries at most one second, even with a step of 255.
    if (m_perSecond >= 100) {
        m_perSecond = 0;
        if (++m_second >= 60) {
            m_second = 0;
            if (++m_minute >= 60)
                m_minute = 0;
        }
    }
    update();
    if (OnTimer)
        OnTimer(this);
}

void TClock::fitToBitmap()
{
    StripCells(m_bitMap.image(), kCells).fit(*this, kPositions);
}

// For 7 min, 5 s and 42 hundredths the cells are 0, 7, 11, 0, 5, 11, 4, 2.
std::array<int, 8> TClock::cells() const
{
    if (!isEnabled())
        return {kUnlitDigit, kUnlitDigit, kUnlitColon, kUnlitDigit,
                kUnlitDigit, kUnlitColon, kUnlitDigit, kUnlitDigit};
    return {m_minute / 10,    m_minute % 10,    kLitColon,        m_second / 10,
            m_second % 10,    kLitColon,        m_perSecond / 10, m_perSecond % 10};
}

void TClock::paintEvent(QPaintEvent *)
{
    const std::array<int, kPositions> row = cells();
    StripCells(m_bitMap.image(), kCells).paintRow(*this, row);
}

} // namespace kit
