#include "kit/LXuanNiu.h"

namespace kit {

TLXuanNiu::TLXuanNiu(QWidget *parent, int left, int top, int width, int height)
    : TPicClip(parent, left, top, width, height), m_repeatTimer(this, 150)
{
    m_repeatTimer.onTimer = [this] { step(m_lastStep); };
}

bool TLXuanNiu::step(Step direction)
{
    const bool forward = direction == Step::Forward;
    bool canChange = true;
    if (const TChangeEvent &before = forward ? OnBeforeInc : OnBeforeDec)
        before(this, canChange);
    if (!canChange)
        return false;
    // Read anew: the handler may have moved the knob to hold it at a limit.
    const int now = cell();
    if (forward)
        setCell(now == cellCount() ? 1 : now + 1);
    else
        setCell(now == 1 ? cellCount() : now - 1);
    if (const TNotifyEvent &after = forward ? OnAfterInc : OnAfterDec)
        after(this);
    return true;
}

void TLXuanNiu::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button == Qt::RightButton || button == Qt::LeftButton) {
        const Step direction = button == Qt::RightButton ? Step::Forward : Step::Backward;
        if (step(direction)) {
            m_lastStep = direction;
            m_repeatTimer.setEnabled(true);
        }
    }
    TPicClip::mouseDown(button, shift, x, y);
}

void TLXuanNiu::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    m_repeatTimer.setEnabled(false);
    TPicClip::mouseUp(button, shift, x, y);
}

} // namespace kit
