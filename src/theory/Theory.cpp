#include "theory/Theory.h"

#include "app/Windows.h"
#include "kit/Cuss.h"

namespace theory {

TfrmTheory::TfrmTheory(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTheory"));
    app::makeBorderless(this, 458, 348);
    setModal(true);
    MPanel1 = app::windowStrip(this, 458);
}

} // namespace theory
