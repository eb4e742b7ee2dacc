#pragma once
// A rotary knob: the right button turns it one cell forward, the left one back, a held button
// keeps turning it every 150 ms; both ends wrap around. The owner may refuse every step.
#include "kit/Picclip.h"
#include "platform/Timer.h"

namespace kit {

class TLXuanNiu : public TPicClip {
    Q_OBJECT
public:
    explicit TLXuanNiu(QWidget *parent, int left = 0, int top = 0, int width = 150, int height = 150);

    TChangeEvent OnBeforeInc;
    TChangeEvent OnBeforeDec;
    TNotifyEvent OnAfterInc;
    TNotifyEvent OnAfterDec;

    // Runs only while a button is held after an accepted step; tests fire it directly.
    platform::Timer &repeatTimer() { return m_repeatTimer; }

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

private:
    enum class Step { Forward, Backward };
    bool step(Step direction);

    platform::Timer m_repeatTimer;
    Step m_lastStep = Step::Backward;
};

} // namespace kit
