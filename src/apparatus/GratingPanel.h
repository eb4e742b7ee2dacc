#pragma once
// The grating angle: a fine knob and the counter, and the spectrum strip whose plate window
// is dragged for the coarse setting. The counter and the strip follow each other.
#include "platform/ImageControl.h"

#include <array>
#include <optional>

class QGroupBox;
class QLabel;

namespace kit {
class TDCounter;
class TLXuanNiu;
class TMPanel;
}
namespace lab {
class Experiment;
class Services;
}

namespace apparatus {

class GratingPanel : public platform::Panel {
    Q_OBJECT
public:
    GratingPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services);


    void xuanBeforeInc(QObject *sender, bool &canChange);
    void xuanBeforeDec(QObject *sender, bool &canChange);
    void xuanMouseMove();
    void imgMuMouseDown(Qt::MouseButton button, int x, int y);
    void imgMuMouseMove(int x, int y);
    void imgMuMouseUp();
    // Sets the counter and the state to a new angle and redraws the strip.
    void setGratingAngle(int count, bool windowFromCount);

    // Sets the counter and returns the number it then shows.
    int setCounter(int count);
    void drawStrip();
    void loadBitmaps();
    // The fine knob turned at once to `count` (kept inside the range), as that many single
    // steps would turn it; false when it stands there already.
    bool turnTo(int count);
    // Whether the plate window on the strip is being dragged.
    bool dragging() const { return m_muDragging != 0; }

    // Where the strip picture is drawn on imgMu, and the top of the plate window for a press.
    static constexpr int muStripX = 0, muStripY = 0, muWindowTop = 3;

protected:
    // PageUp and PageDown turn the fine knob by a degree, Home and End to the range's ends.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showAngle(int count, std::optional<int> windowX);

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    kit::TMPanel *MPanel4 = nullptr;
    platform::Panel *palMu = nullptr, *palGSShow = nullptr, *palTitle03 = nullptr;
    platform::ImageControl *imgMu = nullptr, *imgBack = nullptr;
    kit::TLXuanNiu *xuan = nullptr;
    kit::TDCounter *dCount = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    std::array<QLabel *, 4> colourLabels{}; // Label1 … Label4
    std::array<QLabel *, 4> lineLabels{};   // Label8, Label7, Label6, Label5
    std::uint8_t m_muDragging = 0;
    std::int16_t m_muMouseX = 0; // the last mouse x seen during the drag
};

} // namespace apparatus
