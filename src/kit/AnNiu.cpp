#include "kit/AnNiu.h"

#include <QKeyEvent>

#include <algorithm>

namespace kit {

TAnNiu::TAnNiu(QWidget *parent, int left, int top, int width, int height)
    : TCustomPicClip(parent, left, top, width, height), m_resumeTimer(this, 100)
{
    m_resumeTimer.onTimer = [this] {
        m_resumeTimer.setEnabled(false);
        setCell(1);
    };
    setCell(1);
    setCellCount(2);
    setFocusPolicy(Qt::TabFocus);
}

void TAnNiu::setResumeTime(int ms)
{
    // The time is a 16-bit count of milliseconds.
    m_resumeTime = std::clamp(ms, 0, 32767);
    m_resumeTimer.setInterval(m_resumeTime);
}

void TAnNiu::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // Only the left button presses; the others raise nothing here.
    if (button != Qt::LeftButton)
        return;
    bool canChange = true;
    if (OnPressDown)
        OnPressDown(this, canChange);
    if (canChange) {
        setCell(2);
        m_resumeTimer.setEnabled(true);
    }
    TCustomPicClip::mouseDown(button, shift, x, y);
}

void TAnNiu::press()
{
    const int x = width() / 2, y = height() / 2;
    mouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    click();
    mouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
}

void TAnNiu::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!e->isAutoRepeat())
            press();
        e->accept();
        return;
    default:
        TCustomPicClip::keyPressEvent(e);
    }
}

} // namespace kit
