#pragma once
// The Hartmann diaphragm: a knob of 23 positions whose name the panel shows, and the colour
// filters in the popup menu of its housing.
#include "platform/ImageControl.h"

#include <array>

class QAction;
class QMenu;

namespace kit {
class TLXuanNiu;
class TMPanel;
}
namespace lab {
class Experiment;
class Services;
}

namespace apparatus {

class HartmannPanel : public platform::Panel {
    Q_OBJECT
public:
    HartmannPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services);

    void HDMBeforeInc(QObject *sender, bool &canChange);
    void HDMBeforeDec(QObject *sender, bool &canChange);
    void HDMMouseMove();
    // Names the position in the panel and takes its plate band.
    void selectHartmann(int position);
    void filterClick(int filterIndex);
    void clearCheck();
    // The filter menu of the housing, opened as the right button opens it.
    void popUpFilterMenu();

    void setCell(int cell);
    // The selection for the cell the knob shows.
    void selectFromKnob();
    void loadBitmaps();

private:
    // The knob holds still while an exposure runs.
    void showLock();

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    platform::Panel *palg = nullptr, *palTitle02 = nullptr;
    kit::TMPanel *MPanel2 = nullptr;
    platform::ImageControl *imgHDM = nullptr;
    kit::TLXuanNiu *HDM = nullptr;
    QMenu *ppLv = nullptr;
    std::array<QAction *, 6> filterItems{}; // by filterIndex: luse01 … luse05, luse00
};

} // namespace apparatus
