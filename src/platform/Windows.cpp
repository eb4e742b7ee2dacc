#include "platform/Windows.h"

#include <QGuiApplication>
#include <QScreen>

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
    ModalRunner previous = std::move(runnerSlot());
    runnerSlot() = std::move(runner);
    return previous;
}

} // namespace platform
