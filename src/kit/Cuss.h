#pragma once
// The title strip of floating panels and borderless windows: any press brings the parent to
// the front, a left drag moves the parent, a double-click hides or closes it. The strip keeps
// press, move and release to itself; only OnClick and OnDblClick reach the owner.
#include "kit/KitControl.h"
#include "platform/ClickTracker.h"
#include "platform/ImageControl.h"

#include <QPoint>

namespace kit {

enum class hmType { hmHide, hmFree };

class TMPanel : public platform::Panel {
    Q_OBJECT
public:
    static constexpr int kHeight = 10;

    // Yellow, no bevel; it keeps the given insets on both sides when the parent is resized.
    explicit TMPanel(QWidget *parent, int left = 0, int top = 0, int width = 0, int height = kHeight);

    hmType hideMode() const { return m_hideMode; }
    void setHideMode(hmType mode) { m_hideMode = mode; }
    bool dragging() const { return m_dragging; }
    // What a double-click does: OnDblClick, then the parent is hidden or closed. The keyboard's
    // Escape in a floating panel comes here too.
    void doubleClick();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void bringParentToFront();

    hmType m_hideMode = hmType::hmHide;
    bool m_dragging = false;
    platform::ClickTracker m_clicks;
    QPoint m_lastPoint;
};

} // namespace kit
