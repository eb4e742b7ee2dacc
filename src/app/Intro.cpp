#include "app/Intro.h"

#include "app/Windows.h"
#include "kit/Cuss.h"
#include "media/WavePlayer.h"
#include "platform/ImageControl.h"
#include "platform/Pictures.h"

#include <QCloseEvent>

namespace app {

TfrmIntro::TfrmIntro(media::TWavePlayer &player, QWidget *parent)
    : QDialog(parent), m_player(player)
{
    setObjectName(QStringLiteral("frmIntro"));
    makeBorderless(this, 336, 211);
    setModal(true);
    MPanel1 = windowStrip(this, 336);
    palIntro = new platform::Panel(this, 0, 10, 336, 201);
    palIntro->setObjectName(QStringLiteral("palIntro"));
    palIntro->setBevelInner(platform::Bevel::Lowered);
    palIntro->setBorderWidth(1);
    Image1 = new platform::ImageControl(palIntro, 3, 3, 330, 195);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QImage picture = platform::layoutPicture(QStringLiteral("frmIntro_Image1"));
    if (!picture.isNull())
        Image1->picture().assign(picture);
}

void TfrmIntro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TfrmIntro::FormShow()
{
    media::playGuarded(m_player, media::introCue());
}

void TfrmIntro::FormClose()
{
    m_player.Close();
}

// Every way of closing the dialog ends here once, so the narration always stops.
void TfrmIntro::done(int r)
{
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    QDialog::done(r);
}

} // namespace app
