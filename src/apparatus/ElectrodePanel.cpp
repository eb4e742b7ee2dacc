#include "apparatus/ElectrodePanel.h"

#include "app/Content.h"
#include "apparatus/Electrodes.h"
#include "media/WavePlayer.h"
#include "platform/Cursors.h"

#include <QEvent>
#include <QToolButton>

namespace apparatus {

ElectrodePanel &ElectrodePanel::attach(app::TfrmContent &window)
{
    if (auto *existing = window.findChild<ElectrodePanel *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new ElectrodePanel(window);
}

ElectrodePanel::ElectrodePanel(app::TfrmContent &window)
    : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("electrodePanel"));
    using platform::ImageControl;
    for (int wheel : wheelNumbers) {
        ImageControl *image = wheelImage(wheel);
        connect(image, &ImageControl::mousePressed, this,
                [this, wheel](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
                    wheelMouseDown(wheel, b);
                });
        connect(image, &ImageControl::mouseMoved, this,
                [this, wheel](Qt::KeyboardModifiers, int, int) { wheelMouseMove(wheel); });
        connect(image, &ImageControl::mouseReleased, this, [this] { imgBMouseUp(); });
    }
    m_window.tmrButton->setInterval(100);
    m_window.tmrButton->onTimer = [this] { tmrButtonTimer(); };

    // The speed button's hover and press cursors need its raw mouse events.
    m_window.sbSwitch->setMouseTracking(true);
    m_switch = m_window.sbSwitch;
    m_window.sbSwitch->installEventFilter(this);
    connect(m_window.sbSwitch, &QToolButton::clicked, this, [this] { sbSwitchClick(); });

    connect(&m_window, &app::TfrmContent::electrodePanelOpening, this,
            [this] { drawElectrodes(); });
}

platform::ImageControl *ElectrodePanel::wheelImage(int wheel) const
{
    switch (wheel) {
    case 1: return m_window.imgB1;
    case 2: return m_window.imgB2;
    case 3: return m_window.imgB3;
    case 4: return m_window.imgB4;
    case 6: return m_window.imgB6;
    default: return nullptr;
    }
}

void ElectrodePanel::wheelMouseDown(int wheel, Qt::MouseButton button)
{
    std::uint8_t code;
    switch (button) {
    case Qt::LeftButton: code = 0; break;
    case Qt::RightButton: code = 1; break;
    case Qt::MiddleButton: code = 2; break;
    default: return; // the stand knows only three buttons
    }
    drawElectrodes();
    m_window.state.wheelButton = code;
    m_window.tmrButton->setEnabled(true);
    m_window.state.activeWheel = std::int16_t(wheel);
}

void ElectrodePanel::wheelMouseMove(int wheel)
{
    platform::applyCursor(wheelImage(wheel), 1);
    m_window.palTitle04->setCaption(wheelHint(wheel));
}

void ElectrodePanel::imgBMouseUp()
{
    m_window.tmrButton->setEnabled(false);
}

void ElectrodePanel::tmrButtonTimer()
{
    app::ExperimentState &s = m_window.state;
    const int wheel = s.activeWheel;
    std::int16_t *cell = wheelCell(s, wheel);
    if (!cell)
        return;
    if (s.wheelButton == 1) {
        *cell = std::int16_t(nextWheelCell(*cell));
        shiftElectrodes(s, wheel, +1);
        if (!checkRange()) {
            *cell = std::int16_t(previousWheelCell(*cell));
            shiftElectrodes(s, wheel, -1);
        }
    } else if (s.wheelButton == 0) {
        *cell = std::int16_t(previousWheelCell(*cell));
        shiftElectrodes(s, wheel, -1);
        if (!checkRange()) {
            *cell = std::int16_t(nextWheelCell(*cell));
            shiftElectrodes(s, wheel, +1);
        }
    }
    m_window.updateButton(wheelImage(wheel), *cell);
    drawElectrodes();
    checkLevel();
}

bool ElectrodePanel::checkRange()
{
    if (electrodesInRange(m_window.state))
        return true;
    // The wheel stops even though the button is still held.
    m_window.tmrButton->setEnabled(false);
    media::warn(*m_window.mp, 2);
    return false;
}

void ElectrodePanel::checkLevel()
{
    if (electrodesLevelled(m_window.state)) {
        m_window.tmrButton->setEnabled(false);
        media::warn(*m_window.mp, 1);
        m_window.state.electrodesLevel = 1;
    } else {
        m_window.state.electrodesLevel = 0;
    }
}

ElectrodePictures ElectrodePanel::pictures() const
{
    const app::TfrmContent &w = m_window;
    return {w.imgH->image(),
            w.imgUp->image(),
            w.imgDown->image(),
            w.imgBJB01->image(),
            {w.imgBJF01->image(), w.imgBJF11->image()},
            {w.imgBJF02->image(), w.imgBJF22->image()},
            w.imgBJF21->image(),
            {w.imgBJFF01->image(), w.imgBJFF11->image()},
            {w.imgBJFF21->image(), w.imgBJFF22->image()}};
}

void ElectrodePanel::drawElectrodes()
{
    const ElectrodePictures p = pictures();
    app::ExperimentState &s = m_window.state;
    {
        platform::Canvas c = m_window.imgHShow->canvas();
        c.setCopyMode(platform::CopyMode::Copy);
        c.draw(0, 0, composeProjection(p, s));
    }
    if (s.electrodeBuffer.isEmpty())
        s.electrodeBuffer.setSize(viewWidth, viewHeight);
    platform::Canvas buffer = s.electrodeBuffer.canvas();
    composeElectrodeView(buffer, p, s);
    platform::Canvas c = m_window.imgAdjust->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(0, 0, s.electrodeBuffer.image());
}

void ElectrodePanel::sbSwitchClick()
{
    m_window.state.electrodeView = std::int16_t(-m_window.state.electrodeView);
    drawElectrodes();
}

void ElectrodePanel::sbSwitchMouseMove()
{
    platform::applyCursor(m_window.sbSwitch, 2);
    m_window.palTitle04->setCaption(QStringLiteral("切换观察视角"));
}

void ElectrodePanel::sbSwitchMouseDown()
{
    platform::applyCursor(m_window.sbSwitch, 3);
}

void ElectrodePanel::sbSwitchMouseUp()
{
    platform::applyCursor(m_window.sbSwitch, 2);
}

bool ElectrodePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_switch) {
        switch (event->type()) {
        case QEvent::MouseMove: sbSwitchMouseMove(); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: sbSwitchMouseDown(); break;
        case QEvent::MouseButtonRelease: sbSwitchMouseUp(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace apparatus
