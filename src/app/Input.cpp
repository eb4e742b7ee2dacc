#include "app/Input.h"

#include "app/Windows.h"

namespace app {

TfrmInput::TfrmInput(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInput"));
    makeBorderless(this, 290, 231);
    setModal(true);
    MPanel1 = makeStrip(this, 0, 0, 290, QStringLiteral("MPanel1"), true);
}

} // namespace app
