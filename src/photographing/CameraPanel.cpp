#include "photographing/CameraPanel.h"

#include "apparatus/rules/Diaphragms.h"
#include "kit/Accessible.h"
#include "kit/AnNiu.h"
#include "kit/Cuss.h"
#include "kit/Eleclock.h"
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
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }

private:
    int m_height;
};
} // namespace

using platform::Bevel;
using platform::ScreenCursor;
using namespace kit::layout;

CameraPanel::CameraPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services)
    : platform::Panel(parent, 192, -30, 474, 374), m_state(state), m_services(services)
{
    setObjectName(QStringLiteral("palGP"));
    setBevelOuter(Bevel::None);
    setBevelInner(Bevel::None);
    setBorderWidth(1);
    setColor(platform::clSilver);
    hide();
    MPanel1 = panelStrip(this, 1, 1, 472, "MPanel1", true);
    palMuShow = panel(this, "palMuShow", 0, 11, 473, 239, Bevel::Raised, Bevel::Lowered, 1);
    imgGP = image(palMuShow, "imgGP", 3, 3, 467, 233);
    imgTitle = hiddenPicture(palMuShow, "imgTitle", 443, 39);
    imgTitle->move(10, 6);
    labPu = new QLabel(QStringLiteral("所摄光谱"), palMuShow);
    labPu->setObjectName(QStringLiteral("labPu"));
    labPu->setGeometry(151, 27, 69, 16);
    labPu->setFont(chineseFont(13, true));
    labPu->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: transparent;"));
    cbPu = new QComboBox(palMuShow);
    cbPu->setObjectName(QStringLiteral("cbPu"));
    cbPu->setGeometry(224, 25, 81, 22);
    cbPu->setItemDelegate(new FixedHeightItems(16, cbPu));
    cbPu->addItems(apparatus::spectrumNames());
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
    anSwitch->setEnabled(false);
    anClear->setEnabled(false);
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
        arrow->setMouseTracking(true);
        arrow->installEventFilter(this);
    }
    bbNew = bitmapButton(this, "bbNew", 336, 255, 129, 33, QStringLiteral("拍 摄 新 图 片"));
    bbNew->setEnabled(false);
    connect(bbNew, &QPushButton::clicked, this, &CameraPanel::bbNewClick);
    bbRecord = bitmapButton(this, "bbRecord", 336, 303, 129, 33, QStringLiteral("拍 摄 谱 记 录"));
    connect(bbRecord, &QPushButton::clicked, this, &CameraPanel::bbRecordClick);
    palTitle05 = panel(this, "palTitle05", 1, 343, 472, 30, Bevel::Raised, Bevel::Lowered, 1);

    setPicture(imgTitle, "imgTitle");
    setPicture(imgClock, "imgClock");
    imgMuShow->ensurePicture();
    imgMuShowd->ensurePicture();
    imgAMu->ensurePicture();

    using namespace kit::accessible;
    describe(this, QAccessible::Grouping, QStringLiteral("拍摄光屏"));
    cbPu->setAccessibleName(labPu->text());
    labPu->setBuddy(cbPu);
    describe(imgMuShowd, QAccessible::Graphic, QStringLiteral("观察孔"));
    clock->setAccessibleName(QStringLiteral("秒表"));
    // The buttons are called by their hints; what they do is told in Chinese.
    anOn->setAccessibleDescription(QStringLiteral("秒表电源开关"));
    anSwitch->setAccessibleDescription(QStringLiteral("秒表开始或暂停"));
    anClear->setAccessibleDescription(QStringLiteral("秒表清零"));
    describe(imgAMu, QAccessible::Graphic, QStringLiteral("底片和透射光孔的相对位置"), {},
             [this] { return QStringLiteral("位置%1").arg(m_state.plateShift); });
    sbUpArrow->setAccessibleName(QStringLiteral("上调板移"));
    sbDownArrow->setAccessibleName(QStringLiteral("下调板移"));
}

bool CameraPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == sbUpArrow)
            sbUpArrowMouseMove();
        else if (watched == sbDownArrow)
            sbDownArrowMouseMove();
    }
    return platform::Panel::eventFilter(watched, event);
}

// ---- The stopwatch and the life of an exposure ----

// Each button is inverted on its own, not set from the power.
void CameraPanel::anOnClick()
{
    clock->setEnabled(!clock->enabled());
    anClear->setEnabled(!anClear->isEnabled());
    anSwitch->setEnabled(!anSwitch->isEnabled());
}

void CameraPanel::refuse(Refusal refusal)
{
    m_services.warn(media::Warning(std::int16_t(refusal)));
}

bool CameraPanel::exposureCheck()
{
    const Refusal refusal = photographing::exposureCheck(m_state, spectrumSelection());
    if (refusal == Refusal::None)
        return true;
    refuse(refusal);
    return false;
}

void CameraPanel::anSwitchClick()
{
    if (const Refusal plan = planCheck(m_state); plan != Refusal::None) {
        refuse(plan);
        return;
    }
    if (!exposureCheck())
        return;
    if (!bandsFree(m_state)) {
        refuse(Refusal::BandsExposed);
        return;
    }
    // Ignored by a stopwatch that is switched off; the bands and the window are taken anyway.
    clock->setRunning(!clock->running());
    if (clock->running()) {
        anSwitch->setEnabled(false);
        bbNew->setEnabled(false);
        sbUpArrow->setEnabled(false);
        sbDownArrow->setEnabled(false);
        cbPu->setEnabled(false);
        m_exposureAngle = m_state.gratingCount;
        m_exposureRatio = 0;
        m_exposureElapsed = 0;
        m_state.exposing = 1;
        emit exposureStarted();
    }
    markBands(m_state);
    setPlateWindow();
}

void CameraPanel::clockTimer()
{
    if (!clock->running())
        return;
    const int elapsed = clock->minute() * 6000 + clock->second() * 100 + clock->perSecond();
    // The plan stays editable during an exposure: the time is read afresh on every step, and a
    // step whose time is gone (deleted, or no positive number any more) ends as if it had run out.
    const lab::PlanRow *row = planRow(m_state, m_state.currentStep);
    const std::optional<int> seconds = row ? plannedSeconds((*row)[lab::colTime]) : std::nullopt;
    if (!seconds) {
        endExposure();
        return;
    }
    const double ratio = double(elapsed) / (*seconds * 100);
    if (ratio > 1) {
        m_exposureElapsed = *seconds * 100;
        endExposure();
        return;
    }
    m_exposureRatio = ratio;
    m_exposureElapsed = elapsed;
    if (spectrumSelection() == 1)
        drawLines(m_state.feLineTable, ratio);
    else
        drawLines(m_state.hdLineTable, ratio);
    showPlate();
}

void CameraPanel::endExposure()
{
    clock->setRunning(false);
    bbNew->setEnabled(true);
    sbUpArrow->setEnabled(true);
    sbDownArrow->setEnabled(true);
    anSwitch->setEnabled(false);
    cbPu->setEnabled(true);
    // Kept for the report: the settings of the last drawing step, the angle the window was set
    // from, and the planned time (or, for a step whose plan went away, the time it ran).
    lab::ExposureEntry e;
    e.plate = m_state.plateSerial;
    e.step = m_state.currentStep;
    e.spectrum = spectrumSelection() == 1 ? 1 : 0;
    e.hdmCell = m_state.hdmCell;
    e.filterIndex = m_state.filterIndex;
    e.gratingCount = m_exposureAngle;
    e.plateLambdaLow = m_state.plateLambdaLow;
    e.plateLambdaHigh = m_state.plateLambdaHigh;
    e.hdmBandTop = m_state.hdmBandTop;
    e.hdmBandHeight = m_state.hdmBandHeight;
    e.filterLow = m_state.filterLow;
    e.filterHigh = m_state.filterHigh;
    e.plateShift = m_state.plateShift;
    e.seconds = std::int16_t(m_exposureElapsed / 100);
    e.ratio = m_exposureRatio;
    m_state.exposureLog.push_back(e);
    m_state.exposing = 0;
    emit exposureEnded();
    // Never past the step after the last one, even when the plan shrank meanwhile.
    m_state.currentStep =
        std::int16_t(std::min<int>(m_state.currentStep + 1, m_state.planCount + 1));
}

// Stops and zeroes the stopwatch; the exposure itself does not end.
void CameraPanel::anClearClick()
{
    clock->setRunning(false);
    clock->reset();
    anSwitch->setEnabled(true);
}

void CameraPanel::setPlateWindow()
{
    // The counter always shows the grating angle the state holds.
    const PlateWindow window = plateWindow(m_state.gratingCount);
    m_state.plateLambdaLow = window.low;
    m_state.plateLambdaHigh = window.high;
}

void CameraPanel::drawLines(std::span<const std::int16_t> table, double ratio)
{
    platform::Canvas plate = imgMuShow->canvas();
    photographing::drawLines(plate, m_state, table, ratio);
}

// ---- The plate, the cassette and the record ----

void CameraPanel::showPlate()
{
    platform::Canvas c = imgMuShowd->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(0, plateTopInWindow(m_state.plateShift), imgMuShow->image());
}

void CameraPanel::clearPlate()
{
    platform::Canvas plate = imgMuShow->canvas();
    plate.setPenColor(platform::clBlack);
    plate.setBrushColor(platform::clBlack);
    plate.rectangle(0, 0, imgMuShow->picture().width(), imgMuShow->picture().height());
}

void CameraPanel::drawCassette()
{
    platform::Canvas c = imgAMu->canvas();
    photographing::drawCassette(c, m_state.plateShift);
}

void CameraPanel::moveCassette(int step)
{
    const int next = m_state.plateShift + step;
    if (next < 0 || next > plateShiftMax)
        return;
    m_state.plateShift = std::int16_t(next);
    drawCassette();
    platform::Canvas c = imgMuShowd->canvas();
    c.setPenColor(platform::clWhite);
    c.setBrushColor(platform::clWhite);
    c.rectangle(-1, -1, imgMuShowd->picture().width(), imgMuShowd->picture().height());
    showPlate();
    kit::accessible::readingChanged(imgAMu);
}

void CameraPanel::sbUpArrowClick()
{
    moveCassette(-1);
}

void CameraPanel::sbDownArrowClick()
{
    moveCassette(+1);
}

void CameraPanel::bbNewClick()
{
    m_state.plateExposed.fill(0);
    m_state.currentStep = 1;
    if (TfrmRecord *r = record())
        fileIntoRecord(r->imgRecord->picture(), imgMuShow->image(), m_state.recordCount);
    // The next plate has the next number; exposures of a plate pushed out of the record go.
    ++m_state.plateSerial;
    const int oldestKept = m_state.plateSerial - m_state.recordCount;
    std::erase_if(m_state.exposureLog,
                  [oldestKept](const lab::ExposureEntry &e) { return e.plate < oldestKept; });
    clearPlate();
    bbNew->setEnabled(false);
    showPlate();
}

void CameraPanel::bbRecordClick()
{
    if (TfrmRecord *r = record())
        r->showModeless();
}

void CameraPanel::cbPuChange()
{
    emit spectrumChanged(spectrumSelection());
}

// ---- Hints and cursors ----

void CameraPanel::pushButtonHover(kit::TAnNiu *button)
{
    m_services.cursor(button, ScreenCursor::Button);
}

void CameraPanel::pushButtonPressed(kit::TAnNiu *button)
{
    m_services.cursor(button, ScreenCursor::Hand);
}

void CameraPanel::imgAMuMouseMove()
{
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
    m_services.loader().LoadToImage(*imgGP, QStringLiteral("GP"));
}

int CameraPanel::spectrumSelection() const
{
    QStringList items;
    for (int i = 0; i < cbPu->count(); ++i)
        items << cbPu->itemText(i);
    return listPosition(items, cbPu->currentText());
}

bool CameraPanel::tubeChosen() const
{
    return spectrumSelection() == 0;
}

const QImage &CameraPanel::titlePicture() const
{
    return imgTitle->image();
}

} // namespace photographing
