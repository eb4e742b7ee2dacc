/*
 * Builds a borderless modal dialog whose strip takes the same 290 width as the window.
 */
#include "app/Input.h"

#include "app/Windows.h"
#include "kit/Cuss.h"

namespace app {

TfrmInput::TfrmInput(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInput"));
    makeBorderless(this, 290, 231);
    setModal(true);
    MPanel1 = windowStrip(this, 290);
}

} // namespace app
