/*
 * Passes the ticks of a QTimer to one callback and keeps it in step with the enabled flag and the
 * interval. Both setters go through restart(), which is also where the manual clock is looked at.
 */
#include "platform/Timer.h"

namespace platform {

namespace {
bool g_manualClock = false;
} // namespace

void Timer::setManualClock(bool on)
{
    g_manualClock = on;
}

bool Timer::manualClock()
{
    return g_manualClock;
}

Timer::Timer(QObject *parent, int intervalMs)
    : QObject(parent), m_interval(intervalMs)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::restart()
{
    m_timer.stop();
    // An interval of zero or less leaves the timer stopped, though enabled() still says true.
    if (m_enabled && m_interval > 0 && !g_manualClock) {
        m_timer.setTimerType(m_interval < 1000 ? Qt::PreciseTimer : Qt::CoarseTimer);
        m_timer.start(m_interval);
    }
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    restart();
}

void Timer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    restart();
}

void Timer::fire()
{
    if (onTimer)
        onTimer();
}

} // namespace platform
