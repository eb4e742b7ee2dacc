#pragma once
// The grating angle: a fine knob and the counter, and the spectrum strip whose plate window
// is dragged for the coarse setting. The counter and the strip follow each other.
#include "platform/ImageControl.h"
#include "state/ExperimentState.h"

#include <array>

class QGroupBox;
class QLabel;

namespace kit {
class TDCounter;
class TLXuanNiu;
class TMPanel;
}
namespace lab {
class Services;
}

namespace apparatus {

class GratingPanel : public platform::Panel {
    Q_OBJECT
public:
    GratingPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services);

    kit::TMPanel *MPanel4 = nullptr;
    platform::Panel *palMu = nullptr, *palGSShow = nullptr, *palTitle03 = nullptr;
    platform::ImageControl *imgMu = nullptr, *imgBack = nullptr;
    kit::TLXuanNiu *xuan = nullptr;
    kit::TDCounter *dCount = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    std::array<QLabel *, 4> colourLabels{}; // Label1 … Label4
    std::array<QLabel *, 4> lineLabels{};   // Label8, Label7, Label6, Label5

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

private:
    lab::ExperimentState &m_state;
    lab::Services &m_services;
};

} // namespace apparatus
