#pragma once
// The Hartmann diaphragm: a knob of 23 positions whose name the panel shows, and the colour
// filters in the popup menu of its housing.
#include "platform/ImageControl.h"
#include "state/ExperimentState.h"

#include <array>

class QAction;
class QMenu;

namespace kit {
class TLXuanNiu;
class TMPanel;
}
namespace lab {
class Services;
}

namespace apparatus {

class HartmannPanel : public platform::Panel {
    Q_OBJECT
public:
    HartmannPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services);

    platform::Panel *palg = nullptr, *palTitle02 = nullptr;
    kit::TMPanel *MPanel2 = nullptr;
    platform::ImageControl *imgHDM = nullptr;
    kit::TLXuanNiu *HDM = nullptr;
    QMenu *ppLv = nullptr;
    std::array<QAction *, 6> filterItems{}; // by filterIndex: luse01 … luse05, luse00

    void HDMBeforeInc(QObject *sender, bool &canChange);
    void HDMBeforeDec(QObject *sender, bool &canChange);
    void HDMMouseMove();
    // Names the position in the panel and takes its plate band.
    void selectHartmann(int position);
    void filterClick(int filterIndex);
    void clearCheck();

    void setCell(int cell);
    // The selection for the cell the knob shows.
    void selectFromKnob();
    void loadBitmaps();

private:
    lab::ExperimentState &m_state;
    lab::Services &m_services;
};

} // namespace apparatus
