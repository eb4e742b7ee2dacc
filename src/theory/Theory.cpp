/*
 * Builds the animated grating window and keeps its picture up to date. The mouse, the arrow keys
 * and a press on the grating's part all turn the grating through Label1MouseDown(), which changes
 * gratingStep, selects the matching cells, repaints the layout and announces the new position. The
 * timer draws the beams over that layout and moves beamPhase on at each tick. The constructor
 * draws the layout before it enables the timer and creates the keyboard parts last, so m_parts is
 * null until then.
 */
#include "theory/Theory.h"

#include "kit/Layout.h"
#include "platform/Cursors.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "theory/PictureParts.h"
#include "theory/rules/Paths.h"
#include "theory/rules/Ray.h"

#include <QKeyEvent>

#include <algorithm>

namespace theory {

using platform::Bevel;
using platform::ImageControl;
using namespace kit::layout;

// One cell per grating position in each strip: 5 × 105 = 525 px for imgGS and 5 × 90 = 450 px for
// imgGP.
constexpr int gratingCellWidth = 105, screenCellWidth = 90;

TfrmTheory::TfrmTheory(QWidget *parent)
    : kit::TBorderlessWindow("frmTheory", 458, 348, parent)
{
    palShow = panel(this, "palShow", 0, 10, 458, 308, Bevel::Raised, Bevel::Lowered, 2);
    imgShow = image(palShow, "imgShow", 4, 4, 450, 300);
    // Placed in palShow's coordinates, where the picture itself starts at (4, 4): the grating's
    // left edge, 226 in the picture, is at 230 here.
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
    describeForKeyboard();
}

// The grating, the screen and the optics on the light's way are named parts of the picture; ← and
// → turn the grating as the left and the right button do on it.
void TfrmTheory::describeForKeyboard()
{
    setWindowTitle(QStringLiteral("实验原理"));
    auto list = [this] {
        const QString position = QString::number(gratingStep + 1);
        // The grating must stay first, because onKey and onActivate address it as index 0. QRect
        // includes its second corner, hence the − 1: edges 226 and 330 give columns 226 to 329,
        // 104 px wide.
        return QList<PictureParts::Part>{
            {QStringLiteral("反射光栅：第%1个位置").arg(position),
             QStringLiteral("共%1个位置；按←键向回转一格，按→键、回车键或空格键向前转一格").arg(gratingPositions),
             QRect(QPoint(gratingDst.left, gratingDst.top), QPoint(gratingDst.right - 1, gratingDst.bottom - 1)), true},
            {QStringLiteral("光屏：谱线在第%1个位置").arg(position),
             QStringLiteral("三束色光照到光屏上；光栅转动时谱线随之移动"),
             QRect(QPoint(screenDst.left, screenDst.top), QPoint(screenDst.right - 1, screenDst.bottom - 1)), true},
            {QStringLiteral("准直面镜"), QStringLiteral("把来自反射镜的光变成平行光照到光栅上，再把光栅分出的色光会聚到光屏上"),
             QRect(30, 110, 45, 80), true},
            {QStringLiteral("反射镜"), QStringLiteral("把狭缝来的光转向准直面镜"), QRect(196, 162, 30, 26), true},
            {QStringLiteral("三透镜"), QStringLiteral("光源的光经三透镜照到狭缝上"), QRect(285, 200, 115, 75), true},
        };
    };
    m_parts = new PictureParts(imgShow, QStringLiteral("光栅转动原理演示图"),
                               QStringLiteral("按←、→键转动反射光栅；按 Tab 键逐个选择光路上的部件"), list,
                               [this] { return QStringLiteral("光栅在第%1个位置").arg(gratingStep + 1); });
    m_parts->arrowsChoose = false;
    // Turning by key also chooses the grating, whichever part was chosen before. Other keys return
    // false and go on to the handling in PictureParts, where ↑ and ↓ choose nothing because
    // arrowsChoose is off.
    m_parts->onKey = [this](const QKeyEvent &e) {
        if (e.key() != Qt::Key_Left && e.key() != Qt::Key_Right)
            return false;
        Label1MouseDown(e.key() == Qt::Key_Right ? Qt::RightButton : Qt::LeftButton);
        m_parts->choose(0);
        return true;
    };
    m_parts->onActivate = [this](int index) {
        if (index == 0)
            Label1MouseDown(Qt::RightButton);
    };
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
    // At step 2 the grating's cell spans x 210 to 315 and the screen's 180 to 270.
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

// The step stops at both ends instead of wrapping: a right click at 4 stays at 4. setCells() has
// to come before drawPicture(), which copies from the rectangles it sets.
void TfrmTheory::Label1MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        gratingStep = std::int16_t(std::min(gratingStep + 1, gratingPositions - 1));
    else if (button == Qt::LeftButton)
        gratingStep = std::int16_t(std::max(gratingStep - 1, 0));
    setCells();
    drawPicture();
    if (m_parts)
        m_parts->changed();
}

void TfrmTheory::Label1MouseMove()
{
    platform::applyCursor(Label1, platform::ScreenCursor::Knob);
}

// DrawRay() places its dots independently of the phase, so each tick recolours the same pixels and
// needs no wipe. Only a turn of the grating moves beam ends, and drawPicture() clears the old ones
// then.
void TfrmTheory::tmrShowTimer()
{
    platform::Canvas c = imgShow->canvas();
    for (const Beam &beam : beamsAt(gratingStep))
        DrawRay(c, beam.p1, beam.p2, beam.color1, beam.color2, beam.phaseSign * beamPhase);
    // Three phases make a full cycle, as one dot in three has the first colour. A beam with
    // phaseSign −1 gets 0, −1, −2 and so runs the other way.
    beamPhase = std::int16_t((beamPhase + 1) % 3);
}

TfrmTheory::~TfrmTheory()
{
    // The parts are a child of imgShow; deleting them here takes them out of its children, so they
    // are not deleted twice.
    delete m_parts;
}

void TfrmTheory::done(int r)
{
    // Stopped before the base class closes the window, so no tick draws afterwards.
    tmrShow->setEnabled(false);
    kit::TBorderlessWindow::done(r);
}

} // namespace theory
