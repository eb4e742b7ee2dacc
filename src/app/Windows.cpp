#include "app/Windows.h"

#include "platform/ImageControl.h"

#include <QGuiApplication>
#include <QScreen>

namespace app {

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

QWidget *makeStrip(QWidget *parent, int x, int y, int width, const QString &name, bool closesWindow)
{
    auto *strip = new platform::Panel(parent, x, y, width, 10);
    strip->setObjectName(name);
    strip->setBevelOuter(platform::Bevel::None);
    strip->setColor(platform::clYellow);
    strip->setProperty("closesWindow", closesWindow);
    return strip;
}

} // namespace app
