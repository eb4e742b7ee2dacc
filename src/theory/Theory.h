#pragma once
// The rotation of the reflection grating, animated: the light path of the spectrograph from the
// lamp to the screen as dotted beams; clicking the grating turns it one of five positions, and
// the screen's lines and the beams towards it move with it.
#include "kit/Borderless.h"
#include "platform/Canvas.h"

#include <cstdint>

namespace platform {
class ImageControl;
class Panel;
class Timer;
}

namespace theory {

class PictureParts;

class TfrmTheory : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    explicit TfrmTheory(QWidget *parent = nullptr);
    ~TfrmTheory() override;

    platform::Panel *palShow = nullptr, *palTitle = nullptr;
    platform::ImageControl *imgShow = nullptr;
    platform::ImageControl *imgSou = nullptr, *imgGS = nullptr, *imgGP = nullptr;
    // The transparent click area over the grating.
    platform::ImageControl *Label1 = nullptr;
    platform::Timer *tmrShow = nullptr;

    std::int16_t gratingStep = 0;
    std::int16_t beamPhase = 0;
    platform::Rect gratingSrc{0, 0, 105, 47};
    platform::Rect gratingDst{226, 111, 330, 158};
    platform::Rect screenSrc{0, 0, 90, 59};
    platform::Rect screenDst{298, 17, 387, 76};

    void FormCreate();
    void Label1MouseDown(Qt::MouseButton button);
    void Label1MouseMove();
    void tmrShowTimer();

    // Every way of closing ends here: the animation stops with the window.
    void done(int r) override;

private:
    void describeForKeyboard();
    void setCells();
    void drawPicture();

    PictureParts *m_parts = nullptr;
};

} // namespace theory
