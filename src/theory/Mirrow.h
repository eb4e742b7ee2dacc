#pragma once
// The three-lens illumination system in front of the slit, animated: dotted rays run from the
// source through the lenses to the collimating mirror; the popup menu takes one lens away,
// whose place then blinks red.
#include "kit/Borderless.h"
#include "platform/Canvas.h"

#include <cstdint>

class QAction;
class QMenu;

namespace platform {
class ImageControl;
class Panel;
class Timer;
}

namespace theory {

class PictureParts;

class TfrmMirrowSystem : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    explicit TfrmMirrowSystem(QWidget *parent = nullptr);
    ~TfrmMirrowSystem() override;

    platform::Panel *palShow = nullptr, *palStatus = nullptr;
    platform::ImageControl *imgShow = nullptr;
    platform::ImageControl *imgMirrow = nullptr, *imgNoM = nullptr, *imgMask = nullptr, *imgFS = nullptr;
    platform::ImageControl *imgt1 = nullptr, *imgt2 = nullptr, *imgt3 = nullptr, *imgt4 = nullptr;
    platform::Timer *tmrMirrow = nullptr, *tmrFlash = nullptr;
    QMenu *popMirrow = nullptr;
    QAction *mi01 = nullptr, *mi02 = nullptr, *mi03 = nullptr, *mi04 = nullptr;

    std::int16_t lens1X = 70, lens1Y = 66;
    std::int16_t lens2X = 150, lens2Y = 66;
    std::int16_t lens3X = 210, lens3Y = 66;
    std::int16_t lensMode = 1;
    std::int16_t rayPhase = 0;
    std::int16_t flashSign = 1;

    void FormCreate();
    void mi01Click();
    void mi02Click();
    void mi03Click();
    void mi04Click();
    void tmrMirrowTimer();
    void tmrFlashTimer();

    // Ray colours: one dot in three dark green, the others yellow.
    static constexpr platform::Color rayColor1 = platform::rgb(0, 128, 0);
    static constexpr platform::Color rayColor2 = platform::rgb(255, 255, 0);

    // Every way of closing ends here: the animation stops with the window.
    void done(int r) override;

private:
    void describeForKeyboard();
    void chooseScene(QAction *item, int scene);
    void drawScene();
    QPoint lensCorner(int index) const;

    PictureParts *m_parts = nullptr;
};

} // namespace theory
