#include "kit/Cuss.h"

#include <QMouseEvent>
#include <QPointer>

namespace kit {

TMPanel::TMPanel(QWidget *parent, int left, int top, int width, int height)
    : platform::Panel(parent, left, top, width, height)
{
    setBevelOuter(platform::Bevel::None);
    setBevelInner(platform::Bevel::None);
    setBorderWidth(0);
    setColor(platform::clYellow);
    if (parent)
        parent->installEventFilter(this);
}

bool TMPanel::eventFilter(QObject *watched, QEvent *e)
{
    // Aligned to the top: the strip spans the parent between its insets.
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        resize(parentWidget()->width() - 2 * x(), height());
    return platform::Panel::eventFilter(watched, e);
}

void TMPanel::bringParentToFront()
{
    QWidget *p = parentWidget();
    if (!p)
        return;
    p->raise();
    if (p->isWindow())
        p->activateWindow();
}

void TMPanel::mousePressEvent(QMouseEvent *e)
{
    e->accept();
    // Qt holds the mouse for the pressed widget until the buttons are released.
    bringParentToFront();
    m_clicks.press(e->button());
    if (e->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastPoint = e->globalPosition().toPoint();
    }
}

void TMPanel::mouseMoveEvent(QMouseEvent *e)
{
    e->accept();
    QWidget *p = parentWidget();
    if (!m_dragging || !p)
        return;
    // Step by step from the last pointer position, so the parent follows the exact deltas.
    const QPoint now = e->globalPosition().toPoint();
    p->move(p->pos() + (now - m_lastPoint));
    m_lastPoint = now;
}

void TMPanel::mouseReleaseEvent(QMouseEvent *e)
{
    e->accept();
    m_dragging = false;
    if (m_clicks.release(e->button(), rect().contains(e->position().toPoint())) && OnClick)
        OnClick(this);
}

void TMPanel::mouseDoubleClickEvent(QMouseEvent *e)
{
    e->accept();
    if (!m_clicks.doublePress(e->button())) {
        mousePressEvent(e);
        return;
    }
    doubleClick();
}

void TMPanel::doubleClick()
{
    QPointer<TMPanel> self(this);
    QPointer<QWidget> p(parentWidget());
    if (OnDblClick)
        OnDblClick(this);
    if (!self || !p)
        return;
    m_dragging = false;
    if (m_hideMode == hmType::hmHide)
        p->hide();
    else if (p->isWindow())
        p->close();
    else
        p->deleteLater(); // a panel is released after this event, strip and all
}

} // namespace kit
