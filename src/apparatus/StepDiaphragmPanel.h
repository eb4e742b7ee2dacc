#pragma once
// The step (transmission) diaphragm: one knob of eight positions.
#include "platform/ImageControl.h"
#include "state/ExperimentState.h"

namespace kit {
class TLXuanNiu;
class TMPanel;
}
namespace lab {
class Services;
}

namespace apparatus {

class StepDiaphragmPanel : public platform::Panel {
    Q_OBJECT
public:
    StepDiaphragmPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services);

    kit::TMPanel *MPanel3 = nullptr;
    platform::Panel *palGLPIC = nullptr, *panTitle01 = nullptr;
    kit::TLXuanNiu *xuGL = nullptr;

    void xuGLBeforeInc(QObject *sender, bool &canChange);
    void xuGLBeforeDec(QObject *sender, bool &canChange);
    void xuGLMouseMove();

    void setCell(int cell);
    // The knob's picture strip from the bitmap library.
    void loadBitmaps();

private:
    lab::ExperimentState &m_state;
    lab::Services &m_services;
};

} // namespace apparatus
