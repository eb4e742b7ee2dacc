#pragma once
// The spectrum record window: the filed plates, one below the other.
#include "kit/Borderless.h"

#include <QImage>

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

    // Shows the spectrum record picture (400 × 625) as it stands.
    void showRecord(const QImage &record);
    // The record as the window shows it.
    const QImage &recordPicture() const;

private:
    platform::Panel *Panel1 = nullptr;
    QScrollArea *sbPic = nullptr;
    platform::ImageControl *imgRecord = nullptr;
};

} // namespace photographing
