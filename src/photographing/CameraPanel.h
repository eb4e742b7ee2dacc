#pragma once
// The plate camera: the observation window with the plate, the spectrum to photograph, the
// stopwatch with its three buttons, the cassette position, and the record buttons.
#include "platform/ImageControl.h"
#include "state/ExperimentState.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace kit {
class TAnNiu;
class TClock;
class TMPanel;
}
namespace lab {
class Services;
}

namespace photographing {

class CameraPanel : public platform::Panel {
    Q_OBJECT
public:
    CameraPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services);

    kit::TMPanel *MPanel1 = nullptr;
    platform::Panel *palMuShow = nullptr, *Panel1 = nullptr, *palClock = nullptr, *palAMu = nullptr,
                    *palTitle05 = nullptr;
    kit::TClock *clock = nullptr;
    kit::TAnNiu *anOn = nullptr, *anSwitch = nullptr, *anClear = nullptr;
    platform::ImageControl *imgGP = nullptr, *imgTitle = nullptr, *imgMuShow = nullptr,
                           *imgMuShowd = nullptr, *imgClock = nullptr, *imgAMu = nullptr;
    QLabel *labPu = nullptr;
    QComboBox *cbPu = nullptr;
    QToolButton *sbUpArrow = nullptr, *sbDownArrow = nullptr;
    QPushButton *bbNew = nullptr, *bbRecord = nullptr;

    void bbRecordClick();
    // The plate in the observation window at the cassette position.
    void showPlate();
    // A fresh, unexposed (black) plate.
    void clearPlate();
    void drawCassette();
    void loadBitmaps();

    // The spectrum chosen is the hydrogen-deuterium one, whose tube stands in the picture.
    bool tubeChosen() const;
    // The title drawn under the apparatus picture.
    const QImage &titlePicture() const;

signals:
    void recordRequested();

private:
    lab::ExperimentState &m_state;
    lab::Services &m_services;
};

} // namespace photographing
