#include "theory/Theory.h"

namespace theory {

TfrmTheory::TfrmTheory(QWidget *parent)
    : kit::TBorderlessWindow("frmTheory", 458, 348, parent)
{
}

} // namespace theory
