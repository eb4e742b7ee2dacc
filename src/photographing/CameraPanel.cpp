/*
 * Builds the camera's controls at fixed pixel positions and connects them to the experiment, which
 * holds the plate, cassette and exposure state. Clicks and stopwatch ticks are put to the
 * experiment as requests, and its answer decides whether the panel redraws, refuses or stops.
 * Changes come back through its changed signal, where aspect flags choose between refreshing the
 * locks and lamp and refreshing the spectrum list. The stopwatch serves as a gate: its enabled
 * state is the power, its running state is the counting, and clockTimer steps an exposure only
 * while it runs.
 */
#include "photographing/CameraPanel.h"

#include "experiment/Experiment.h"

#include "apparatus/rules/Diaphragms.h"
#include "kit/Accessible.h"
#include "kit/AnNiu.h"
#include "kit/Cuss.h"
#include "kit/Eleclock.h"
#include "kit/KeptControls.h"
#include "kit/Layout.h"
#include "photographing/Rec.h"
#include "photographing/rules/Cassette.h"
#include "photographing/rules/Plate.h"
#include "platform/Pictures.h"
#include "services/Services.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace photographing {

namespace {
// The spectrum list draws its items at one fixed height.
class FixedHeightItems : public QStyledItemDelegate {
public:
    FixedHeightItems(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width still follows the item's text; only the height is replaced, so the font cannot
        // change the row spacing.
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};
} // namespace

using platform::Bevel;
using platform::ScreenCursor;
using namespace kit::layout;

CameraPanel::CameraPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : platform::Panel(parent, 192, -30, 474, 374), m_experiment(experiment), m_services(services)
{
    setObjectName(QStringLiteral("palGP"));
    setBevelOuter(Bevel::None);
    setBevelInner(Bevel::None);
    setBorderWidth(1);
    setColor(platform::clSilver);
    // Qt remembers an explicit hide, so showing the parent later does not bring the panel up; it
    // needs its own show.
    hide();
    MPanel1 = panelStrip(this, 1, 1, 472, "MPanel1", true);
    palMuShow = panel(this, "palMuShow", 0, 11, 473, 239, Bevel::Raised, Bevel::Lowered, 1);
    imgGP = image(palMuShow, "imgGP", 3, 3, 467, 233);
    // The exposure lamp on the camera back, lit while an exposure runs.
    imgLamp = image(palMuShow, "imgLamp", 407, 20, lampSize, lampSize);
    // Two lamp cells side by side: dark at x 0 to 31, lit at x 32 to 63. showLamp copies one of
    // them into imgLamp.
    imgLampArr = hiddenPicture(palMuShow, "imgLampArr", 2 * lampSize, lampSize);
    imgTitle = hiddenPicture(palMuShow, "imgTitle", 443, 39);
    imgTitle->move(10, 6);
    labPu = new kit::Label(QStringLiteral("所摄光谱"), palMuShow);
    labPu->setObjectName(QStringLiteral("labPu"));
    labPu->setGeometry(151, 27, 69, 16);
    labPu->setFont(chineseFont(13, true));
    labPu->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: transparent;"));
    cbPu = new kit::ComboBox(palMuShow);
    cbPu->setObjectName(QStringLiteral("cbPu"));
    cbPu->setGeometry(224, 25, 81, 22);
    // A combo box does not take ownership of its delegate, so the delegate gets cbPu as its parent
    // and is deleted with it.
    cbPu->setItemDelegate(new FixedHeightItems(16, cbPu));
    cbPu->addItems(apparatus::spectrumNames());
    // Qt selects the first item when an empty list is filled. Clearing that keeps the list from
    // showing a spectrum nobody chose.
    cbPu->setCurrentIndex(-1);
    // Only the student's choice changes the picture, not a selection made by the program.
    connect(cbPu, &QComboBox::activated, this, &CameraPanel::cbPuChange);
    imgMuShow = hiddenPicture(palMuShow, "imgMuShow", lab::plateWidth, lab::plateHeight);
    imgMuShow->move(27, 115);
    Panel1 = panel(palMuShow, "Panel1", 36, 60, 404, 111, Bevel::Raised, Bevel::Lowered, 1,
                   platform::clBlack);
    imgMuShowd = image(Panel1, "imgMuShowd", 3, 3, 398, 105);
    connect(imgMuShowd, &platform::ImageControl::mouseMoved, this, &CameraPanel::imgMuShowdMouseMove);

    palClock = panel(this, "palClock", 5, 252, 168, 88, Bevel::Raised, Bevel::Lowered, 1);
    imgClock = image(palClock, "imgClock", 3, 3, 162, 82);
    clock = new kit::TClock(palClock, 19, 17, 128, 27);
    clock->setObjectName(QStringLiteral("clock"));
    clock->setBitMap(platform::layoutPicture(QStringLiteral("clockDigits")));
    clock->setEnabled(false);
    clock->setIntervel(20);
    clock->setSpeedStep(9);
    clock->OnTimer = [this](QObject *) { clockTimer(); };
    anOn = pushButton(palClock, "anOn", 8, 54, 33, 17, "On/Off");
    anSwitch = pushButton(palClock, "anSwitch", 63, 52, 34, 20, "Start/Pause");
    anClear = pushButton(palClock, "anClear", 119, 53, 34, 19, "Reset");
    // These two start disabled to match the stopwatch without power. anOnClick inverts all three
    // states, so they have to start out equal.
    anSwitch->setEnabled(false);
    anClear->setEnabled(false);
    // Gives a button its click handler and the shared cursor handlers. The callbacks outlive this
    // call, so they hold the button and the member pointer by value.
    const auto wire = [this](kit::TAnNiu *button, void (CameraPanel::*click)()) {
        button->OnClick = [this, click](QObject *) { (this->*click)(); };
        button->OnMouseMove = [this, button](QObject *, Qt::MouseButtons, Qt::KeyboardModifiers,
                                             int, int) { pushButtonHover(button); };
        button->OnMouseUp = [this, button](QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int,
                                           int) { pushButtonHover(button); };
        button->OnPressDown = [this, button](QObject *, bool &) { pushButtonPressed(button); };
    };
    wire(anOn, &CameraPanel::anOnClick);
    wire(anSwitch, &CameraPanel::anSwitchClick);
    wire(anClear, &CameraPanel::anClearClick);

    palAMu = panel(this, "palAMu", 176, 252, 121, 88, Bevel::Raised, Bevel::Lowered, 0);
    imgAMu = image(palAMu, "imgAMu", 2, 2, 117, 84);
    connect(imgAMu, &platform::ImageControl::mouseMoved, this, &CameraPanel::imgAMuMouseMove);
    sbUpArrow = speedButton(this, "sbUpArrow", 304, 264, 25, 25, "sbUpArrow");
    sbDownArrow = speedButton(this, "sbDownArrow", 304, 304, 25, 25, "sbDownArrow");
    connect(sbUpArrow, &QToolButton::clicked, this, &CameraPanel::sbUpArrowClick);
    connect(sbDownArrow, &QToolButton::clicked, this, &CameraPanel::sbDownArrowClick);
    // The hover hints need the arrows' own mouse moves.
    for (QToolButton *arrow : {sbUpArrow, sbDownArrow}) {
        // Without tracking, Qt reports mouse moves only while a button is held down, and a plain
        // hover would write no hint.
        arrow->setMouseTracking(true);
        arrow->installEventFilter(this);
    }
    bbNew = bitmapButton(this, "bbNew", 336, 255, 129, 33, QStringLiteral("拍 摄 新 图 片"));
    // Stays disabled until an Exposure change makes showLocks ask the experiment whether a new
    // plate is allowed.
    bbNew->setEnabled(false);
    connect(bbNew, &QPushButton::clicked, this, &CameraPanel::bbNewClick);
    bbRecord = bitmapButton(this, "bbRecord", 336, 303, 129, 33, QStringLiteral("拍 摄 谱 记 录"));
    connect(bbRecord, &QPushButton::clicked, this, &CameraPanel::bbRecordClick);
    palTitle05 = panel(this, "palTitle05", 1, 343, 472, 30, Bevel::Raised, Bevel::Lowered, 1);

    setPicture(imgTitle, "imgTitle");
    setPicture(imgClock, "imgClock");
    // Must be loaded before the showLamp call below, which copies its first cell from this
    // picture.
    setPicture(imgLampArr, "imgLamp");
    imgLamp->ensurePicture();
    imgMuShow->ensurePicture();
    imgMuShowd->ensurePicture();
    imgAMu->ensurePicture();

    using namespace kit::accessible;
    describe(this, QAccessible::Grouping, QStringLiteral("拍摄光屏"));
    cbPu->setAccessibleName(labPu->text());
    labPu->setBuddy(cbPu);
    describe(imgMuShowd, QAccessible::Graphic, QStringLiteral("观察孔"));
    clock->setAccessibleName(QStringLiteral("秒表"));
    // The buttons are called as the case names them under their recesses; their balloons keep
    // the hints.
    anOn->setAccessibleName(QStringLiteral("电源"));
    anSwitch->setAccessibleName(QStringLiteral("启/停"));
    anClear->setAccessibleName(QStringLiteral("复位"));
    anOn->setAccessibleDescription(QStringLiteral("秒表电源开关"));
    anSwitch->setAccessibleDescription(QStringLiteral("秒表开始或暂停"));
    anClear->setAccessibleDescription(QStringLiteral("秒表清零"));
    // The position is read through a callback each time it is asked for, so a move needs only a
    // readingChanged notice, which showCassetteMove sends.
    describe(imgAMu, QAccessible::Graphic, QStringLiteral("底片和透射光孔的相对位置"), {},
             [this] { return QStringLiteral("位置%1").arg(m_experiment.state().plateShift); });
    describe(imgLamp, QAccessible::StaticText, QStringLiteral("曝光指示"), QStringLiteral("曝光时亮"),
             [this] { return lampLit() ? QStringLiteral("亮") : QStringLiteral("灭"); });
    // m_lampCell is still -1 here, so this first call is certain to draw a cell.
    showLamp();
    sbUpArrow->setAccessibleName(QStringLiteral("上调板移"));
    sbDownArrow->setAccessibleName(QStringLiteral("下调板移"));

    // Passing this as the context ends the connection when the panel is destroyed, even if the
    // experiment lives on.
    connect(&m_experiment, &lab::Experiment::changed, this, [this](lab::Experiment::Aspects what) {
        if (what & lab::Experiment::Exposure) {
            showLocks();
            showLamp();
        }
        // Setting the index from code does not emit activated, so cbPuChange is not called back
        // and no loop arises.
        if (what & lab::Experiment::Spectrum)
            cbPu->setCurrentIndex(m_experiment.spectrum());
    });
}

bool CameraPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The focus writes the hint line as the pointer does.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::FocusIn) {
        if (watched == sbUpArrow)
            sbUpArrowMouseMove();
        else if (watched == sbDownArrow)
            sbDownArrowMouseMove();
    }
    // Writing the hint does not consume the event: the base class still decides, so the arrows
    // keep their normal mouse and focus behaviour.
    return platform::Panel::eventFilter(watched, event);
}

// ---- The stopwatch and the life of an exposure ----

// Each button is inverted on its own, not set from the power. Switching off stops an exposure
// that runs: the stopwatch stops counting and the exposure ends as interrupted.
void CameraPanel::anOnClick()
{
    // This is the state after the click, the opposite of the present one; the stopwatch itself is
    // switched only after a running exposure has been ended.
    const bool powered = !clock->enabled();
    if (!powered && m_experiment.exposing()) {
        clock->setRunning(false);
        m_experiment.interruptExposure();
    }
    clock->setEnabled(powered);
    anClear->setEnabled(!anClear->isEnabled());
    anSwitch->setEnabled(!anSwitch->isEnabled());
}

void CameraPanel::refuse(Refusal refusal)
{
    // The refusal becomes a warning by its number alone. Refusal and media::Warning must therefore
    // keep matching values, or the wrong cue and message would appear.
    m_services.warn(media::Warning(std::int16_t(refusal)));
}

void CameraPanel::anSwitchClick()
{
    // The experiment is asked before the power is looked at, so a refusal is reported even when
    // the stopwatch is off.
    if (const Refusal refusal = m_experiment.checkStart(); refusal != Refusal::None) {
        refuse(refusal);
        return;
    }
    // A stopwatch that is switched off does not start, and then nothing is exposed.
    if (!clock->enabled())
        return;
    // A click while the stopwatch counts only pauses it. beginExposure is reached only when the
    // toggle has left it running.
    clock->setRunning(!clock->running());
    if (!clock->running())
        return;
    // Once begun, an exposure cannot be paused with this button. It runs to its end unless Reset
    // or the power interrupts it.
    anSwitch->setEnabled(false);
    m_experiment.beginExposure();
}

void CameraPanel::clockTimer()
{
    // A tick that arrives while the stopwatch is stopped must not advance the exposure.
    if (!clock->running())
        return;
    // The experiment gets the total time shown, not the time since the last tick, so the panel
    // keeps no count of its own.
    switch (m_experiment.exposureStep(clockElapsed())) {
    case lab::Experiment::StepOutcome::Drawn:
        showPlate();
        break;
    case lab::Experiment::StepOutcome::Ended:
        // The stopwatch is stopped but not zeroed, so the time reached is not cleared here. Reset
        // zeroes it and enables anSwitch again.
        clock->setRunning(false);
        anSwitch->setEnabled(false);
        break;
    case lab::Experiment::StepOutcome::Idle:
        break;
    }
}

void CameraPanel::showLocks()
{
    const bool locked = m_experiment.exposing();
    // The arrows follow the cassette lock and the new plate button its own rule; only the spectrum
    // list depends directly on a running exposure.
    sbUpArrow->setEnabled(!m_experiment.cassetteLocked());
    sbDownArrow->setEnabled(!m_experiment.cassetteLocked());
    cbPu->setEnabled(!locked);
    bbNew->setEnabled(m_experiment.newPlateAllowed());
}

bool CameraPanel::lampLit() const
{
    // Tells what is drawn, not what the experiment says, so the spoken reading agrees with the
    // picture.
    return m_lampCell == 1;
}

void CameraPanel::showLamp()
{
    const int cell = m_experiment.exposing() ? 1 : 0;
    // The changed signal can arrive without a change of the lamp; returning here saves a redraw
    // and a repeated announcement.
    if (cell == m_lampCell)
        return;
    m_lampCell = cell;
    platform::Canvas c = imgLamp->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    // The rectangles give left, top, right and bottom: cell 1 copies from {32, 0, 64, 32}.
    c.copyRect({0, 0, lampSize, lampSize}, imgLampArr->image(),
               {cell * lampSize, 0, cell * lampSize + lampSize, lampSize});
    // Sent after m_lampCell is updated, because the reading comes from lampLit.
    kit::accessible::readingChanged(imgLamp);
}

// Stops and zeroes the stopwatch; an exposure that runs ends as interrupted.
void CameraPanel::anClearClick()
{
    clock->setRunning(false);
    clock->reset();
    anSwitch->setEnabled(true);
    // Called without asking whether an exposure runs, unlike in anOnClick, so interruptExposure
    // has to accept a call when there is none.
    m_experiment.interruptExposure();
}

bool CameraPanel::clockPowered() const
{
    return clock->enabled();
}

bool CameraPanel::clockRunning() const
{
    return clock->running();
}

int CameraPanel::clockElapsed() const
{
    // Adds up in hundredths of a second: 1 minute, 2 seconds and 34 hundredths give 6000 + 200 +
    // 34 = 6234.
    return clock->minute() * 6000 + clock->second() * 100 + clock->perSecond();
}

// ---- The plate, the cassette and the record ----

void CameraPanel::showPlate()
{
    const QImage &plate = m_experiment.plate().image();
    {
        // The hidden plate picture of the panel shows what the experiment's plate holds.
        platform::Canvas c = imgMuShow->canvas();
        c.setCopyMode(platform::CopyMode::Copy);
        c.draw(0, 0, plate);
    }
    platform::Canvas c = imgMuShowd->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    // The plate moves 5 px per step: shift 4 puts its top at 0, shift 6 at 10, and shift 0 at -20,
    // which cuts off its first 20 rows. Nothing around the plate is painted, so a move has to
    // clear the window first.
    c.draw(0, plateTopInWindow(m_experiment.state().plateShift), plate);
}

void CameraPanel::drawCassette()
{
    platform::Canvas c = imgAMu->canvas();
    // The namespace must be written out: inside the class the plain name finds this member, which
    // takes no arguments.
    photographing::drawCassette(c, m_experiment.state().plateShift);
}

void CameraPanel::sbUpArrowClick()
{
    // A false answer means there was no move, so nothing is repainted or announced.
    if (!m_experiment.moveCassette(-1))
        return;
    showCassetteMove();
}

void CameraPanel::sbDownArrowClick()
{
    if (!m_experiment.moveCassette(+1))
        return;
    showCassetteMove();
}

// After a cassette move: its picture, and the plate in a window made white first.
void CameraPanel::showCassetteMove()
{
    // The experiment already holds the new shift here. The window is cleared before showPlate, or
    // the strip the plate has left would keep its old rows.
    drawCassette();
    platform::Canvas c = imgMuShowd->canvas();
    // Pen and brush are both white, so the rectangle's outline leaves no edge.
    c.setPenColor(platform::clWhite);
    c.setBrushColor(platform::clWhite);
    c.rectangle(-1, -1, imgMuShowd->picture().width(), imgMuShowd->picture().height());
    showPlate();
    kit::accessible::readingChanged(imgAMu);
}

void CameraPanel::bbNewClick()
{
    // Goes first, so that the record and the plate drawn below are those after the change; when
    // refused, both pictures stay as they are.
    if (!m_experiment.newPlate())
        return;
    // record() may create the window at this point, or return null when neither a window nor a
    // source is set. showRecord updates the picture without opening the window.
    if (TfrmRecord *r = record())
        r->showRecord(m_experiment.record().image());
    showPlate();
}

void CameraPanel::bbRecordClick()
{
    if (TfrmRecord *r = record()) {
        // Drawn before the window appears, so it opens with the current record; showRecord skips
        // the drawing when nothing has changed.
        r->showRecord(m_experiment.record().image());
        r->showModeless();
    }
}

void CameraPanel::cbPuChange()
{
    // The choice is found again by its text with the same search the plan check uses, so of two
    // equal names the first would count.
    QStringList items;
    for (int i = 0; i < cbPu->count(); ++i)
        items << cbPu->itemText(i);
    // When the experiment refuses the choice, the list goes back to the spectrum still in force.
    if (!m_experiment.chooseSpectrum(listPosition(items, cbPu->currentText())))
        cbPu->setCurrentIndex(m_experiment.spectrum());
}

// ---- Hints and cursors ----

void CameraPanel::pushButtonHover(kit::TAnNiu *button)
{
    // Also runs on release, which takes back the hand cursor set by pushButtonPressed.
    m_services.cursor(button, ScreenCursor::Button);
}

void CameraPanel::pushButtonPressed(kit::TAnNiu *button)
{
    m_services.cursor(button, ScreenCursor::Hand);
}

void CameraPanel::imgAMuMouseMove()
{
    // The text stays when the pointer leaves, until another hint replaces it.
    palTitle05->setCaption(QStringLiteral("底片和透射光孔的相对位置。"));
}

void CameraPanel::imgMuShowdMouseMove()
{
    palTitle05->setCaption(QStringLiteral("观  察  孔"));
}

void CameraPanel::sbUpArrowMouseMove()
{
    palTitle05->setCaption(QStringLiteral("上调板移。"));
}

void CameraPanel::sbDownArrowMouseMove()
{
    palTitle05->setCaption(QStringLiteral("下调板移。"));
}

// ---- Pictures ----

void CameraPanel::loadBitmaps()
{
    // The constructor does not load this picture, so the apparatus appears only after this call.
    m_services.loader().LoadToImage(*imgGP, QStringLiteral("GP"));
}

const QImage &CameraPanel::titlePicture() const
{
    // The reference points into imgTitle; code that may outlive the panel needs a copy.
    return imgTitle->image();
}

} // namespace photographing
