#pragma once
// The plate camera: the observation window with the plate, the spectrum to photograph, the
// stopwatch with its three buttons, the cassette position, and the record buttons. It turns the
// stopwatch into the experiment's exposure: the checks at Start, a drawing step on every
// stopwatch step, the end, and Reset or the power stopping an exposure.
#include "photographing/rules/Checks.h"
#include "platform/ImageControl.h"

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
class Experiment;
class Services;
}

namespace photographing {

class TfrmRecord;

class CameraPanel : public platform::Panel {
    Q_OBJECT
public:
    CameraPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services);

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

    // The plate in the observation window at the cassette position.
    void showPlate();
    void drawCassette();
    void loadBitmaps();

    // The title drawn under the apparatus picture.
    const QImage &titlePicture() const;
    // The stopwatch: switched on, running, and the time it shows in hundredths of a second.
    bool clockPowered() const;
    bool clockRunning() const;
    int clockElapsed() const;
    // Whether the exposure lamp shows lit; it lights while an exposure runs.
    bool lampLit() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuse(Refusal refusal);
    // The controls an exposure locks follow the experiment: the arrows, the spectrum list and
    // the new plate.
    void showLocks();
    void showCassetteMove();
    void showLamp();
    void pushButtonHover(kit::TAnNiu *button);
    void pushButtonPressed(kit::TAnNiu *button);

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    mutable TfrmRecord *m_record = nullptr;
    std::function<TfrmRecord *()> m_recordSource;

    kit::TMPanel *MPanel1 = nullptr;
    platform::Panel *palMuShow = nullptr, *Panel1 = nullptr, *palClock = nullptr, *palAMu = nullptr,
                    *palTitle05 = nullptr;
    kit::TClock *clock = nullptr;
    kit::TAnNiu *anOn = nullptr, *anSwitch = nullptr, *anClear = nullptr;
    static constexpr int lampSize = 32;
    platform::ImageControl *imgLamp = nullptr, *imgLampArr = nullptr;
    int m_lampCell = -1; // the lamp picture shown: 0 dark, 1 lit
    platform::ImageControl *imgGP = nullptr, *imgTitle = nullptr, *imgMuShow = nullptr,
                           *imgMuShowd = nullptr, *imgClock = nullptr, *imgAMu = nullptr;
    QLabel *labPu = nullptr;
    QComboBox *cbPu = nullptr;
    QToolButton *sbUpArrow = nullptr, *sbDownArrow = nullptr;
    QPushButton *bbNew = nullptr, *bbRecord = nullptr;
};

} // namespace photographing
