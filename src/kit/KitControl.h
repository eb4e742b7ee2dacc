#pragma once
// The base of the instrument controls: the classic mouse events with their classic timing.
// A click is a left press and a release inside the control; the second press of a
// double-click raises OnDblClick, then the press handling, and its release gives no click.
#include "platform/ClickTracker.h"

#include <QString>
#include <QWidget>
#include <functional>

class QMenu;

namespace kit {

// Events take the control that raised them as their first argument.
using TNotifyEvent = std::function<void(QObject *sender)>;
using TTurnEvent = std::function<void(QObject *sender)>;
// Asked before an action; the handler sets canChange to false to refuse it.
using TChangeEvent = std::function<void(QObject *sender, bool &canChange)>;
using TMouseEvent =
    std::function<void(QObject *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using TMouseMoveEvent =
    std::function<void(QObject *sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)>;

// The banner every control of the kit answers to About.
QString kitBanner();

class KitControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString About READ about CONSTANT)
public:
    KitControl(QWidget *parent, int left, int top, int width, int height);

    QString about() const { return kitBanner(); }

    // The hint text is only kept here; the balloon hints read it.
    void setHint(const QString &text) { m_hint = text; }
    QString hint() const { return m_hint; }
    void setShowHint(bool on) { m_showHint = on; }
    bool showHint() const { return m_showHint; }
    void setPopupMenu(QMenu *menu) { m_popup = menu; }
    QMenu *popupMenu() const { return m_popup; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    // The overridable steps; the defaults raise the events of the same names.
    virtual void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    virtual void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void click();
    virtual void dblClick();

    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    platform::ClickTracker m_clicks;
    QString m_hint;
    bool m_showHint = false;
    QMenu *m_popup = nullptr;
};

} // namespace kit
