#pragma once
// The plate camera: the observation window with the plate, the spectrum to photograph, the
// stopwatch with its three buttons, the cassette position, and the record buttons. It runs the
// life of an exposure: the checks at Start, a drawing step on every stopwatch step, the end.
#include "photographing/rules/Checks.h"
#include "platform/ImageControl.h"
#include "state/ExperimentState.h"

#include <functional>
#include <span>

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

class TfrmRecord;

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

    // The record window the finished plates are filed into; the main window hands it over.
    void setRecord(TfrmRecord *record)
    {
        m_record = record;
        m_recordSource = nullptr;
    }
    // A record window that is made when it is first needed.
    void setRecordSource(std::function<TfrmRecord *()> source)
    {
        m_record = nullptr;
        m_recordSource = std::move(source);
    }
    TfrmRecord *record() const
    {
        if (!m_record && m_recordSource)
            m_record = m_recordSource();
        return m_record;
    }

    // Handlers
    void anOnClick();
    void anSwitchClick();
    void anClearClick();
    void clockTimer();
    void sbUpArrowClick();
    void sbDownArrowClick();
    void bbNewClick();
    void bbRecordClick();
    void cbPuChange();
    void anOnMouseMove() { pushButtonHover(anOn); }
    void anOnMouseUp() { pushButtonHover(anOn); }
    void anOnPressDown() { pushButtonPressed(anOn); }
    void anSwitchMouseMove() { pushButtonHover(anSwitch); }
    void anSwitchMouseUp() { pushButtonHover(anSwitch); }
    void anSwitchPressDown() { pushButtonPressed(anSwitch); }
    void anClearMouseMove() { pushButtonHover(anClear); }
    void anClearMouseUp() { pushButtonHover(anClear); }
    void anClearPressDown() { pushButtonPressed(anClear); }
    void imgAMuMouseMove();
    void imgMuShowdMouseMove();
    void sbUpArrowMouseMove();
    void sbDownArrowMouseMove();

    // Checks 3 to 9 against the current plan step; a failure is spoken and shown.
    bool exposureCheck();
    // The plate's wavelength window from the grating angle.
    void setPlateWindow();
    // One drawing step of the exposure on the plate.
    void drawLines(std::span<const std::int16_t> table, double ratio);
    // The plate in the observation window at the cassette position.
    void showPlate();
    // A fresh, unexposed (black) plate.
    void clearPlate();
    void drawCassette();
    void loadBitmaps();

    // The chosen spectrum: -1 none, 0 "氢氘谱", 1 "铁谱".
    int spectrumSelection() const;
    // The spectrum chosen is the hydrogen-deuterium one, whose tube stands in the picture.
    bool tubeChosen() const;
    // The title drawn under the apparatus picture.
    const QImage &titlePicture() const;

signals:
    // An exposure has started and the Hartmann diaphragm must hold still until it ends.
    void exposureStarted();
    void exposureEnded();
    // The student chose a spectrum (the selection, as spectrumSelection()).
    void spectrumChanged(int selection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(Refusal refusal);
    void endExposure();
    void moveCassette(int step);
    void pushButtonHover(kit::TAnNiu *button);
    void pushButtonPressed(kit::TAnNiu *button);

    lab::ExperimentState &m_state;
    lab::Services &m_services;
    mutable TfrmRecord *m_record = nullptr;
    std::function<TfrmRecord *()> m_recordSource;
    // Of the exposure running: the angle its window was set from and the last drawing step.
    std::int16_t m_exposureAngle = 0;
    double m_exposureRatio = 0;
    int m_exposureElapsed = 0; // hundredths of a second
};

} // namespace photographing
