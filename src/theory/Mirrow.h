#pragma once
// The three-lens illumination system in front of the slit, animated.
#include "kit/Borderless.h"

namespace theory {

class TfrmMirrowSystem : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    explicit TfrmMirrowSystem(QWidget *parent = nullptr);
};

} // namespace theory
