#pragma once
// A timer with the enable/interval behaviour the program's panels expect: enabling (re)starts
// it, changing the interval of a running timer restarts it with the new interval.
// Tests drive `fire()` directly instead of waiting.
#include <QObject>
#include <QTimer>
#include <functional>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr, int intervalMs = 1000);

    void setEnabled(bool on);
    bool enabled() const { return m_enabled; }
    void setInterval(int ms);
    int interval() const { return m_interval; }

    // Runs one tick now, as the clock would.
    void fire();

    // With the manual clock on, no timer of the program runs by itself: enabled timers only
    // tick when someone calls fire(). A driver that plays the student (the soak) keeps time
    // this way, so that a run can be repeated tick for tick. Off by default.
    static void setManualClock(bool on);
    static bool manualClock();

    std::function<void()> onTimer;

private:
    void restart();
    QTimer m_timer;
    bool m_enabled = false;
    int m_interval;
};

} // namespace platform
