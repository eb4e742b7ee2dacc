#pragma once
// The classic click timing of every control that reports clicks: a click is a left press and a
// left release inside the control. The second press of a double-click raises the double-click
// and counts as a press, but its release gives no click.
#include <Qt>

namespace platform {

class ClickTracker {
public:
    void press(Qt::MouseButton button)
    {
        if (button == Qt::LeftButton)
            m_pending = true;
    }
    // The second press of a double-click; true when it raises the double-click, which only the
    // left button has.
    bool doublePress(Qt::MouseButton button)
    {
        if (button != Qt::LeftButton)
            return false;
        m_pending = false;
        return true;
    }
    // True when this release completes a click. Any left release ends the pending one.
    bool release(Qt::MouseButton button, bool inside)
    {
        if (button != Qt::LeftButton || !m_pending)
            return false;
        m_pending = false;
        return inside;
    }

private:
    bool m_pending = false;
};

} // namespace platform
