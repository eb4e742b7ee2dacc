#pragma once
// The introduction window: a page about atomic spectra with its narration.
#include <QDialog>

namespace kit {
class TMPanel;
}

namespace media {
class TWavePlayer;
}
namespace platform {
class ImageControl;
class Panel;
}

namespace app {

class TfrmIntro : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIntro(media::TWavePlayer &player, QWidget *parent = nullptr);

    kit::TMPanel *MPanel1 = nullptr;
    platform::Panel *palIntro = nullptr;
    platform::ImageControl *Image1 = nullptr;

    void FormShow();
    void FormClose();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    media::TWavePlayer &m_player;
    bool m_closed = false;
};

} // namespace app
