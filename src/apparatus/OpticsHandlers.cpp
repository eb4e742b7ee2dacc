// The main window's handlers of the step diaphragm, the Hartmann diaphragm and the grating.
#include "app/Content.h"
#include "apparatus/Diaphragms.h"
#include "apparatus/Grating.h"
#include "kit/Dushbiao.h"
#include "kit/LXuanNiu.h"
#include "platform/Cursors.h"
#include "platform/ImageControl.h"

#include <QAction>

#include <QCursor>

namespace app {

using apparatus::nextCell;
using apparatus::previousCell;

// The knobs step after these handlers return, the same way, so the state anticipates the cell.
void TfrmContent::xuGLBeforeInc(QObject *, bool &)
{
    state.glCell = std::uint8_t(nextCell(xuGL->cell(), apparatus::stepDiaphragmCells));
}

void TfrmContent::xuGLBeforeDec(QObject *, bool &)
{
    state.glCell = std::uint8_t(previousCell(xuGL->cell(), apparatus::stepDiaphragmCells));
}

void TfrmContent::xuGLMouseMove()
{
    platform::applyCursor(xuGL, 4);
}

void TfrmContent::HDMBeforeInc(QObject *, bool &)
{
    selectHartmann(nextCell(HDM->cell(), apparatus::hartmannCount));
}

void TfrmContent::HDMBeforeDec(QObject *, bool &)
{
    selectHartmann(previousCell(HDM->cell(), apparatus::hartmannCount));
}

void TfrmContent::HDMMouseMove()
{
    platform::applyCursor(HDM, 4);
}

void TfrmContent::selectHartmann(int position)
{
    palTitle02->setCaption(QStringLiteral("当前哈特曼光阑为") + apparatus::hdmNames().value(position - 1));
    const int u = imgMuShow->picture().height() / 18;
    const apparatus::HartmannBand band = apparatus::hartmannBand(position, u);
    state.hdmBandTop = band.top;
    state.hdmBandHeight = band.height;
    state.hdmCell = std::uint8_t(position);
}

void TfrmContent::clearCheck()
{
    for (QAction *a : filterItems)
        a->setChecked(false);
}

void TfrmContent::filterClick(int filterIndex)
{
    state.filterIndex = std::uint8_t(filterIndex);
    clearCheck();
    filterItems[std::size_t(filterIndex)]->setChecked(true);
    const apparatus::FilterBand band = apparatus::filterBand(filterIndex);
    state.filterLow = band.low;
    state.filterHigh = band.high;
}

void TfrmContent::setGratingAngle(int count, bool windowFromCount)
{
    dCount->setNumber(count);
    if (windowFromCount)
        state.muWindowX = muWindowFromCount(dCount->number());
    state.gratingCount = std::int16_t(dCount->number());
    drawStrip();
}

// At the limits the knob is held still: its cell is moved one back, and its own step brings it
// back to the cell it showed.
void TfrmContent::xuanBeforeInc(QObject *, bool &)
{
    if (state.gratingCount + 1 > apparatus::gratingMax) {
        xuan->setCell(previousCell(xuan->cell(), xuan->cellCount()));
        return;
    }
    setGratingAngle(state.gratingCount + 1, true);
}

void TfrmContent::xuanBeforeDec(QObject *, bool &)
{
    if (state.gratingCount - 1 < apparatus::gratingMin) {
        xuan->setCell(nextCell(xuan->cell(), xuan->cellCount()));
        return;
    }
    setGratingAngle(state.gratingCount - 1, true);
}

void TfrmContent::xuanMouseMove()
{
    palTitle03->setCaption(QStringLiteral("单击鼠标左、右键细调光栅转角"));
    platform::applyCursor(xuan, 4);
}

void TfrmContent::imgMuMouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    if (!(state.muWindowX < x && x < state.muWindowX + apparatus::muWindowWidth))
        return;
    if (!(state.muWindowTop < y && y < state.muWindowTop + 45))
        return;
    state.muDragging = 1;
    state.muMouseX = std::int16_t(x);
}

void TfrmContent::imgMuMouseMove(int x, int)
{
    palTitle03->setCaption(QStringLiteral("按住鼠标左键拖动胶片，粗调光栅转角"));
    platform::applyCursor(imgMu, 4);
    if (!state.muDragging)
        return;
    int window = state.muWindowX + x - state.muMouseX;
    window = std::clamp(window, 0, apparatus::muWindowMax);
    state.muWindowX = std::int16_t(window);
    // Taken even when the window was clamped, so that a move back acts at once.
    state.muMouseX = std::int16_t(x);
    setGratingAngle(countFromMuWindow(state.muWindowX), false);
}

void TfrmContent::imgMuMouseUp()
{
    state.muDragging = 0;
}

} // namespace app
