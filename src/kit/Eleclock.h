#pragma once
// An electronic stopwatch reading mm:ss:hh in eight cells cut from a strip of 13
// (digits 0..9, unlit digit, lit colon, unlit colon). It counts simulated time: every tick of
// its own timer adds SpeedStep hundredths.
#include "kit/KitControl.h"
#include "platform/Canvas.h"
#include "platform/Timer.h"

#include <array>

namespace kit {

class TClock : public KitControl {
    Q_OBJECT
    Q_PROPERTY(int intervel READ intervel WRITE setIntervel)
    Q_PROPERTY(int SpeedStep READ speedStep WRITE setSpeedStep)
    Q_PROPERTY(int Minute READ minute WRITE setMinute)
    Q_PROPERTY(int Second READ second WRITE setSecond)
    Q_PROPERTY(int PerSecond READ perSecond WRITE setPerSecond)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool Running READ running WRITE setRunning)
public:
    static constexpr int kUnlitDigit = 10;
    static constexpr int kLitColon = 11;
    static constexpr int kUnlitColon = 12;

    explicit TClock(QWidget *parent, int left = 0, int top = 0, int width = 150, int height = 150);

    platform::Bitmap &bitMap() { return m_bitMap; }
    const platform::Bitmap &bitMap() const { return m_bitMap; }
    void setBitMap(const QImage &picture) { m_bitMap.assign(picture); }
    void setBitMap(const platform::Bitmap &picture) { m_bitMap = picture; }

    int intervel() const { return m_intervel; }
    void setIntervel(int ms);
    int speedStep() const { return m_speedStep; }
    // 0..255; other values are ignored.
    void setSpeedStep(int hundredths);
    int minute() const { return m_minute; }
    void setMinute(int value);
    int second() const { return m_second; }
    void setSecond(int value);
    int perSecond() const { return m_perSecond; }
    void setPerSecond(int value);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // Power is the widget's own enabled state, switched with QWidget::setEnabled, so every way
    // of disabling it switches the stopwatch off: through any pointer, or by a disabled parent.
    // Switching off zeroes the time and stops the timer (Running keeps its value); enabled
    // again, it is on again.
    bool enabled() const { return isEnabled(); }

    bool running() const { return m_running; }
    void setRunning(bool on);
    void reset();

    TTurnEvent OnStart;
    TTurnEvent OnEnd;
    TTurnEvent OnTimer;

    platform::Timer &tickTimer() { return m_tickTimer; }

    // The strip cells of the eight positions for the current state.
    std::array<int, 8> cells() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void tick();
    void fitToBitmap();

    platform::Bitmap m_bitMap;
    platform::Timer m_tickTimer;
    int m_intervel = 5;
    int m_speedStep = 1;
    int m_minute = 0;
    int m_second = 0;
    int m_perSecond = 0;
    bool m_autoSize = false;
    bool m_running = false;
};

} // namespace kit
