#pragma once
// A rotary knob: the right button turns it one cell forward, the left one back, a held button
// keeps turning it every 150 ms; both ends wrap around. The owner may refuse every step.
// With the keyboard focus (reached by Tab) the right arrow key takes the right button's step and
// the left arrow key the left button's, each asking the owner the same way.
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

    // One step as the right (forward) or the left (backward) button takes it, without repeat;
    // false when the owner refused it.
    bool turnForward();
    bool turnBackward();

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    enum class Step { Forward, Backward };
    bool step(Step direction);

    platform::Timer m_repeatTimer;
    Step m_lastStep = Step::Backward;
};

} // namespace kit
