#pragma once
// The arc electrode panel: five hand wheels that turn while a button is held, the view switch,
// and the drawing of the electrode view and of the projection on the intermediate diaphragm.
// The wheels are Tab stops as well: a held ← turns the focused wheel as the held left button
// does and a held → as the right one, through the same handlers; the key's release or the
// focus leaving the wheel stops it as the button's release does.
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "platform/Canvas.h"

#include <array>
#include <cstdint>

#include <QString>

#include <Qt>

class QToolButton;

namespace kit {
class TMPanel;
}
namespace lab {
class Experiment;
class Services;
}

namespace apparatus {

struct ElectrodePictures;

class ElectrodePanel : public platform::Panel {
    Q_OBJECT
public:
    ElectrodePanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services);
    ~ElectrodePanel() override;


    void imgB1MouseDown(Qt::MouseButton b) { wheelMouseDown(1, b); }
    void imgB2MouseDown(Qt::MouseButton b) { wheelMouseDown(2, b); }
    void imgB3MouseDown(Qt::MouseButton b) { wheelMouseDown(3, b); }
    void imgB4MouseDown(Qt::MouseButton b) { wheelMouseDown(4, b); }
    void imgB6MouseDown(Qt::MouseButton b) { wheelMouseDown(6, b); }
    void imgB1MouseMove() { wheelMouseMove(1); }
    void imgB2MouseMove() { wheelMouseMove(2); }
    void imgB3MouseMove() { wheelMouseMove(3); }
    void imgB4MouseMove() { wheelMouseMove(4); }
    void imgB6MouseMove() { wheelMouseMove(6); }
    // All five wheels stop the same way.
    void imgBMouseUp();

    void tmrButtonTimer();
    void sbSwitchClick();
    void sbSwitchMouseMove();
    void sbSwitchMouseDown();
    void sbSwitchMouseUp();

    // Both views afresh from the geometry.
    void drawElectrodes();
    // Every wheel shows the cell the state gives it.
    void paintWheels();
    void updateButton(platform::ImageControl *wheel, int cell);

    platform::ImageControl *wheelImage(int wheel) const;
    // The wheel being held (1, 2, 3, 4 or 6; 0 before any) and its button (0 left, 1 right,
    // 2 middle), and whether the wheel's repeat runs.
    int activeWheel() const { return m_activeWheel; }
    int wheelButton() const { return m_wheelButton; }
    bool wheelTurning() const;
    // The composed electrode view, 180 × 270.
    const platform::Bitmap &electrodeBuffer() const { return m_electrodeBuffer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wheelMouseDown(int wheel, Qt::MouseButton button);
    void wheelMouseMove(int wheel);
    // A press, one tick of the repeat and the release.
    void turnOneTick(int wheel, Qt::MouseButton button);
    // The keys and the focus of a wheel; true when the event is used up.
    bool wheelKeyEvent(int wheel, QEvent *event);
    int wheelOf(const QObject *o) const;
    static constexpr std::size_t wheelIndex(int wheel) { return std::size_t(wheel == 6 ? 4 : wheel - 1); }
    void describeElectrodes();
    ElectrodePictures pictures() const;

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    platform::ImageControl *imgB1 = nullptr, *imgB2 = nullptr, *imgB3 = nullptr, *imgB4 = nullptr,
                           *imgB6 = nullptr;
    platform::ImageControl *imgButtonArr = nullptr, *imgAdjust = nullptr, *imgH = nullptr,
                           *imgHShow = nullptr, *Image2 = nullptr;
    // The pieces of the electrode drawings: stand, rods, housing, holders and the two tips.
    platform::ImageControl *imgBJB01 = nullptr, *imgBJF21 = nullptr;
    platform::ImageControl *imgBJF01 = nullptr, *imgBJF02 = nullptr, *imgBJF11 = nullptr,
                           *imgBJF22 = nullptr;
    platform::ImageControl *imgBJFF01 = nullptr, *imgBJFF11 = nullptr, *imgBJFF21 = nullptr,
                           *imgBJFF22 = nullptr;
    platform::ImageControl *imgUp = nullptr, *imgDown = nullptr;
    QToolButton *sbSwitch = nullptr;
    kit::TMPanel *MPanel5 = nullptr;
    platform::Panel *palA = nullptr, *palAHDM = nullptr, *palHint = nullptr, *palTitle04 = nullptr;
    platform::Timer *tmrButton = nullptr;
    std::uint8_t m_wheelButton = 0; // 0 left, 1 right
    std::int16_t m_activeWheel = 0;  // 1, 2, 3, 4 or 6
    platform::Bitmap m_electrodeBuffer;
    // An arrow key holds a wheel: its release, or the focus leaving, lets go.
    bool m_keyHeld = false;
    // What each wheel read when it was last told, so that only a change is announced.
    std::array<QString, 5> m_wheelReadings;
};

} // namespace apparatus
