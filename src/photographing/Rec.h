#pragma once
// The spectrum record window: the filed plates, one below the other.
#include "kit/Borderless.h"

#include <QImage>
#include <cstdint>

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

    // Shows the spectrum record picture (400 × 625) as it stands; the record shown last, not
    // changed since, is not drawn again.
    void showRecord(const QImage &record);
    // The record as the window shows it.
    const QImage &recordPicture() const;

private:
    platform::Panel *Panel1 = nullptr;
    QScrollArea *sbPic = nullptr;
    platform::ImageControl *imgRecord = nullptr;
    // The record last drawn, shared with its owner: a change of either side detaches it, so an
    // equal key means equal pixels. With the count of the window's own picture after drawing.
    QImage m_shown;
    std::uint64_t m_shownChanges = 0;
};

} // namespace photographing
