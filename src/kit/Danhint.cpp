#include "kit/Danhint.h"

#include "kit/KitControl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace kit {

namespace {

// Every TDanHint in the order of creation; the first one's settings are used.
QList<TDanHint *> &components()
{
    static QList<TDanHint *> list;
    return list;
}

// Watches the pointer over all windows of the application: once it has rested over a control
// with a hint for the hint pause, the hint window shows that hint; leaving the control, a
// click, a key or the wheel hide it again. Qt's own tooltip events are swallowed.
class HintMachinery : public QObject {
public:
    HintMachinery()
    {
        m_wait.setSingleShot(true);
        m_stay.setSingleShot(true);
        connect(&m_wait, &QTimer::timeout, this, &HintMachinery::pauseElapsed);
        connect(&m_stay, &QTimer::timeout, this, &HintMachinery::hideWindow);
        qApp->installEventFilter(this);
    }
    ~HintMachinery() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    std::unique_ptr<TNewHint> window;

    void cancel()
    {
        m_wait.stop();
        m_waitingFor = nullptr;
        hideWindow();
    }
    void dropWaiting()
    {
        m_wait.stop();
        m_waitingFor = nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::ToolTip:
            return true;
        case QEvent::MouseMove:
            if (watched->isWidgetType()) {
                const auto *me = static_cast<QMouseEvent *>(e);
                // A move that a child leaves to its parents comes again, as a copy with the same
                // time and place, for each of them; the first one has said all there is.
                const QPoint global = me->globalPosition().toPoint();
                if (me->timestamp() != 0 && me->timestamp() == m_lastMoveTime && global == m_lastMovePlace &&
                    me->buttons() == m_lastMoveButtons)
                    break;
                m_lastMoveTime = me->timestamp();
                m_lastMovePlace = global;
                m_lastMoveButtons = me->buttons();
                pointerMoved(static_cast<QWidget *>(watched), me->position().toPoint(), global, me->buttons());
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::ApplicationDeactivate:
            cancel();
            break;
        case QEvent::Leave:
            // The pointer has left one of the program's windows.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() &&
                watched != window.get())
                cancel();
            break;
        case QEvent::Hide:
            if (watched->isWidgetType()) {
                const auto *w = static_cast<QWidget *>(watched);
                const auto concerns = [w](const QWidget *c) { return c && (c == w || w->isAncestorOf(c)); };
                if (concerns(m_shownFor) || concerns(m_waitingFor))
                    cancel();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // `receiver` got the move first, at `local`: Qt gives a move without buttons to the deepest
    // widget under the pointer, disabled ones included (they pass it on to their parents), so it
    // is the widget under the pointer; only a widget that has grabbed the mouse (an open menu)
    // gets moves from outside itself, and then nothing of it is under the pointer.
    void pointerMoved(QWidget *receiver, QPoint local, QPoint global, Qt::MouseButtons buttons)
    {
        if (!window)
            return;
        QWidget *top = receiver->window();
        if (top == window.get())
            return;
        if (buttons != Qt::NoButton) {
            cancel();
            return;
        }
        QWidget *under = receiver->rect().contains(local) ? receiver : nullptr;
        QWidget *control = under ? hints::hintControlFor(under) : nullptr;
        m_pointer = global;
        m_under = under;
        if (window->isVisible()) {
            if (control && control == m_shownFor)
                return;
            hideWindow();
        }
        if (!control) {
            dropWaiting();
            return;
        }
        // The pause counts from the pointer's last move. Rather than starting the timer again on
        // every move, the timer runs out and waits for what is left of the pause since then.
        m_waitingFor = control;
        m_sinceMove.start();
        if (!m_wait.isActive())
            m_wait.start(std::max(0, hints::hintPause()));
    }

    void pauseElapsed()
    {
        const qint64 left = qint64(std::max(0, hints::hintPause())) - m_sinceMove.elapsed();
        if (m_waitingFor && left > 0) {
            m_wait.start(int(left));
            return;
        }
        showWaitingHint();
    }

    void showWaitingHint()
    {
        QWidget *control = m_waitingFor;
        m_waitingFor = nullptr;
        if (!window || !control || !control->isVisible())
            return;
        const QString text = hints::hintOf(control);
        if (text.isEmpty())
            return;
        QScreen *screen = control->screen();
        const int maxWidth = screen ? screen->geometry().width() : 640;
        const QRect R(QPoint(0, 0), balloon::hintRect(window->font(), text, maxWidth));
        window->ActivateHint(R, text, m_pointer, m_under ? m_under.data() : control);
        m_shownFor = control;
        m_stay.start(hints::hidePause);
    }

    void hideWindow()
    {
        m_stay.stop();
        m_shownFor = nullptr;
        if (window && window->isVisible())
            window->hide();
    }

    QTimer m_wait, m_stay;
    QElapsedTimer m_sinceMove;
    QPointer<QWidget> m_waitingFor, m_shownFor, m_under;
    QPoint m_pointer;
    quint64 m_lastMoveTime = 0;
    QPoint m_lastMovePlace;
    Qt::MouseButtons m_lastMoveButtons;
};

struct ApplicationHints {
    int pause = TDanHint::defaultPauseTime;
    bool show = true;
    std::unique_ptr<HintMachinery> machinery;  // while the balloons are installed
};

ApplicationHints &application()
{
    static ApplicationHints hints;
    return hints;
}

// Makes TNewHint the application's hint window class.
void installBalloons()
{
    ApplicationHints &a = application();
    if (!a.machinery)
        a.machinery = std::make_unique<HintMachinery>();
}

// With the last component gone nothing configures the balloons any more.
void uninstallBalloons()
{
    application().machinery.reset();
}

} // namespace

// ---- TDanHint ----

TDanHint::TDanHint(QObject *owner) : QObject(owner)
{
    components().append(this);
    hints::setHintPause(defaultPauseTime);
    install();
}

TDanHint::~TDanHint()
{
    components().removeOne(this);
    if (components().isEmpty())
        uninstallBalloons();
}

TDanHint *TDanHint::first()
{
    return components().isEmpty() ? nullptr : components().first();
}

void TDanHint::setHintFont(const HintFont &font)
{
    m_font = font;
    install();
}

void TDanHint::setHintPauseTime(std::int16_t ms)
{
    if (ms == m_pauseTime)
        return;
    m_pauseTime = ms;
    hints::setHintPause(ms);
}

void TDanHint::Loaded()
{
    install();
}

void TDanHint::install()
{
    installBalloons();
    // Switching the hint display off and on again puts a fresh balloon window in place.
    const bool on = hints::showHints();
    hints::setShowHints(!on);
    hints::setShowHints(on);
    if (TNewHint *w = hints::hintWindow()) {
        // Hint texts are measured in the font they are drawn in: the face as it is, with nothing
        // (the style hint) taken over from the application's font.
        QFont face = m_font.face;
        face.setStyleHint(face.styleHint(), face.styleStrategy());
        w->setFont(face);
    }
}

// ---- TNewHint ----

TNewHint::TNewHint()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setObjectName(QStringLiteral("TNewHint"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel comes from the painted picture, the screen copy included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

TNewHint::~TNewHint() = default;

void TNewHint::ActivateHint(const QRect &R, const QString &text, QPoint pointer, QWidget *control)
{
    Background = QImage();
    m_caption = text;
    setWindowTitle(text);
    DanHint = TDanHint::first();
    const balloon::Look look = DanHint ? DanHint->look() : balloon::Look{};

    THintDirection first = DanHint ? DanHint->hintDirection() : THintDirection::hdUpRight;
    if (DanHint && DanHint->OnSelectHintDirection)
        DanHint->OnSelectHintDirection(control, first);  // for this hint only

    QScreen *screen = control ? control->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect desk = screen->geometry();
    const balloon::Placement p = balloon::place(pointer - desk.topLeft(), R.size(), desk.size(), first);
    Direction = p.direction;
    const QRect area(p.corner + desk.topLeft(), balloon::windowSize(R.size(), Direction));

    // The old balloon must not be part of the new screen copy.
    if (isVisible())
        hide();
    setGeometry(area);
    Background = captureScreen(screen, area, control);
    m_shown = balloon::paint(area.size(), Direction, look, m_caption, Background);
    Background = QImage();
    show();
    update();
}

QImage TNewHint::captureScreen(QScreen *screen, const QRect &area, QWidget *control) const
{
    // What lies off the screen shows the desktop colour.
    QImage shot(area.size(), QImage::Format_RGB32);
    shot.fill(QGuiApplication::palette().color(QPalette::Window));
    const QRect desk = screen->geometry();
    const QRect visible = area.intersected(desk);
    if (visible.isEmpty())
        return shot;
    const QPixmap screenPart = screen->grabWindow(0, visible.x() - desk.x(), visible.y() - desk.y(),
                                                  visible.width(), visible.height());
    QPainter p(&shot);
    const QRect target(visible.topLeft() - area.topLeft(), visible.size());
    if (!screenPart.isNull()) {
        p.drawPixmap(target, screenPart);  // device pixels onto logical ones
        return shot;
    }
    // A platform that does not let us read the screen: the program's own window under the
    // balloon stands in for it.
    if (control) {
        QWidget *top = control->window();
        const QPoint origin = top->mapFromGlobal(area.topLeft());
        const QRect source = QRect(origin, area.size()).intersected(top->rect());
        if (!source.isEmpty())
            top->render(&p, source.topLeft() - origin, QRegion(source));
    }
    return shot;
}

void TNewHint::paintEvent(QPaintEvent *)
{
    // Also for a repaint without an activation: the screen copy is gone, the picture is not.
    QPainter p(this);
    p.drawImage(0, 0, m_shown);
}

// ---- the application's hint machinery ----

namespace hints {

int hintPause()
{
    return application().pause;
}

void setHintPause(int ms)
{
    ApplicationHints &a = application();
    a.pause = ms;
    if (a.machinery)
        a.machinery->dropWaiting();
}

bool showHints()
{
    return application().show;
}

void setShowHints(bool on)
{
    ApplicationHints &a = application();
    if (on == a.show)
        return;
    a.show = on;
    if (!a.machinery)
        return;
    a.machinery->cancel();
    if (on)
        a.machinery->window = std::make_unique<TNewHint>();
    else
        a.machinery->window.reset();
}

TNewHint *hintWindow()
{
    const ApplicationHints &a = application();
    return a.machinery ? a.machinery->window.get() : nullptr;
}

void cancelHint()
{
    if (HintMachinery *m = application().machinery.get())
        m->cancel();
}

QString hintOf(const QWidget *widget)
{
    if (!widget)
        return {};
    if (const auto *k = qobject_cast<const KitControl *>(widget); k && k->showHint() && !k->hint().isEmpty())
        return k->hint();
    return widget->toolTip();
}

QWidget *hintControlFor(QWidget *under)
{
    for (QWidget *w = under; w; w = w->parentWidget()) {
        if (!hintOf(w).isEmpty())
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace hints
} // namespace kit
