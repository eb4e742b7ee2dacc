/*
 * Mouse buttons and arrow keys end in the same step routine, which asks the owner, moves the cell
 * and then notifies. An accepted mouse step also starts the timer, which repeats the last accepted
 * mouse direction until a button is released.
 */
#include "kit/LXuanNiu.h"

#include "kit/Accessible.h"

#include <QKeyEvent>

namespace kit {

TLXuanNiu::TLXuanNiu(QWidget *parent, int left, int top, int width, int height)
    : TPicClip(parent, left, top, width, height), m_repeatTimer(this, 150)
{
    // A refused repeat moves nothing but leaves the timer running, so the next tick asks the owner
    // again.
    m_repeatTimer.onTimer = [this] { step(m_lastStep); };
    setFocusPolicy(Qt::TabFocus);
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
    // With 10 cells, forward from 10 gives 1 and backward from 1 gives 10. A single cell stays at
    // 1, yet the after-event still fires.
    if (forward)
        setCell(now == cellCount() ? 1 : now + 1);
    else
        setCell(now == 1 ? cellCount() : now - 1);
    if (const TNotifyEvent &after = forward ? OnAfterInc : OnAfterDec)
        after(this);
    accessible::readingChanged(this);
    return true;
}

bool TLXuanNiu::turnForward()
{
    return step(Step::Forward);
}

bool TLXuanNiu::turnBackward()
{
    return step(Step::Backward);
}

void TLXuanNiu::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button == Qt::RightButton || button == Qt::LeftButton) {
        const Step direction = button == Qt::RightButton ? Step::Forward : Step::Backward;
        if (step(direction)) {
            // Stored only once the step is accepted, so a refused press does not change the
            // direction being repeated.
            m_lastStep = direction;
            m_repeatTimer.setEnabled(true);
        }
    }
    TPicClip::mouseDown(button, shift, x, y);
}

void TLXuanNiu::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // The release of one button ends the repeat even while the other is still down.
    m_repeatTimer.setEnabled(false);
    TPicClip::mouseUp(button, shift, x, y);
}

// A held key repeats by itself, so the keys take single steps and leave the repeat timer alone.
void TLXuanNiu::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
        turnBackward();
        e->accept();
        return;
    case Qt::Key_Right:
        turnForward();
        e->accept();
        return;
    default:
        TPicClip::keyPressEvent(e);
    }
}

} // namespace kit
