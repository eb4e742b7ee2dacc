#include "theory/Mirrow.h"

#include "platform/ImageControl.h"

namespace theory {

TfrmMirrowSystem::TfrmMirrowSystem(QWidget *parent)
    : kit::TBorderlessWindow("frmMirrowSystem", 442, 248, parent)
{
    auto *palShow = new platform::Panel(this, 0, 10, 442, 206);
    palShow->setObjectName(QStringLiteral("palShow"));
    palShow->setBevelInner(platform::Bevel::Lowered);
    palShow->setBorderWidth(2);
}

} // namespace theory
