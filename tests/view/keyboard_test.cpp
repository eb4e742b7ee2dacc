// The keyboard routes of the main window: Tab through the hot spots with the mouse's highlight,
// Return opening the focused one as a click does, the popup menu by the Menu key and Shift+F10,
// Escape hiding the focused floating panel, and the panels' knobs and buttons by their keys.
#include "app/Keyboard.h"
#include "app/view/HotSpots.h"
#include "apparatus/rules/Diaphragms.h"
#include "apparatus/rules/Grating.h"
#include "kit/AnNiu.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "platform/Cursors.h"
#include "platform/Messages.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace app;
using testing_support::ContentFixture;
using testing_support::named;

namespace {

// A main window shown and active, as the student has it.
struct Shown {
    // A constructor cannot use the ASSERT macros, which return from the function, so the result of
    // the wait is kept in `active` and each test asserts it before pressing keys.
    Shown()
    {
        w.show();
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
    }
    // Places and shows a panel directly, without going through its hot spot. The electrodes can
    // thus be opened here whatever cell the step diaphragm is at.
    QWidget *panelAt(QWidget &panel, QPoint place)
    {
        panel.move(place);
        panel.show();
        return &panel;
    }
    // The target is looked up afresh for each key, so a Tab that moves the focus also decides
    // where the next key goes. With no focus widget the window itself gets the key.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {})
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &w, k, mods);
    }
    // The order of these members matters: `w` is bound to the fixture's window and `routes` to a
    // child of `w`, so `f` has to be built first and destroyed last.
    ContentFixture f;
    TfrmContent &w = *f.window;
    KeyboardRoutes &routes = *w.findChild<KeyboardRoutes *>();
    bool active = false;
};

// Takes the point from the same hot spot rectangles the mouse is tested against. If no point
// reaches hot spot i, the result is (-1, -1), which lies outside the picture.
QPoint spotPoint(const TfrmContent &w, int i)
{
    return view::pointOn(w.picture().hotRect, i).value_or(QPoint(-1, -1));
}

// The panels' controls, found by name as a screen reader finds them.
QWidget *xuGL(TfrmContent &w) { return named<kit::TLXuanNiu>(w.stepDiaphragm(), "xuGL"); }
QWidget *HDM(TfrmContent &w) { return named<kit::TLXuanNiu>(w.hartmann(), "HDM"); }
QWidget *xuan(TfrmContent &w) { return named<kit::TLXuanNiu>(w.grating(), "xuan"); }
QWidget *sbSwitch(TfrmContent &w) { return named<QToolButton>(w.electrodes(), "sbSwitch"); }
QWidget *anOn(TfrmContent &w) { return named<kit::TAnNiu>(w.camera(), "anOn"); }
QWidget *sgPlan(TfrmContent &w) { return named<plan::PlanGrid>(w.notebook().planPage(), "sgPlan"); }
QMenu *filterMenu(TfrmContent &w) { return named<QMenu>(w.hartmann(), "ppLv"); }
// The knob of the step diaphragm at `cell`, the state with it.
void setStepDiaphragm(TfrmContent &w, int cell)
{
    w.stepDiaphragm().setCell(cell);
    w.experiment().setStepDiaphragm(cell);
}

TEST(HotSpotKeys, TheWindowsOwnFocusDrawsNothing)
{
    // The reference picture comes from a second window that is never shown, so the comparison at
    // the end covers whatever showing, activating and focusing might draw.
    ContentFixture f;
    const QImage before = f.window->imgShow->image();
    Shown s;
    ASSERT_TRUE(s.active);
    EXPECT_TRUE(s.w.imgShow->hasFocus()) << "the picture is the first stop";
    EXPECT_EQ(s.routes.focusedHotSpot(), 0);
    EXPECT_EQ(s.w.picture().hotSpot, 0);
    EXPECT_EQ(s.w.imgShow->image(), before);
}

TEST(HotSpotKeys, TabWalksTheHotSpotsDrawingWhatTheMouseDraws)
{
    Shown s;
    ASSERT_TRUE(s.active);
    // The loop below counts on this list: the i-th Tab must land on hot spot i.
    ASSERT_EQ(s.routes.reachableHotSpots(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // The same apparatus in a second window, where only the mouse moves.
    ContentFixture mouse;
    // Starts from a known cursor. The mouse sets cursor 3 over a hot spot, so a Tab that went
    // through the mouse's cursor change would no longer read 0 below.
    platform::applyCursor(s.w.imgShow, platform::ScreenCursor::Arrow);
    for (int i = 1; i <= view::hotSpotCount; ++i) {
        SCOPED_TRACE(i);
        s.key(Qt::Key_Tab);
        EXPECT_EQ(s.routes.focusedHotSpot(), i);
        EXPECT_EQ(s.w.picture().hotSpot, i);
        EXPECT_TRUE(s.w.imgShow->hasFocus());
        // The mouse window visits the hot spots in the same order. Both windows therefore have the
        // same previous highlight to restore, and the whole pictures can be compared at each step.
        const QPoint at = spotPoint(s.w, i);
        mouse.window->imgShowMouseMove(at.x(), at.y());
        EXPECT_EQ(s.w.imgShow->image(), mouse.window->imgShow->image())
            << "highlight, tube and caption as the mouse leaves them";
        EXPECT_EQ(platform::cursorNumber(s.w.imgShow), 0) << "the pointer keeps its shape";
    }
    // The picture is the only stop while no panel is open: round again, both ways.
    s.key(Qt::Key_Tab);
    // From 7 the next Tab wraps to 1, and one step back wraps to 7 again; the second step back, to
    // 6, shows that going backwards also works without wrapping.
    EXPECT_EQ(s.routes.focusedHotSpot(), 1);
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(s.routes.focusedHotSpot(), 7);
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(s.routes.focusedHotSpot(), 6);
}

TEST(HotSpotKeys, TabLeavesThePictureForAnOpenPanelAndComesBackAtEitherEnd)
{
    Shown s;
    ASSERT_TRUE(s.active);
    s.panelAt(s.w.stepDiaphragm(), {150, 50});
    for (int i = 1; i <= view::hotSpotCount; ++i)
        s.key(Qt::Key_Tab);
    ASSERT_EQ(s.routes.focusedHotSpot(), 7);
    s.key(Qt::Key_Tab);
    EXPECT_TRUE(xuGL(s.w)->hasFocus());
    // Two values are kept apart here: the keyboard's hot spot falls to 0 when the focus leaves the
    // picture, while the drawn one stays at 7.
    EXPECT_EQ(s.routes.focusedHotSpot(), 0);
    EXPECT_EQ(s.w.picture().hotSpot, 7) << "the highlight stays, as when the mouse leaves";
    s.key(Qt::Key_Tab);
    EXPECT_TRUE(s.w.imgShow->hasFocus());
    EXPECT_EQ(s.routes.focusedHotSpot(), 1);
    // From hot spot 1 a step back leaves the picture for the panel's knob. The next one enters the
    // picture from its far end, at 7 and not at 1.
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(xuGL(s.w)->hasFocus());
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(s.routes.focusedHotSpot(), 7) << "backwards in, at the last hot spot";
}

// ---- Return ----

struct OpenCase : testing_support::NamedRow {
    // Also the number of Tabs the test presses, since the first Tab reaches hot spot 1.
    int spot;
    // The step diaphragm's cell before the key; the electrode stand opens only at 8.
    int glCell;
    // A function rather than a pointer, because the table is built before the window of the test
    // exists. Null means that no panel may open.
    QWidget *(*panel)(TfrmContent &);
    // Read only when `panel` is set, so rows that open nothing leave it empty.
    QPoint place;
    bool refused;
};

class HotSpotReturn : public ::testing::TestWithParam<OpenCase> {};

TEST_P(HotSpotReturn, OpensTheFocusedHotSpotAsAClickDoes)
{
    const OpenCase &c = GetParam();
    Shown s;
    ASSERT_TRUE(s.active);
    setStepDiaphragm(s.w, c.glCell);
    // Has to stand before Return is pressed, so that a refusal is among its entries.
    platform::MessageRecorder messages;
    for (int i = 1; i <= c.spot; ++i)
        s.key(Qt::Key_Tab);
    // The mouse has wandered off meanwhile; the key opens what the keyboard chose.
    s.w.imgShowMouseMove(5, 5);
    s.key(Qt::Key_Return);
    const QList<QWidget *> panels = s.w.floatingPanels();
    // Goes through all floating panels and not just the expected one, so a second panel opening by
    // mistake fails too. With a null `panel` each of them must stay hidden.
    for (QWidget *p : panels) {
        const bool expected = c.panel && p == c.panel(s.w);
        EXPECT_EQ(p->isVisible(), expected) << p->objectName().toStdString();
        if (expected) {
            EXPECT_EQ(p->pos(), c.place);
        }
    }
    if (c.refused) {
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先选择正确的透射光阑。")});
        EXPECT_EQ(s.w.services().player().lastCue, 3);
    } else {
        EXPECT_TRUE(messages.entries().isEmpty());
    }
}

// These give the panels one common signature, so that the tables can hold them as plain function
// pointers.
QWidget *electrodes(TfrmContent &w) { return &w.electrodes(); }
QWidget *stepDiaphragm(TfrmContent &w) { return &w.stepDiaphragm(); }
QWidget *hartmann(TfrmContent &w) { return &w.hartmann(); }
QWidget *grating(TfrmContent &w) { return &w.grating(); }
QWidget *camera(TfrmContent &w) { return &w.camera(); }

// The slag tray and the lens run at cell 8, where even the electrode stand opens, so the diaphragm
// cannot be why nothing appears. The last four run at cell 1 to show that they do not depend on
// it.
INSTANTIATE_TEST_SUITE_P(
    Spots, HotSpotReturn,
    ::testing::Values(OpenCase{"ElectrodeStandAtEight", 1, 8, electrodes, {100, 50}, false},
                      OpenCase{"ElectrodeStandRefusedElsewhere", 1, 3, nullptr, {}, true},
                      OpenCase{"SlagTrayOpensNothing", 2, 8, nullptr, {}, false},
                      OpenCase{"LensOpensNothing", 3, 8, nullptr, {}, false},
                      OpenCase{"StepDiaphragm", 4, 1, stepDiaphragm, {150, 50}, false},
                      OpenCase{"Hartmann", 5, 1, hartmann, {180, 50}, false},
                      OpenCase{"Grating", 6, 1, grating, {150, 50}, false},
                      OpenCase{"Camera", 7, 1, camera, {100, 50}, false}),
    testing_support::RowName());

TEST(HotSpotKeys, ReturnWithoutAFocusedHotSpotOpensNothing)
{
    Shown s;
    ASSERT_TRUE(s.active);
    const QPoint camera = spotPoint(s.w, view::plateCamera);
    // Makes the camera the drawn hot spot while the keyboard's stays 0; Return must go by the
    // second.
    s.w.imgShowMouseMove(camera.x(), camera.y());
    s.key(Qt::Key_Return);
    EXPECT_FALSE(s.w.camera().isVisible()) << "the mouse's highlight is not the keyboard's";
}

// ---- the popup menus ----

struct MenuCase : testing_support::NamedRow {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int focusedSpot;  // 0: no hot spot
    bool inHartmann;  // the focus on the Hartmann knob
    bool filters;     // the filter menu opens rather than the picture's
};

// The instantiated cases are registered under "Keys/PopupKeys", so the plain test of the same
// suite name further down does not clash with them.
class PopupKeys : public ::testing::TestWithParam<MenuCase> {};

TEST_P(PopupKeys, OpenTheMenuAtTheApparatus)
{
    const MenuCase &c = GetParam();
    Shown s;
    ASSERT_TRUE(s.active);
    for (int i = 1; i <= c.focusedSpot; ++i)
        s.key(Qt::Key_Tab);
    if (c.inHartmann) {
        s.panelAt(s.w.hartmann(), {180, 50});
        // The key goes to the focus widget, so this is what makes the Hartmann panel, and not the
        // picture, receive it.
        HDM(s.w)->setFocus(Qt::TabFocusReason);
    }
    s.key(c.key, c.mods);
    QMenu *menu = c.filters ? filterMenu(s.w) : s.w.pmCon;
    QMenu *other = c.filters ? s.w.pmCon : filterMenu(s.w);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(other, nullptr);
    // The menu may open only after the key event has returned, hence a wait of up to two seconds
    // instead of an immediate check.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    EXPECT_FALSE(other->isVisible());
    QPoint expected;
    if (c.filters) {
        // A popup's position is in screen coordinates, so each expected point is mapped from its
        // widget to the screen.
        expected = named<platform::ImageControl>(s.w.hartmann(), "imgHDM")->mapToGlobal(QPoint(8, 8));
    } else if (c.focusedSpot) {
        expected = s.w.imgShow->mapToGlobal(spotPoint(s.w, c.focusedSpot));
    } else {
        // Without a focused hot spot the menu opens at the middle of the apparatus, not of the
        // whole view: a 400 × 300 apparatus at (100, 20) would give (300, 170).
        const view::PictureState &st = s.w.picture();
        expected = s.w.imgShow->mapToGlobal(QPoint(st.pictureOrigin.x + st.apparatusBitmap.width() / 2,
                                                   st.pictureOrigin.y + st.apparatusBitmap.height() / 2));
    }
    EXPECT_EQ(menu->pos(), expected);
    // An open popup takes the input, so it is closed before the window goes.
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PopupKeys,
    ::testing::Values(MenuCase{"MenuKeyOnThePicture", Qt::Key_Menu, {}, 0, false, false},
                      MenuCase{"ShiftF10OnThePicture", Qt::Key_F10, Qt::ShiftModifier, 0, false, false},
                      MenuCase{"MenuKeyAtTheFocusedHotSpot", Qt::Key_Menu, {}, 5, false, false},
                      MenuCase{"ShiftF10AtTheFocusedHotSpot", Qt::Key_F10, Qt::ShiftModifier, 3, false, false},
                      MenuCase{"MenuKeyInTheHartmannPanelChoosesFilters", Qt::Key_Menu, {}, 0, true, true},
                      MenuCase{"ShiftF10InTheHartmannPanel", Qt::Key_F10, Qt::ShiftModifier, 0, true, true}),
    testing_support::RowName());

TEST(PopupKeys, F10AloneOpensNothing)
{
    Shown s;
    ASSERT_TRUE(s.active);
    s.key(Qt::Key_F10);
    // Runs the event loop for a moment; without it the check could pass before a late menu had the
    // chance to show.
    QTest::qWait(50);
    EXPECT_FALSE(s.w.pmCon->isVisible());
}

// ---- Escape ----

struct EscapeCase : testing_support::NamedRow {
    QWidget *(*panel)(TfrmContent &);
    QWidget *(*focus)(TfrmContent &);
    // True when hiding the panel must also close the audio, which holds for the notebook alone.
    bool silences;
};

class EscapeKey : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeKey, HidesTheFocusedPanelAndGivesTheFocusBackToThePicture)
{
    const EscapeCase &c = GetParam();
    Shown s;
    ASSERT_TRUE(s.active);
    QWidget *panel = s.panelAt(*c.panel(s.w), {120, 60});
    // The second panel has to differ from the one under test: the camera normally, the grating
    // when the camera itself is tested. The [0] merely dereferences the returned pointer.
    QWidget *other = s.panelAt(panel == &s.w.camera() ? grating(s.w)[0] : camera(s.w)[0], {0, 0});
    // Set after both panels are shown, since a hidden widget cannot take the focus at once and
    // showing the other panel must not take it away.
    c.focus(s.w)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(c.focus(s.w)->hasFocus());
    // Counted just before the key, so that closes from the setup do not pass for the one Escape
    // causes.
    const int closes = s.f.audio->closes;
    s.key(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(120, 60)) << "hidden where it was, as by its strip";
    EXPECT_TRUE(other->isVisible()) << "only the focused panel";
    EXPECT_TRUE(s.w.imgShow->hasFocus());
    // Unlike Tab, which enters the picture at hot spot 1 or 7, the focus Escape gives back selects
    // none.
    EXPECT_EQ(s.routes.focusedHotSpot(), 0) << "no hot spot drawn for the returning focus";
    EXPECT_EQ(s.f.audio->closes > closes, c.silences) << "the notebook's strip stops the narration";
}

QWidget *notebook(TfrmContent &w) { return &w.notebook(); }

INSTANTIATE_TEST_SUITE_P(
    Panels, EscapeKey,
    ::testing::Values(EscapeCase{"StepDiaphragmKnob", stepDiaphragm, xuGL, false},
                      EscapeCase{"HartmannKnob", hartmann, HDM, false},
                      EscapeCase{"GratingKnob", grating, xuan, false},
                      EscapeCase{"ElectrodeSwitch", electrodes, sbSwitch, false},
                      EscapeCase{"CameraButton", camera, anOn, false},
                      EscapeCase{"NotebookPlanGrid", notebook, sgPlan, true}),
    testing_support::RowName());

TEST(EscapeKey, OnThePictureHidesNothing)
{
    Shown s;
    ASSERT_TRUE(s.active);
    s.panelAt(s.w.camera(), {100, 50});
    // The camera panel is open but unfocused, so Escape has no panel to act on.
    s.w.imgShow->setFocus(Qt::OtherFocusReason);
    s.key(Qt::Key_Escape);
    EXPECT_TRUE(s.w.camera().isVisible());
}

// ---- the panels' own keys ----

TEST(PanelKeys, KnobsTurnThroughTheirOwnersWithTheArrowKeys)
{
    Shown s;
    ASSERT_TRUE(s.active);
    // A reference to the live state, so each check below sees what the last key did.
    const lab::ExperimentState &st = s.w.state();
    const platform::Panel *hartmannTitle = named<platform::Panel>(s.w.hartmann(), "palTitle02");
    ASSERT_NE(hartmannTitle, nullptr);

    s.panelAt(s.w.hartmann(), {180, 50});
    s.w.hartmann().setCell(1);
    // Carries the knob's cell into the state. Left from cell 1 then wraps to 23, shown as A2, and
    // Right comes back to C258.
    s.w.hartmann().selectFromKnob();
    HDM(s.w)->setFocus(Qt::TabFocusReason);
    s.key(Qt::Key_Left);
    EXPECT_EQ(st.hdmCell, 23);
    EXPECT_EQ(hartmannTitle->caption(), QStringLiteral("当前哈特曼光阑为A2"));
    s.key(Qt::Key_Right);
    EXPECT_EQ(hartmannTitle->caption(), QStringLiteral("当前哈特曼光阑为C258"));

    s.panelAt(s.w.stepDiaphragm(), {150, 50});
    setStepDiaphragm(s.w, 8);
    kit::TLXuanNiu *step = named<kit::TLXuanNiu>(s.w.stepDiaphragm(), "xuGL");
    ASSERT_NE(step, nullptr);
    step->setFocus(Qt::TabFocusReason);
    // Right from cell 8 wraps to 1, and the knob and the state must agree on it.
    s.key(Qt::Key_Right);
    EXPECT_EQ(st.glCell, 1);
    EXPECT_EQ(step->cell(), 1);

    // At 87.5° the grating holds its knob, for the key as for the mouse.
    s.panelAt(s.w.grating(), {150, 50});
    s.w.grating().setGratingAngle(apparatus::gratingMax, true);
    kit::TLXuanNiu *fine = named<kit::TLXuanNiu>(s.w.grating(), "xuan");
    ASSERT_NE(fine, nullptr);
    // Read after the angle is set, as the cell the held knob must keep. If it turned while the
    // count stood still, the two would drift apart.
    const int cell = fine->cell();
    fine->setFocus(Qt::TabFocusReason);
    s.key(Qt::Key_Right);
    EXPECT_EQ(st.gratingCount, apparatus::gratingMax);
    EXPECT_EQ(fine->cell(), cell);
    // Only the way past the maximum is barred: one step back lowers the count by one, and the
    // counter display follows.
    s.key(Qt::Key_Left);
    EXPECT_EQ(st.gratingCount, apparatus::gratingMax - 1);
    EXPECT_EQ(named<kit::TDCounter>(s.w.grating(), "dCount")->number(), apparatus::gratingMax - 1);
}

TEST(PanelKeys, TheHartmannKnobTakesNoKeysDuringAnExposure)
{
    Shown s;
    ASSERT_TRUE(s.active);
    s.panelAt(s.w.hartmann(), {180, 50});
    QWidget *knob = HDM(s.w);
    ASSERT_NE(knob, nullptr);
    knob->setFocus(Qt::TabFocusReason);
    s.w.experiment().beginExposure();
    ASSERT_TRUE(s.w.experiment().exposing());
    const int cell = s.w.state().hdmCell;
    // Sent straight to the knob and not through the focus, so the test still reaches it should the
    // exposure move the focus elsewhere.
    QTest::keyClick(knob, Qt::Key_Right);
    EXPECT_EQ(s.w.state().hdmCell, cell);
}

TEST(PanelKeys, TheStopwatchIsSwitchedOnWithSpace)
{
    Shown s;
    ASSERT_TRUE(s.active);
    s.panelAt(s.w.camera(), {100, 50});
    photographing::CameraPanel &cam = s.w.camera();
    kit::TAnNiu *start = named<kit::TAnNiu>(cam, "anSwitch");
    ASSERT_NE(start, nullptr);
    anOn(s.w)->setFocus(Qt::TabFocusReason);
    s.key(Qt::Key_Space);
    EXPECT_TRUE(cam.clockPowered());
    EXPECT_TRUE(start->isEnabled());
    // Works only after the Space: Tab passes over disabled widgets, so the start button must be
    // enabled first to be a stop.
    s.key(Qt::Key_Tab);
    EXPECT_TRUE(start->hasFocus()) << "the next button is the next stop";
}

} // namespace
