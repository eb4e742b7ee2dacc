#include "apparatus/ElectrodePanel.h"

#include "apparatus/rules/ElectrodeWords.h"
#include "apparatus/rules/Electrodes.h"
#include "experiment/Experiment.h"
#include "kit/Accessible.h"
#include "kit/Cuss.h"
#include "kit/Layout.h"
#include "services/Services.h"

#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace apparatus {

using platform::Bevel;
using platform::ImageControl;
using platform::ScreenCursor;
using namespace kit::layout;

ElectrodePanel::ElectrodePanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : platform::Panel(parent, 74, 24, 365, 318), m_experiment(experiment), m_services(services)
{
    // The off-screen picture the electrode view is composed in, made with the panel.
    m_electrodeBuffer.setSize(viewWidth, viewHeight);
    setObjectName(QStringLiteral("palAShow"));
    setBevelOuter(Bevel::None);
    setBevelInner(Bevel::None);
    setBorderWidth(1);
    setColor(platform::clSilver);
    hide();

    static const int wheelY[5] = {11, 58, 105, 151, 198};
    static const char *wheelNames[5] = {"imgB1", "imgB2", "imgB3", "imgB4", "imgB6"};
    ImageControl **wheels[5] = {&imgB1, &imgB2, &imgB3, &imgB4, &imgB6};
    for (int i = 0; i < 5; ++i)
        *wheels[i] = image(this, wheelNames[i], 189, wheelY[i], 42, 42);
    imgButtonArr = hiddenPicture(this, "imgButtonArr", 378, 42);
    sbSwitch = speedButton(this, "sbSwitch", 189, 243, 42, 42, "sbSwitch");
    sbSwitch->setToolTip(QStringLiteral("切换观察视角"));
    MPanel5 = panelStrip(this, 1, 1, 363, "MPanel5", true);
    palA = panel(this, "palA", 0, 11, 186, 276, Bevel::Raised, Bevel::Lowered, 1);
    imgAdjust = image(palA, "imgAdjust", 3, 3, 180, 270);
    palAHDM = panel(this, "palAHDM", 234, 11, 131, 148, Bevel::Raised, Bevel::Lowered, 1);
    imgH = hiddenPicture(palAHDM, "imgH", 125, 142);
    imgHShow = image(palAHDM, "imgHShow", 3, 3, 125, 142);
    imgHShow->setCentered(true);
    palHint = panel(this, "palHint", 234, 168, 131, 113, Bevel::Raised, Bevel::Lowered, 2);
    Image2 = image(palHint, "Image2", 4, 4, 123, 105);
    palTitle04 = panel(this, "palTitle04", 1, 287, 363, 30, Bevel::Raised, Bevel::Lowered, 1);

    imgBJB01 = hiddenPicture(this, "imgBJB01", 180, 290);
    imgBJF21 = hiddenPicture(this, "imgBJF21", 180, 270);
    imgBJF01 = hiddenPicture(this, "imgBJF01", 26, 107);
    imgBJF02 = hiddenPicture(this, "imgBJF02", 26, 107);
    imgBJF11 = hiddenPicture(this, "imgBJF11", 26, 107);
    imgBJF22 = hiddenPicture(this, "imgBJF22", 26, 107);
    imgBJFF01 = hiddenPicture(this, "imgBJFF01", 92, 80);
    imgBJFF11 = hiddenPicture(this, "imgBJFF11", 92, 80);
    imgBJFF21 = hiddenPicture(this, "imgBJFF21", 120, 80);
    imgBJFF22 = hiddenPicture(this, "imgBJFF22", 120, 80);
    imgUp = hiddenPicture(this, "imgUp", 10, 15);
    imgDown = hiddenPicture(this, "imgDown", 10, 15);
    for (ImageControl *p : {imgBJB01, imgBJF21, imgBJF01, imgBJF02, imgBJF11, imgBJF22, imgBJFF01,
                            imgBJFF11, imgBJFF21, imgBJFF22, imgUp, imgDown, imgButtonArr, imgH, Image2})
        setPicture(p, p->objectName().toLatin1().constData());
    imgAdjust->ensurePicture();
    imgHShow->ensurePicture();
    for (ImageControl *w : {imgB1, imgB2, imgB3, imgB4, imgB6})
        w->ensurePicture();

    tmrButton = new platform::Timer(this, 100);
    tmrButton->setObjectName(QStringLiteral("tmrButton"));
    tmrButton->onTimer = [this] { tmrButtonTimer(); };

    for (int wheel : wheelNumbers) {
        ImageControl *image = wheelImage(wheel);
        connect(image, &ImageControl::mousePressed, this,
                [this, wheel](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) {
                    wheelMouseDown(wheel, b);
                });
        connect(image, &ImageControl::mouseMoved, this,
                [this, wheel](Qt::KeyboardModifiers, int, int) { wheelMouseMove(wheel); });
        connect(image, &ImageControl::mouseReleased, this, [this] { imgBMouseUp(); });
        // Reached by Tab, top to bottom before the view switch; a click keeps its meaning.
        image->setFocusPolicy(Qt::TabFocus);
        image->setFocusMarked(true);
        image->installEventFilter(this);
    }

    // The speed button's hover and press cursors need its raw mouse events.
    sbSwitch->setMouseTracking(true);
    sbSwitch->installEventFilter(this);
    connect(sbSwitch, &QToolButton::clicked, this, [this] { sbSwitchClick(); });

    using namespace kit::accessible;
    describe(this, QAccessible::Grouping, QStringLiteral("电极架"));
    // Each wheel is called as its hint calls it: the fourth one is wheel 5. It reads the part of
    // the picture it moves; its description (set with the views') ends with the levelling, so
    // that the student turning it hears when a condition is met.
    for (int wheel : wheelNumbers)
        describe(wheelImage(wheel), QAccessible::Dial, wheelHint(wheel).left(3), {},
                 [this, wheel] { return wheelReading(m_experiment.state(), wheel); });
    // A screen reader's increase and decrease turn a wheel by one tick, as the right and the
    // left button held for one interval do.
    for (int wheel : wheelNumbers)
        setSteps(wheelImage(wheel), {QStringLiteral("向→方向转一下"), QStringLiteral("向←方向转一下"),
                                     [this, wheel] { turnOneTick(wheel, Qt::RightButton); },
                                     [this, wheel] { turnOneTick(wheel, Qt::LeftButton); }});
    sbSwitch->setAccessibleName(QStringLiteral("切换观察视角"));
    describe(imgAdjust, QAccessible::Graphic, QStringLiteral("电极架视图"), {}, [this] {
        return m_experiment.state().electrodeView == 1 ? QStringLiteral("正面") : QStringLiteral("侧面");
    });
    describe(imgHShow, QAccessible::Graphic, QStringLiteral("电极在中间光阑上的像"));
    describe(Image2, QAccessible::StaticText,
             QStringLiteral("当电极隙略大于中间光阑孔，且上下左右对称于光阑孔时，调节成功。"));
    describeElectrodes();
    connect(&m_experiment, &lab::Experiment::changed, this, [this](lab::Experiment::Aspects what) {
        if (what & lab::Experiment::Electrodes)
            describeElectrodes();
    });
}

// What the two views show, in words; the wheels' readings follow the geometry as well.
void ElectrodePanel::describeElectrodes()
{
    const lab::ExperimentState &s = m_experiment.state();
    const auto set = [](QWidget *w, const QString &text) {
        if (w->accessibleDescription() != text)
            w->setAccessibleDescription(text);
    };
    set(imgAdjust, electrodeWords(s));
    set(imgHShow, heightWords(s) + QStringLiteral("；") + sideWords(s));
    for (int wheel : wheelNumbers) {
        set(wheelImage(wheel), wheelHint(wheel) + QStringLiteral("；按住←/→键转动。") + levellingWords(s));
        const QString now = wheelReading(s, wheel);
        if (now != m_wheelReadings[wheelIndex(wheel)]) {
            m_wheelReadings[wheelIndex(wheel)] = now;
            kit::accessible::readingChanged(wheelImage(wheel));
        }
    }
}

// The switch outlives this part of the panel while the panel is taken down; it must not call
// back into it then.
ElectrodePanel::~ElectrodePanel()
{
    sbSwitch->removeEventFilter(this);
    for (int wheel : wheelNumbers)
        wheelImage(wheel)->removeEventFilter(this);
}

ImageControl *ElectrodePanel::wheelImage(int wheel) const
{
    switch (wheel) {
    case 1: return imgB1;
    case 2: return imgB2;
    case 3: return imgB3;
    case 4: return imgB4;
    case 6: return imgB6;
    default: return nullptr;
    }
}

int ElectrodePanel::wheelOf(const QObject *o) const
{
    for (int wheel : wheelNumbers)
        if (o == wheelImage(wheel))
            return wheel;
    return 0;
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
    m_wheelButton = code;
    tmrButton->setEnabled(true);
    m_activeWheel = std::int16_t(wheel);
}

void ElectrodePanel::wheelMouseMove(int wheel)
{
    m_services.cursor(wheelImage(wheel), ScreenCursor::Wheel);
    palTitle04->setCaption(wheelHint(wheel));
}

// ← is the left button and → the right one. A held key repeats by itself, but the wheel keeps
// the pace of its own timer as under a held button: only the first press and the last release
// count. The focus that comes writes the wheel's hint as the pointer does; the focus that goes
// lets the wheel go, since the key's release would reach another control.
bool ElectrodePanel::wheelKeyEvent(int wheel, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)
            return false;
        if (key->isAutoRepeat())
            return true;
        if (event->type() == QEvent::KeyPress) {
            m_keyHeld = true;
            wheelMouseDown(wheel, key->key() == Qt::Key_Left ? Qt::LeftButton : Qt::RightButton);
        } else if (m_keyHeld) {
            m_keyHeld = false;
            imgBMouseUp();
        }
        return true;
    }
    case QEvent::FocusIn:
        wheelMouseMove(wheel);
        return false;
    case QEvent::FocusOut:
        if (m_keyHeld) {
            m_keyHeld = false;
            imgBMouseUp();
        }
        return false;
    default:
        return false;
    }
}

void ElectrodePanel::turnOneTick(int wheel, Qt::MouseButton button)
{
    wheelMouseDown(wheel, button);
    tmrButtonTimer();
    imgBMouseUp();
}

void ElectrodePanel::imgBMouseUp()
{
    tmrButton->setEnabled(false);
}

void ElectrodePanel::tmrButtonTimer()
{
    const int wheel = m_activeWheel;
    const lab::Experiment::WheelStep step = m_experiment.turnWheel(wheel, m_wheelButton);
    if (step == lab::Experiment::WheelStep::NoWheel)
        return;
    if (step == lab::Experiment::WheelStep::OutOfRange) {
        // The wheel stops even though the button is still held.
        tmrButton->setEnabled(false);
        m_services.warn(media::Warning::OutOfRange);
    }
    updateButton(wheelImage(wheel), *wheelCell(m_experiment.state(), wheel));
    drawElectrodes();
    if (m_experiment.state().electrodesLevel) {
        tmrButton->setEnabled(false);
        m_services.warn(media::Warning::Levelled);
    }
}

bool ElectrodePanel::wheelTurning() const
{
    return tmrButton->enabled();
}

void ElectrodePanel::paintWheels()
{
    const lab::ExperimentState &s = m_experiment.state();
    const std::pair<ImageControl *, int> wheels[5] = {
        {imgB1, s.b1Cell}, {imgB2, s.b2Cell}, {imgB3, s.b3Cell}, {imgB4, s.b4Cell}, {imgB6, s.b6Cell}};
    for (const auto &[wheel, cell] : wheels)
        updateButton(wheel, cell);
}

void ElectrodePanel::updateButton(ImageControl *wheel, int cell)
{
    platform::Canvas c = wheel->canvas();
    c.copyRect({0, 0, wheelSize, wheelSize}, imgButtonArr->image(),
               {cell * wheelSize, 0, cell * wheelSize + wheelSize, wheelSize});
}

ElectrodePictures ElectrodePanel::pictures() const
{
    return {imgH->image(),
            imgUp->image(),
            imgDown->image(),
            imgBJB01->image(),
            {imgBJF01->image(), imgBJF11->image()},
            {imgBJF02->image(), imgBJF22->image()},
            imgBJF21->image(),
            {imgBJFF01->image(), imgBJFF11->image()},
            {imgBJFF21->image(), imgBJFF22->image()}};
}

void ElectrodePanel::drawElectrodes()
{
    const ElectrodePictures p = pictures();
    const lab::ExperimentState &s = m_experiment.state();
    {
        platform::Canvas c = imgHShow->canvas();
        c.setCopyMode(platform::CopyMode::Copy);
        c.draw(0, 0, composeProjection(p, s));
    }
    platform::Canvas buffer = m_electrodeBuffer.canvas();
    composeElectrodeView(buffer, p, s);
    platform::Canvas c = imgAdjust->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(0, 0, m_electrodeBuffer.image());
}

void ElectrodePanel::sbSwitchClick()
{
    m_experiment.switchElectrodeView();
    drawElectrodes();
    kit::accessible::readingChanged(imgAdjust);
}

void ElectrodePanel::sbSwitchMouseMove()
{
    m_services.cursor(sbSwitch, ScreenCursor::Button);
    palTitle04->setCaption(QStringLiteral("切换观察视角"));
}

void ElectrodePanel::sbSwitchMouseDown()
{
    m_services.cursor(sbSwitch, ScreenCursor::Hand);
}

void ElectrodePanel::sbSwitchMouseUp()
{
    m_services.cursor(sbSwitch, ScreenCursor::Button);
}

bool ElectrodePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sbSwitch) {
        switch (event->type()) {
        // The focus writes the hint line as the pointer does.
        case QEvent::FocusIn:
        case QEvent::MouseMove: sbSwitchMouseMove(); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: sbSwitchMouseDown(); break;
        case QEvent::MouseButtonRelease: sbSwitchMouseUp(); break;
        default: break;
        }
    } else if (const int wheel = wheelOf(watched); wheel && wheelKeyEvent(wheel, event)) {
        return true;
    }
    return platform::Panel::eventFilter(watched, event);
}

} // namespace apparatus
