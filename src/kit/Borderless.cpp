#include "kit/Borderless.h"

#include "kit/Cuss.h"
#include "platform/Windows.h"

#include <QShowEvent>

namespace kit {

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
    platform::runModal(*this);
}

void TBorderlessWindow::showModeless()
{
    setModal(false);
    show();
    raise();
    activateWindow();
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
