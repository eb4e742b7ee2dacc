#include "theory/Mirrow.h"

#include "app/Windows.h"
#include "kit/Cuss.h"
#include "platform/ImageControl.h"

namespace theory {

TfrmMirrowSystem::TfrmMirrowSystem(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMirrowSystem"));
    app::makeBorderless(this, 442, 248);
    setModal(true);
    MPanel1 = app::windowStrip(this, 442);
    auto *palShow = new platform::Panel(this, 0, 10, 442, 206);
    palShow->setObjectName(QStringLiteral("palShow"));
    palShow->setBevelInner(platform::Bevel::Lowered);
    palShow->setBorderWidth(2);
}

} // namespace theory
