/*
 * Shows an animated picture of a three-lens system from which one lens at a time can be taken
 * away. The popup menu and the keyboard both end in chooseScene(), which sets lensMode, and the
 * drawing, the rays and the blinking all follow that one value. drawScene() paints the still
 * picture; one timer then draws moving rays over it, and the other blinks the place of a removed
 * lens. The hidden image controls only hold the pictures that are copied onto imgShow.
 */
#include "theory/Mirrow.h"

#include "kit/Layout.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "theory/PictureParts.h"
#include "theory/rules/Paths.h"
#include "theory/rules/Ray.h"

#include <QAction>
#include <QMenu>

namespace theory {

using platform::Bevel;
using namespace kit::layout;

TfrmMirrowSystem::TfrmMirrowSystem(QWidget *parent)
    : kit::TBorderlessWindow("frmMirrowSystem", 442, 248, parent)
{
    palShow = panel(this, "palShow", 0, 10, 442, 206, Bevel::Raised, Bevel::Lowered, 2);
    imgShow = image(palShow, "imgShow", 4, 4, 434, 198);

    // The control's name also completes the picture's key, as in "frmMirrowSystem_imgMirrow", so
    // renaming a control here changes which picture is looked up.
    const auto picture = [this](platform::ImageControl *&target, const char *name, int w, int h) {
        target = hiddenPicture(this, name, w, h);
        setPicture(target, (QByteArray("frmMirrowSystem_") + name).constData());
    };
    picture(imgMirrow, "imgMirrow", 7, 66);
    picture(imgNoM, "imgNoM", 7, 66);
    picture(imgMask, "imgMask", 7, 66);
    picture(imgFS, "imgFS", 29, 186);
    picture(imgt1, "imgt1", 52, 13);
    picture(imgt2, "imgt2", 54, 13);
    picture(imgt3, "imgt3", 54, 13);
    picture(imgt4, "imgt4", 72, 13);

    palStatus = panel(this, "palStatus", 0, 216, 442, 32, Bevel::Raised, Bevel::Lowered, 2);
    palStatus->setCaption(QStringLiteral("红色透镜为被取去透镜的位置(用鼠标右键来选择取去的透镜)"));

    popMirrow = new QMenu(this);
    popMirrow->setObjectName(QStringLiteral("popMirrow"));
    const auto item = [this](const char *name, const QString &caption, void (TfrmMirrowSystem::*handler)()) {
        QAction *a = popMirrow->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mi01 = item("mi01", QStringLiteral("三透镜系统原理"), &TfrmMirrowSystem::mi01Click);
    mi02 = item("mi02", QStringLiteral("透镜L1的作用原理"), &TfrmMirrowSystem::mi02Click);
    mi03 = item("mi03", QStringLiteral("透镜L2的作用原理"), &TfrmMirrowSystem::mi03Click);
    mi04 = item("mi04", QStringLiteral("透镜L3的作用原理"), &TfrmMirrowSystem::mi04Click);
    mi01->setChecked(true);
    imgShow->setPopupMenu(popMirrow);

    tmrMirrow = new platform::Timer(this, 100);
    tmrMirrow->onTimer = [this] { tmrMirrowTimer(); };
    tmrFlash = new platform::Timer(this, 300);
    tmrFlash->onTimer = [this] { tmrFlashTimer(); };

    // FormCreate() draws at once, so the pictures must be loaded before it. The ray timer starts
    // afterwards, when there is a scene to draw on.
    FormCreate();
    tmrMirrow->setEnabled(true);
    describeForKeyboard();
}

// The lenses are named parts of the picture; the keyboard chooses one and takes it away (or puts
// it back), which the popup menu does for the mouse.
void TfrmMirrowSystem::describeForKeyboard()
{
    setWindowTitle(QStringLiteral("三透镜系统"));
    static const char *const lensNames[lensCount] = {"透镜一（L1）", "透镜二（L2）", "透镜三（L3）"};
    auto list = [this] {
        QList<PictureParts::Part> all;
        // Read from lensMode whenever the list is built, so the names and hints match the scene of
        // that moment.
        const int removed = removedLens(lensMode);
        const int h = imgMirrow->picture().height(), w = imgMirrow->picture().width();
        for (int i = 0; i < lensCount; ++i) {
            const bool gone = i == removed;
            all.append({QString::fromUtf8(lensNames[i]) + (gone ? QStringLiteral("：已取去") : QString()),
                        gone ? QStringLiteral("红色标出被取去透镜的位置；按回车键或空格键放回")
                             : QStringLiteral("按回车键或空格键取去这块透镜"),
                        QRect(lensCorner(i), QSize(w, h)), true});
        }
        // The mirror's place repeats the position used in drawScene(); the two must be changed
        // together.
        all.append({QStringLiteral("准直面镜"), QStringLiteral("光线经三块透镜照到准直面镜上"),
                    QRect(QPoint(365, (imgShow->height() - imgFS->picture().height()) / 2), imgFS->image().size()),
                    false});
        return all;
    };
    m_parts = new PictureParts(imgShow, QStringLiteral("三透镜系统演示图"),
                               QStringLiteral("按 Tab 键或方向键选择透镜，按回车键或空格键取去所选透镜，再按一次放回；"
                                              "按菜单键打开演示菜单"),
                               list, [this] {
                                   for (QAction *a : {mi01, mi02, mi03, mi04})
                                       if (a->isChecked())
                                           return a->text();
                                   return QString();
                               });
    m_parts->onActivate = [this](int index) {
        // Index 3 is the mirror, which is listed but cannot be taken away.
        if (index < 0 || index >= lensCount)
            return;
        // Choosing the lens that is already out returns to scene 1. Otherwise index 0, 1 or 2
        // leads to scene 2, 3 or 4, which also replaces any other removed lens.
        if (removedLens(lensMode) == index)
            mi01Click();
        else
            (this->*(index == 0 ? &TfrmMirrowSystem::mi02Click
                     : index == 1 ? &TfrmMirrowSystem::mi03Click : &TfrmMirrowSystem::mi04Click))();
    };
}

void TfrmMirrowSystem::FormCreate()
{
    // With lens pictures 66 high, a top of 66 puts their centres at 99, the middle of the 198 high
    // picture, where drawScene() draws the axis.
    lens1X = 70, lens1Y = 66;
    lens2X = 150, lens2Y = 66;
    lens3X = 210, lens3Y = 66;
    lensMode = 1;
    rayPhase = 0;
    flashSign = 1;
    imgShow->ensurePicture();
    drawScene();
}

QPoint TfrmMirrowSystem::lensCorner(int index) const
{
    // Any index but 0 and 1 gives the third lens, so a negative "none removed" must be caught by
    // the caller, as tmrFlashTimer() does.
    switch (index) {
    case 0: return {lens1X, lens1Y};
    case 1: return {lens2X, lens2Y};
    default: return {lens3X, lens3Y};
    }
}

void TfrmMirrowSystem::drawScene()
{
    platform::Canvas c = imgShow->canvas();
    const int W = c.width(), H = c.height();
    c.setCopyMode(platform::CopyMode::Copy);
    c.setPenColor(platform::clBlack);
    c.setBrushColor(platform::clBlack);
    // The black rectangle wipes the old scene together with the rays drawn over it; the next ray
    // tick draws those of the new scene.
    c.rectangle(0, 0, W, H);
    c.draw(365, (H - imgFS->picture().height()) / 2, imgFS->image());
    c.draw(335, 1, imgt4->image());
    const int removed = removedLens(lensMode);
    const platform::ImageControl *labels[lensCount] = {imgt1, imgt2, imgt3};
    for (int i = 0; i < lensCount; ++i) {
        const QPoint lens = lensCorner(i);
        c.draw(lens.x(), lens.y(), (i == removed ? imgNoM : imgMirrow)->image());
        // Scene 3 has its labels below the lenses, the others above: for a lens at 66 and 66 high,
        // that is y = 142 instead of 46.
        const int labelY = lensMode == 3 ? lens.y() + imgMirrow->picture().height() + 10 : lens.y() - 20;
        c.draw(lens.x() - 23, labelY, labels[i]->image());
    }
    // The axis comes last so that it runs across the lenses and is not covered by them.
    c.setPenColor(platform::clWhite);
    c.line(30, H / 2, W - 30, H / 2);
}

void TfrmMirrowSystem::chooseScene(QAction *item, int scene)
{
    // Qt toggles a checkable action when it is triggered, so choosing the current scene again
    // would leave it unchecked. Clearing all four and then setting one keeps exactly one checked.
    for (QAction *a : {mi01, mi02, mi03, mi04})
        a->setChecked(false);
    item->setChecked(true);
    // Scene 1 has every lens in place, so its blink timer is stopped.
    tmrFlash->setEnabled(scene != 1);
    lensMode = std::int16_t(scene);
    drawScene();
    if (m_parts)
        m_parts->changed();
}

void TfrmMirrowSystem::mi01Click() { chooseScene(mi01, 1); }
void TfrmMirrowSystem::mi02Click() { chooseScene(mi02, 2); }
void TfrmMirrowSystem::mi03Click() { chooseScene(mi03, 3); }
void TfrmMirrowSystem::mi04Click() { chooseScene(mi04, 4); }

void TfrmMirrowSystem::tmrMirrowTimer()
{
    platform::Canvas c = imgShow->canvas();
    for (const RaySegment &ray : sceneRays(lensMode))
        DrawRay(c, ray.from, ray.to, rayColor1, rayColor2, rayPhase);
    // Advances only after all segments are drawn, so one tick uses the same phase throughout; the
    // phases run 0, 1, 2, 0.
    rayPhase = std::int16_t((rayPhase + 1) % 3);
}

void TfrmMirrowSystem::tmrFlashTimer()
{
    const int removed = removedLens(lensMode);
    if (removed < 0)
        return; // all lenses in place: nothing blinks
    // The sign flips before drawing: from 1 it becomes -1 and shows imgMask, and the next tick
    // shows imgNoM again. At 300 ms a tick, a full blink takes 600 ms.
    flashSign = std::int16_t(-flashSign);
    const QPoint lens = lensCorner(removed);
    platform::Canvas c = imgShow->canvas();
    c.draw(lens.x(), lens.y(), (flashSign == 1 ? imgNoM : imgMask)->image());
}

TfrmMirrowSystem::~TfrmMirrowSystem()
{
    // Deleted here, ahead of the base class destroying the child widgets, because its callbacks
    // use imgShow, the pictures and the menu actions.
    delete m_parts;
}

void TfrmMirrowSystem::done(int r)
{
    // Both timers stop before the window closes, so no tick draws on a closed window.
    tmrMirrow->setEnabled(false);
    tmrFlash->setEnabled(false);
    kit::TBorderlessWindow::done(r);
}

} // namespace theory
