#include "theory/Theory.h"

#include "kit/Layout.h"
#include "platform/Cursors.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "theory/rules/Paths.h"
#include "theory/rules/Ray.h"

#include <algorithm>

namespace theory {

using platform::Bevel;
using platform::ImageControl;
using namespace kit::layout;

constexpr int gratingCellWidth = 105, screenCellWidth = 90;

TfrmTheory::TfrmTheory(QWidget *parent)
    : kit::TBorderlessWindow("frmTheory", 458, 348, parent)
{
    palShow = panel(this, "palShow", 0, 10, 458, 308, Bevel::Raised, Bevel::Lowered, 2);
    imgShow = image(palShow, "imgShow", 4, 4, 450, 300);
    Label1 = image(palShow, "Label1", 224, 104, 105, 65);
    connect(Label1, &ImageControl::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { Label1MouseDown(b); });
    connect(Label1, &ImageControl::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int, int) { Label1MouseMove(); });

    imgSou = hiddenPicture(this, "imgSou", 450, 300);
    setPicture(imgSou, "frmTheory_imgSou");
    imgGS = hiddenPicture(this, "imgGS", 525, 48);
    setPicture(imgGS, "frmTheory_imgGS");
    imgGP = hiddenPicture(this, "imgGP", 450, 60);
    setPicture(imgGP, "frmTheory_imgGP");

    palTitle = panel(this, "palTitle", 0, 318, 458, 30, Bevel::Raised, Bevel::Lowered, 1);
    palTitle->setCaption(QStringLiteral("在反射光栅上单击鼠标左键或右键来改变其转角"));

    tmrShow = new platform::Timer(this, 50);
    tmrShow->onTimer = [this] { tmrShowTimer(); };

    FormCreate();
    tmrShow->setEnabled(true);
}

void TfrmTheory::FormCreate()
{
    gratingStep = 0;
    beamPhase = 0;
    gratingDst = {226, 111, 330, 158};
    screenDst = {298, 17, 387, 76};
    setCells();
    imgShow->ensurePicture();
    drawPicture();
}

void TfrmTheory::setCells()
{
    gratingSrc = {gratingCellWidth * gratingStep, 0, gratingCellWidth * gratingStep + gratingCellWidth, 47};
    screenSrc = {screenCellWidth * gratingStep, 0, screenCellWidth * gratingStep + screenCellWidth, 59};
}

// The layout wipes the beams; the cells are stretched into places 1 px narrower than they are.
void TfrmTheory::drawPicture()
{
    platform::Canvas c = imgShow->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(0, 0, imgSou->image());
    c.copyRect(gratingDst, imgGS->image(), gratingSrc);
    c.copyRect(screenDst, imgGP->image(), screenSrc);
}

void TfrmTheory::Label1MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        gratingStep = std::int16_t(std::min(gratingStep + 1, gratingPositions - 1));
    else if (button == Qt::LeftButton)
        gratingStep = std::int16_t(std::max(gratingStep - 1, 0));
    setCells();
    drawPicture();
}

void TfrmTheory::Label1MouseMove()
{
    platform::applyCursor(Label1, platform::ScreenCursor::Knob);
}

void TfrmTheory::tmrShowTimer()
{
    platform::Canvas c = imgShow->canvas();
    for (const Beam &beam : beamsAt(gratingStep))
        DrawRay(c, beam.p1, beam.p2, beam.color1, beam.color2, beam.phaseSign * beamPhase);
    beamPhase = std::int16_t((beamPhase + 1) % 3);
}

void TfrmTheory::done(int r)
{
    tmrShow->setEnabled(false);
    kit::TBorderlessWindow::done(r);
}

} // namespace theory
