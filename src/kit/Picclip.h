#pragma once
// The picture clip as placed on windows: the cell and the number of cells are public.
#include "kit/PCbase.h"

namespace kit {

class TPicClip : public TCustomPicClip {
    Q_OBJECT
    Q_PROPERTY(int Cell READ cell WRITE setCell)
    Q_PROPERTY(int CellCount READ cellCount WRITE setCellCount)
public:
    using TCustomPicClip::TCustomPicClip;

    using TCustomPicClip::cell;
    using TCustomPicClip::cellCount;
    using TCustomPicClip::setCell;
    using TCustomPicClip::setCellCount;
};

} // namespace kit
