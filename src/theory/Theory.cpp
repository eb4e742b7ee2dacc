#include "theory/Theory.h"

#include "app/Windows.h"

namespace theory {

TfrmTheory::TfrmTheory(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTheory"));
    app::makeBorderless(this, 458, 348);
    setModal(true);
    MPanel1 = app::makeStrip(this, 0, 0, 458, QStringLiteral("MPanel1"), true);
}

} // namespace theory
