/*
 * Turns Qt's mouse events into overridable steps, whose defaults call the handlers the owner has
 * set. Each press, double-click and release first goes through the shared click tracker, which
 * decides whether a click or double-click step runs before the plain down or up step. Positions
 * are rounded to whole pixels in the control's own coordinates.
 */
#include "kit/KitControl.h"

#include "kit/Accessible.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

namespace kit {

QString kitBanner()
{
    return QStringLiteral("Instrument control kit of 氢氘光谱拍摄");
}

KitControl::KitControl(QWidget *parent, int left, int top, int width, int height)
    : QWidget(parent)
{
    setGeometry(left, top, width, height);
    accessible::install();
    // Owners write hover hints from OnMouseMove, so moves without a button count too.
    setMouseTracking(true);
}

// Calling an empty std::function throws, so each default step tests its handler first. An override
// that does not call the base step silences the event.
void KitControl::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void KitControl::mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, buttons, shift, x, y);
}

void KitControl::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void KitControl::click()
{
    if (OnClick)
        OnClick(this);
}

void KitControl::dblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

// Accepting the event keeps Qt from passing it on to the parent widget.
void KitControl::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    const QPoint pt = e->position().toPoint();
    m_clicks.press(e->button());
    mouseDown(e->button(), e->modifiers(), pt.x(), pt.y());
}

void KitControl::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    const QPoint pt = e->position().toPoint();
    // Every button's second press still counts as a press.
    if (m_clicks.doublePress(e->button()))
        dblClick();
    mouseDown(e->button(), e->modifiers(), pt.x(), pt.y());
}

void KitControl::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    const QPoint pt = e->position().toPoint();
    mouseMove(e->buttons(), e->modifiers(), pt.x(), pt.y());
}

void KitControl::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    const QPoint pt = e->position().toPoint();
    // The tracker is told of releases outside the control too. A click is raised before the
    // mouse-up step.
    if (m_clicks.release(e->button(), rect().contains(pt)))
        click();
    mouseUp(e->button(), e->modifiers(), pt.x(), pt.y());
}

void KitControl::contextMenuEvent(QContextMenuEvent *e)
{
    if (!m_popup) {
        // Without a menu the event goes on to the parent, which may show its own.
        e->ignore();
        return;
    }
    e->accept();
    m_popup->popup(e->globalPos());
}

} // namespace kit
