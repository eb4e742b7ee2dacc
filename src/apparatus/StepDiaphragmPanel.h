#pragma once
// The step (transmission) diaphragm: one knob of eight positions.
#include "platform/ImageControl.h"

namespace kit {
class TLXuanNiu;
class TMPanel;
}
namespace lab {
class Experiment;
class Services;
}

namespace apparatus {

class StepDiaphragmPanel : public platform::Panel {
    Q_OBJECT
public:
    StepDiaphragmPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services);

    void xuGLBeforeInc(QObject *sender, bool &canChange);
    void xuGLBeforeDec(QObject *sender, bool &canChange);
    void xuGLMouseMove();

    void setCell(int cell);
    // The electrode stand can be opened only through the right step diaphragm; otherwise the
    // student is told so (spoken and shown) and false is returned.
    bool admitsElectrodeStand();
    // The knob's picture strip from the bitmap library.
    void loadBitmaps();

private:
    lab::Experiment &m_experiment;
    lab::Services &m_services;
    kit::TMPanel *MPanel3 = nullptr;
    platform::Panel *palGLPIC = nullptr, *panTitle01 = nullptr;
    kit::TLXuanNiu *xuGL = nullptr;
};

} // namespace apparatus
