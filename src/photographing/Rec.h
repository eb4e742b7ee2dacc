#pragma once
// The spectrum record window: the filed plates, one below the other.
#include "kit/Borderless.h"

class QScrollArea;
namespace platform {
class ImageControl;
class Panel;
}

namespace photographing {

class TfrmRecord : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    explicit TfrmRecord(QWidget *parent = nullptr);

    platform::Panel *Panel1 = nullptr;
    QScrollArea *sbPic = nullptr;
    platform::ImageControl *imgRecord = nullptr;
};

} // namespace photographing
