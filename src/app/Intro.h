#pragma once
// The introduction window: a page about atomic spectra with its narration.
#include "kit/Borderless.h"

namespace lab {
class Services;
}
namespace platform {
class ImageControl;
class Panel;
}

namespace app {

class TfrmIntro : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    explicit TfrmIntro(lab::Services &services, QWidget *parent = nullptr);

    platform::Panel *palIntro = nullptr;
    platform::ImageControl *Image1 = nullptr;

    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    lab::Services &m_services;
    bool m_closed = false;
};

} // namespace app
