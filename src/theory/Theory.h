#pragma once
// The rotation of the reflection grating, animated.
#include "kit/Borderless.h"

namespace theory {

class TfrmTheory : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    explicit TfrmTheory(QWidget *parent = nullptr);
};

} // namespace theory
