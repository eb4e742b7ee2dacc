#include "app/Intro.h"

#include "platform/ImageControl.h"
#include "platform/Pictures.h"
#include "kit/Accessible.h"
#include "services/Services.h"
#include "state/Purpose.h"

#include <QShowEvent>

namespace app {

TfrmIntro::TfrmIntro(lab::Services &services, QWidget *parent)
    : kit::TBorderlessWindow("frmIntro", 336, 211, parent), m_services(services)
{
    palIntro = new platform::Panel(this, 0, 10, 336, 201);
    palIntro->setObjectName(QStringLiteral("palIntro"));
    palIntro->setBevelInner(platform::Bevel::Lowered);
    palIntro->setBorderWidth(1);
    Image1 = new platform::ImageControl(palIntro, 3, 3, 330, 195);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QImage picture = platform::layoutPicture(QStringLiteral("frmIntro_Image1"));
    if (!picture.isNull())
        Image1->picture().assign(picture);
    // The text is a picture; a listener gets it as the picture's description.
    setWindowTitle(QStringLiteral("实验简介"));
    kit::accessible::describe(Image1, QAccessible::StaticText, QStringLiteral("实验简介"), lab::introductionText());
}

void TfrmIntro::showEvent(QShowEvent *e)
{
    kit::TBorderlessWindow::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfrmIntro::FormShow()
{
    m_services.play(media::introCue());
}

void TfrmIntro::FormClose()
{
    m_services.silence();
}

// Every way of closing the dialog ends here once, so the narration always stops.
void TfrmIntro::done(int r)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    kit::TBorderlessWindow::done(r);
}

} // namespace app
