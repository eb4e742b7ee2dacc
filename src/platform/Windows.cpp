/*
 * Places windows, picks the owner for boxes and runs dialogs modally. Positions are worked out
 * from the window's current size, so a window has to be sized before it is centred. runModal()
 * passes the dialog to a replaceable runner, or to exec() when none is installed.
 */
#include "platform/Windows.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace platform {

void makeBorderless(QWidget *window, int clientWidth, int clientHeight)
{
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setFixedSize(clientWidth, clientHeight);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

QPoint centredIn(const QSize &size, const QRect &over, const QRect &available)
{
    // A box 400 wide over an owner at x = 0 and 200 wide gets x = (200 - 400) / 2 = -100, which an
    // area starting at 0 then moves to 0.
    QPoint p(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    if (available.isEmpty())
        return p;
    // Inside the screen where it fits; a window larger than the screen keeps its top-left on it.
    p.setX(std::max(available.left(), std::min(p.x(), available.x() + available.width() - size.width())));
    // The outer max must be the area's top: a window 1200 high in an area of 1000 has the lower
    // limit -200, and max lifts it to 0.
    p.setY(std::max(available.top(), std::min(p.y(), available.y() + available.height() - size.height())));
    return p;
}

QWidget *ownerWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal->window();
    // Popups, tool tips and tool windows have other window types and are passed over, since they
    // may close under the box.
    const auto isOwner = [](const QWidget *w) {
        const Qt::WindowType type = w->windowType();
        return w->isVisible() && (type == Qt::Window || type == Qt::Dialog);
    };
    if (QWidget *active = QApplication::activeWindow(); active && isOwner(active->window()))
        return active->window();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (isOwner(w) && !w->parentWidget())
            return w;
    return nullptr;
}

void centreOver(QWidget *window, const QWidget *owner)
{
    QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Without an owner the box is centred on the full screen, but still held inside the available
    // part.
    const QRect over = owner ? owner->window()->geometry() : screen ? screen->geometry() : QRect();
    window->move(centredIn(window->size(), over, available));
}

namespace {
ModalRunner &runnerSlot()
{
    static ModalRunner runner;
    return runner;
}
} // namespace

void runModal(QDialog &dialog)
{
    centreOnScreen(&dialog);
    if (runnerSlot())
        runnerSlot()(dialog);
    else
        dialog.exec();
}

ModalRunner setModalRunner(ModalRunner runner)
{
    // The old runner is moved out before the slot is overwritten, so the caller can put it back
    // later.
    ModalRunner previous = std::move(runnerSlot());
    runnerSlot() = std::move(runner);
    return previous;
}

void setVisibleHandingBack(QWidget *window, bool visible, QWidget *owner, const std::function<void(bool)> &setVisible)
{
    // Qt takes the activation away as the window hides: whether it had it is known only before.
    const bool handBack = !visible && window->isVisible() && window->isActiveWindow();
    setVisible(visible);
    // A window that is its own owner, or an owner that is hidden, gets no activation.
    QWidget *to = owner ? owner->window() : nullptr;
    if (handBack && to && to != window && to->isVisible())
        to->activateWindow();
}

} // namespace platform
