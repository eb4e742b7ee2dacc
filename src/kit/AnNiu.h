#pragma once
// A push button of two cells: 1 released, 2 pressed. An accepted left press shows the pressed
// cell for ResumeTime ms, after which the button springs back whether or not it is still held.
// With the keyboard focus (reached by Tab) Space or Return presses it as a left click does.
#include "kit/PCbase.h"
#include "platform/Timer.h"

namespace kit {

class TAnNiu : public TCustomPicClip {
    Q_OBJECT
    Q_PROPERTY(int ResumeTime READ resumeTime WRITE setResumeTime)
public:
    explicit TAnNiu(QWidget *parent, int left = 0, int top = 0, int width = 150, int height = 150);

    // Read-only here: 1 released, 2 pressed.
    using TCustomPicClip::cell;

    int resumeTime() const { return m_resumeTime; }
    // A negative time becomes 0; at 0 the button stays pressed.
    void setResumeTime(int ms);

    TChangeEvent OnPressDown;

    platform::Timer &resumeTimer() { return m_resumeTimer; }

    // A left click in the middle of the button, press and release, with the events of one.
    void press();

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    platform::Timer m_resumeTimer;
    int m_resumeTime = 100;
};

} // namespace kit
