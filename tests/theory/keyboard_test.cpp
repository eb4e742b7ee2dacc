// The demonstration windows by the keyboard and as a screen reader gets them: each window is
// named, its picture lists the lenses, the grating and the screen as named parts, the keys do
// what the mouse does (take a lens away through the scenes of the popup menu, turn the grating
// as the two buttons do), and a changed part tells its new name.
#include "kit/Accessible.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"
#include "support/NamedRows.h"
#include "theory/Mirrow.h"
#include "theory/Theory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using theory::TfrmMirrowSystem;
using theory::TfrmTheory;

namespace {

void stopAnimation(TfrmMirrowSystem &w) { w.tmrMirrow->setEnabled(false); }
void stopAnimation(TfrmTheory &w) { w.tmrShow->setEnabled(false); }

// A demonstration window shown and active, with what was announced since.
template <class Window>
struct Keyboard {
    Keyboard()
    {
        // Without the animation the picture holds only what the scene or the turn drew.
        stopAnimation(w);
        w.show();
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
        previous = kit::accessible::setObserver([this](QObject *o, QAccessible::Event e, int child) {
            if (o == w.imgShow && e == QAccessible::NameChanged && child >= 0)
                renamed.append(child);
        });
    }
    ~Keyboard() { kit::accessible::setObserver(previous); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(w.imgShow, k, mods); }
    QAccessibleInterface *picture() const { return QAccessible::queryAccessibleInterface(w.imgShow); }
    QStringList partNames() const
    {
        QStringList names;
        QAccessibleInterface *p = picture();
        for (int i = 0; p && i < p->childCount(); ++i)
            names << p->child(i)->text(QAccessible::Name);
        return names;
    }
    // The part a screen reader is told has the focus, -1 for none.
    int focusedPart() const
    {
        QAccessibleInterface *p = picture();
        QAccessibleInterface *f = p ? p->focusChild() : nullptr;
        return f ? p->indexOfChild(f) : -1;
    }
    QWidget *mark() const { return w.imgShow->template findChild<QWidget *>(QStringLiteral("focusMark")); }
    Window w;
    bool active = false;
    QList<int> renamed;
    kit::accessible::Observer previous;
};

const QString L1 = QStringLiteral("透镜一（L1）"), L2 = QStringLiteral("透镜二（L2）"), L3 = QStringLiteral("透镜三（L3）");
const QString gone = QStringLiteral("：已取去");

TEST(MirrowKeys, TheWindowAndItsPartsAreNamed)
{
    Keyboard<TfrmMirrowSystem> k;
    ASSERT_TRUE(k.active);
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&k.w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("三透镜系统"));
    EXPECT_TRUE(k.w.imgShow->hasFocus()) << "the picture is the window's only stop";
    QAccessibleInterface *picture = k.picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::List);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("三透镜系统演示图：三透镜系统原理"));
    EXPECT_EQ(k.partNames(), (QStringList{L1, L2, L3, QStringLiteral("准直面镜")}));
    // Each part where the picture shows it.
    const QRect lens2 = picture->child(1)->rect();
    EXPECT_EQ(lens2, QRect(k.w.imgShow->mapToGlobal(QPoint(150, 66)), QSize(7, 66)));
    EXPECT_EQ(k.focusedPart(), -1);
    EXPECT_FALSE(k.mark()->isVisible());
}

struct LensKeys : testing_support::NamedRow {
    std::vector<Qt::Key> keys; // pressed on the picture in turn
    int scene;                 // the menu's scene afterwards
    int focused;               // the chosen part
};

class MirrowLensKeys : public ::testing::TestWithParam<LensKeys> {};

TEST_P(MirrowLensKeys, ChooseALensAndTakeItAwayAsTheMenuDoes)
{
    const LensKeys &c = GetParam();
    Keyboard<TfrmMirrowSystem> k;
    ASSERT_TRUE(k.active);
    for (Qt::Key key : c.keys)
        k.key(key);
    EXPECT_EQ(k.w.lensMode, c.scene);
    EXPECT_EQ(k.focusedPart(), c.focused);
    // The same scene as the menu gives, pixel for pixel once the rays have run as long.
    TfrmMirrowSystem mouse;
    stopAnimation(mouse);
    QAction *items[] = {mouse.mi01, mouse.mi02, mouse.mi03, mouse.mi04};
    items[c.scene - 1]->trigger();
    for (QAction *a : items)
        EXPECT_EQ(a->isChecked(), k.w.findChild<QAction *>(a->objectName())->isChecked()) << a->objectName().toStdString();
    EXPECT_EQ(k.w.imgShow->image(), mouse.imgShow->image());
    EXPECT_EQ(k.w.tmrFlash->enabled(), c.scene != 1);
    const QPoint corners[] = {{k.w.lens1X, k.w.lens1Y}, {k.w.lens2X, k.w.lens2Y}, {k.w.lens3X, k.w.lens3Y}};
    // The part's name tells it is gone.
    const int removed = c.scene - 2;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(k.partNames()[i].endsWith(gone), i == removed) << i;
    EXPECT_TRUE(k.mark()->isVisible());
    EXPECT_TRUE(k.mark()->geometry().contains(QRect(QPoint(corners[c.focused]), QSize(7, 66))));
}

using K = std::vector<Qt::Key>;
INSTANTIATE_TEST_SUITE_P(
    Keys, MirrowLensKeys,
    ::testing::Values(LensKeys{{"TabChoosesLensOneReturnTakesItAway"}, K{Qt::Key_Tab, Qt::Key_Return}, 2, 0},
                      LensKeys{{"ReturnAloneOnlyChoosesTheFirstLens"}, K{Qt::Key_Return}, 1, 0},
                      LensKeys{{"RightArrowsToLensThreeSpace"}, K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 4, 2},
                      LensKeys{{"LeftFromLensOneWrapsToLensThreeNotTheMirror"}, K{Qt::Key_Tab, Qt::Key_Left, Qt::Key_Return}, 4, 2},
                      LensKeys{{"TabPastTheLastLensComesBackToTheFirst"}, K{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter}, 2, 0},
                      LensKeys{{"BacktabToLensTwo"}, K{Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Return}, 3, 1},
                      LensKeys{{"ReturnAgainPutsTheLensBack"}, K{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Return}, 1, 1},
                      LensKeys{{"AnotherLensReplacesTheRemovedOne"}, K{Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Return}, 3, 1}),
    testing_support::RowName());

TEST(MirrowKeys, TheChangedLensIsAnnouncedAndTheMenuSceneIsInThePicturesName)
{
    Keyboard<TfrmMirrowSystem> k;
    ASSERT_TRUE(k.active);
    k.key(Qt::Key_Tab);
    k.key(Qt::Key_Tab);
    k.key(Qt::Key_Return);
    EXPECT_EQ(k.renamed, (QList<int>{1}));
    EXPECT_EQ(k.picture()->text(QAccessible::Name), QStringLiteral("三透镜系统演示图：透镜L2的作用原理"));
    // The mouse's menu choice is told in the same way.
    k.renamed.clear();
    k.w.mi04->trigger();
    EXPECT_EQ(k.renamed, (QList<int>{1, 2}));
    EXPECT_EQ(k.partNames()[2], L3 + gone);
}

TEST(MirrowKeys, AScreenReadersPressOnALensTakesItAway)
{
    Keyboard<TfrmMirrowSystem> k;
    ASSERT_TRUE(k.active);
    QAccessibleActionInterface *press = k.picture()->child(2)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(k.w.lensMode, 4);
    EXPECT_TRUE(k.w.mi04->isChecked());
    // The mirror is no lens: pressing it changes nothing.
    k.picture()->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(k.w.lensMode, 4);
}

TEST(MirrowKeys, TheMenuKeyOpensTheSceneMenu)
{
    for (const auto &[key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}},
                                    std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        Keyboard<TfrmMirrowSystem> k;
        ASSERT_TRUE(k.active);
        k.key(key, mods);
        EXPECT_TRUE(k.w.popMirrow->isVisible()) << key;
        k.w.popMirrow->close();
    }
}

// ---- The grating window ----

struct TurnCase : testing_support::NamedRow {
    int from;
    Qt::Key key;
    Qt::MouseButton button; // the click that does the same
    int to;
};

class GratingKeys : public ::testing::TestWithParam<TurnCase> {};

TEST_P(GratingKeys, TurnTheGratingAsTheButtonsDo)
{
    const TurnCase &c = GetParam();
    Keyboard<TfrmTheory> k;
    ASSERT_TRUE(k.active);
    TfrmTheory mouse;
    stopAnimation(mouse);
    for (int i = 0; i < c.from; ++i) {
        k.key(Qt::Key_Right);
        QTest::mousePress(mouse.Label1, Qt::RightButton, {}, QPoint(50, 30));
    }
    ASSERT_EQ(k.w.gratingStep, c.from);
    k.renamed.clear();
    k.key(c.key);
    QTest::mousePress(mouse.Label1, c.button, {}, QPoint(50, 30));
    EXPECT_EQ(k.w.gratingStep, c.to);
    EXPECT_EQ(mouse.gratingStep, c.to);
    EXPECT_EQ(k.w.imgShow->image(), mouse.imgShow->image());
    EXPECT_EQ(k.focusedPart(), 0) << "the grating is chosen";
    const QString position = QString::number(c.to + 1);
    EXPECT_EQ(k.partNames()[0], QStringLiteral("反射光栅：第") + position + QStringLiteral("个位置"));
    EXPECT_EQ(k.partNames()[1], QStringLiteral("光屏：谱线在第") + position + QStringLiteral("个位置"));
    EXPECT_EQ(k.renamed.isEmpty(), c.from == c.to) << "only a turn renames the grating and the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, GratingKeys,
    ::testing::Values(TurnCase{{"RightFromZero"}, 0, Qt::Key_Right, Qt::RightButton, 1},
                      TurnCase{{"LeftFromTwo"}, 2, Qt::Key_Left, Qt::LeftButton, 1},
                      TurnCase{{"RightStopsAtFour"}, 4, Qt::Key_Right, Qt::RightButton, 4},
                      TurnCase{{"LeftStopsAtZero"}, 0, Qt::Key_Left, Qt::LeftButton, 0}),
    testing_support::RowName());

TEST(GratingKeysParts, TheWindowIsNamedAndTabGoesThroughTheLightPath)
{
    Keyboard<TfrmTheory> k;
    ASSERT_TRUE(k.active);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&k.w)->text(QAccessible::Name), QStringLiteral("实验原理"));
    EXPECT_EQ(k.picture()->text(QAccessible::Name), QStringLiteral("光栅转动原理演示图：光栅在第1个位置"));
    const QStringList names = k.partNames();
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names.mid(2), (QStringList{QStringLiteral("准直面镜"), QStringLiteral("反射镜"), QStringLiteral("三透镜")}));
    for (int i = 0; i < 6; ++i) {
        k.key(Qt::Key_Tab);
        EXPECT_EQ(k.focusedPart(), i % 5);
        EXPECT_EQ(k.w.gratingStep, 0) << "choosing turns nothing";
    }
    // Return on the grating turns it on, as the right button does; elsewhere it does nothing.
    k.key(Qt::Key_Backtab);
    ASSERT_EQ(k.focusedPart(), 4);
    k.key(Qt::Key_Return);
    EXPECT_EQ(k.w.gratingStep, 0);
    k.key(Qt::Key_Tab);
    ASSERT_EQ(k.focusedPart(), 0);
    k.key(Qt::Key_Space);
    EXPECT_EQ(k.w.gratingStep, 1);
    // The mark sits over the grating and leaves the picture's pixels alone; it goes with the focus.
    EXPECT_TRUE(k.mark()->isVisible());
    EXPECT_TRUE(k.mark()->geometry().contains(QRect(226, 111, 104, 47)));
    k.w.imgShow->clearFocus();
    EXPECT_FALSE(k.mark()->isVisible());
}

} // namespace
