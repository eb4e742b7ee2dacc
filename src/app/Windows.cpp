/*
 * Prepares borderless windows and shows dialogs modally. runModal centres the dialog, then gives
 * it to the runner kept in one static slot, or to exec() while that slot is empty.
 */
#include "app/Windows.h"

#include "kit/Cuss.h"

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
    // The screen's own origin is added: on a second screen starting at x = 1920 and 1280 wide, an
    // 800 px window lands at 1920 + 240 = 2160.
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
    // Moved out before the slot is overwritten, so the caller can put the old runner back.
    ModalRunner previous = std::move(runnerSlot());
    runnerSlot() = std::move(runner);
    return previous;
}

kit::TMPanel *windowStrip(QWidget *window, int width)
{
    auto *strip = new kit::TMPanel(window, 0, 0, width);
    strip->setObjectName(QStringLiteral("MPanel1"));
    strip->setHideMode(kit::hmType::hmFree);
    return strip;
}

} // namespace app
