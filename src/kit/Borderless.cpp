#include "kit/Borderless.h"

#include "kit/Cuss.h"
#include "platform/Windows.h"

#include <QCloseEvent>
#include <QPointer>
#include <QShowEvent>
#include <QWindow>

namespace kit {

namespace {
QPointer<QWidget> &mainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void TBorderlessWindow::setMainWindow(QWidget *window)
{
    mainWindowSlot() = window;
}

QWidget *TBorderlessWindow::mainWindow()
{
    return mainWindowSlot().data();
}

void TBorderlessWindow::stayAboveMainWindow()
{
    QWidget *owner = mainWindow();
    if (!owner || parentWidget() || owner->window() == this)
        return;
    owner = owner->window();
    // The window system learns the owner when the window is mapped, so both native windows
    // must exist before it is shown.
    owner->winId();
    winId();
    if (windowHandle() && windowHandle()->transientParent() != owner->windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
}

void TBorderlessWindow::prepareNativeWindow()
{
    stayAboveMainWindow();
    // Not winId(): on a window with a parent it would make every sibling widget of the parent a
    // native window too.
    if (!testAttribute(Qt::WA_WState_Created))
        create();
}

TBorderlessWindow::TBorderlessWindow(const char *name, int width, int height, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    platform::makeBorderless(this, width, height);
    MPanel1 = new TMPanel(this, 0, 0, width);
    MPanel1->setObjectName(QStringLiteral("MPanel1"));
    MPanel1->setHideMode(hmType::hmFree);
}

void TBorderlessWindow::showModal()
{
    setModal(true);
    m_placed = true;
    stayAboveMainWindow();
    platform::runModal(*this);
}

void TBorderlessWindow::showModeless()
{
    setModal(false);
    stayAboveMainWindow();
    show();
    raise();
    activateWindow();
}

// Qt closes a dialog that is done, and a closed window loses its native window: the next
// opening would build it again, with several round trips to the X server (the visual, the input
// selections, the icon), which took most of the time a window needed to open. Hidden, the window
// keeps it; what the result and the signals say stays as Qt's.
void TBorderlessWindow::done(int r)
{
    setResult(r);
    hide(); // ends the modal loop too
    if (r == QDialog::Accepted)
        emit accepted();
    else if (r == QDialog::Rejected)
        emit rejected();
    emit finished(r);
}

void TBorderlessWindow::setVisible(bool visible)
{
    QWidget *owner = parentWidget() ? parentWidget() : mainWindow();
    platform::setVisibleHandingBack(this, visible, owner, [this](bool v) { QDialog::setVisible(v); });
}

// A close (the title strip's double click) rejects as QDialog's does, and then keeps the native
// window as done does.
void TBorderlessWindow::closeEvent(QCloseEvent *e)
{
    QDialog::closeEvent(e);
    if (e->isAccepted() && !isVisible())
        e->ignore();
}

void TBorderlessWindow::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_placed && !e->spontaneous()) {
        m_placed = true;
        platform::centreOnScreen(this);
    }
}

} // namespace kit
