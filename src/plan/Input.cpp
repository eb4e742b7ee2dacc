#include "plan/Input.h"

namespace plan {

TfrmInput::TfrmInput(QWidget *parent)
    : kit::TBorderlessWindow("frmInput", 290, 231, parent)
{
}

} // namespace plan
