#pragma once
// The plan-step dialog: one step of the photographing plan is written here.
#include "kit/Borderless.h"

namespace plan {

class TfrmInput : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    explicit TfrmInput(QWidget *parent = nullptr);
};

} // namespace plan
