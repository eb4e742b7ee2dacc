// What a screen reader finds in the main window: every control a student uses with its role and
// Chinese name, the readings of knobs, counter, stopwatch and pictures in their names, the hot
// spots as the named parts of the apparatus picture, the menu items and the plan grid's cells;
// and the announcements where the panels change a reading.
#include "apparatus/rules/Diaphragms.h"
#include "photographing/Rec.h"
#include "app/view/HotSpots.h"
#include "kit/Accessible.h"
#include "kit/AnNiu.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "platform/Messages.h"
#include "plan/Input.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace app;
using testing_support::ContentFixture;
using testing_support::named;
namespace ax = kit::accessible;

namespace {

// Queries the main window through Qt's accessibility interfaces and compares roles, names, values
// and focus with fixed Chinese texts. Most tests build a Known window, fetch widgets by object
// name, and read them through iface(), which records a failure for a missing interface but still
// returns the null pointer. Tables hold functions from window to widget, because no window exists
// yet when the tables are built. Announcements hooks the observer of kit::accessible for as long
// as it lives, and the last test walks whole accessible trees looking for English or missing
// names.
QAccessibleInterface *iface(QObject *o)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(i, nullptr);
    return i;
}

// A main window at a known state: step diaphragm at 8, Hartmann B3, 78.3°, cassette at 5.
struct Known {
    // Runs after the members below are initialised, so w already refers to the fixture's window. f
    // has to stay declared before w for that reason.
    Known()
    {
        // The knob and the experiment are set separately; the position has to be given to both for
        // the panel and the state to agree on 8.
        w.stepDiaphragm().setCell(8);
        w.experiment().setStepDiaphragm(8);
        // Cells count from 1, so cell 10 is the name at index 9, "B3". selectFromKnob then takes
        // the choice over from the knob.
        w.hartmann().setCell(10);
        w.hartmann().selectFromKnob();
        // The angle is given in tenths of a degree: 783 is read out as 78.3度.
        w.grating().setGratingAngle(783, true);
        testing_support::placeCassette(w.experiment(), 5);
    }
    ContentFixture f;
    TfrmContent &w = *f.window;
};

struct ControlCase : testing_support::NamedRow {
    // A function and not a widget pointer: the test applies it to the window it has just built.
    QWidget *(*control)(TfrmContent &);
    QAccessible::Role role;
    const char *accessibleName;
    // nullptr skips the comparison, whereas an empty string would demand an empty description.
    const char *description; // nullptr: not checked
};

class ControlNames : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlNames, RoleAndChineseName)
{
    const ControlCase &c = GetParam();
    // Every case gets a new window, so no reading depends on a case that ran before.
    Known k;
    QAccessibleInterface *i = iface(c.control(k.w));
    EXPECT_EQ(i->role(), c.role);
    EXPECT_EQ(i->text(QAccessible::Name), QString::fromUtf8(c.accessibleName));
    if (c.description) {
        EXPECT_EQ(i->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
}

// The explicit return type makes lambdas over different widget classes convert to the same
// function pointer type. The expression has to call the window w, which is the parameter's name,
// and the lambda can capture nothing.
#define CONTROL(expr) [](TfrmContent &w) -> QWidget * { return expr; }
// A control of a panel, found by its name as a screen reader finds it.
#define NAMED(panel, name) CONTROL(named(w.panel(), name))

// The electrode readings hang together: the 8 and 2 pixels of wheel 2, the 4 to the right of wheel
// 3 and the 4 to the left of wheel 6 all come back in the description of the electrode view. A
// different start position therefore changes several rows at once. The wheel names do not follow
// the object names throughout: imgB4 is read out as wheel 5.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, ControlNames,
    ::testing::Values(
        ControlCase{"Window", CONTROL(&w), QAccessible::Window, "氢氘光谱拍摄", nullptr},
        ControlCase{"Picture", CONTROL(w.imgShow), QAccessible::List, "摄谱仪装置图",
                    "按 Tab 键逐个选择装置的部件，按回车键打开所选部件"},
        ControlCase{"StepDiaphragmPanel", CONTROL(&w.stepDiaphragm()), QAccessible::Grouping, "透镜及透射光阑", nullptr},
        ControlCase{"StepDiaphragmKnob", NAMED(stepDiaphragm, "xuGL"), QAccessible::Dial, "阶梯光阑：位置8",
                    "单击鼠标左、右键调节阶梯光阑；←/→键转动"},
        ControlCase{"HartmannKnob", NAMED(hartmann, "HDM"), QAccessible::Dial, "哈特曼光阑：B3",
                    "单击鼠标左、右键选择哈特曼光阑；←/→键转动"},
        ControlCase{"FilterHousing", NAMED(hartmann, "imgHDM"), QAccessible::Graphic, "滤色镜：无滤色镜",
                    "按菜单键选择滤色镜"},
        ControlCase{"GratingKnob", NAMED(grating, "xuan"), QAccessible::Dial, "光栅转角细调：78.3度",
                    "单击鼠标左、右键细调光栅转角；←/→键转动0.1度，上翻页/下翻页键转动1度，"
                    "Home/End键转到最小/最大转角"},
        ControlCase{"GratingCounterInDegrees", NAMED(grating, "dCount"), QAccessible::StaticText,
                    "光栅转角：78.3度", nullptr},
        ControlCase{"SpectrumStrip", NAMED(grating, "imgMu"), QAccessible::Graphic, "频率图示胶片：78.3度",
                    "按住鼠标左键拖动胶片，粗调光栅转角"},
        // The wheels' readings follow the electrodes of the start (seed 7).
        ControlCase{"Wheel1", NAMED(electrodes, "imgB1"), QAccessible::Dial, "手轮1：电极隙22像素",
                    "手轮1调节电极垂直方向上的距离；按住←/→键转动。尚未调平：电极隙没有略大于光阑孔"},
        ControlCase{"Wheel2", NAMED(electrodes, "imgB2"), QAccessible::Dial,
                    "手轮2：上电极像离光阑孔上沿8像素，下电极像离光阑孔下沿2像素",
                    "手轮2调节电极中心的高度；按住←/→键转动。尚未调平：电极隙没有略大于光阑孔"},
        ControlCase{"Wheel3", NAMED(electrodes, "imgB3"), QAccessible::Dial, "手轮3：上电极像偏右4像素，下电极像居中",
                    "手轮3使上下电极在水平面转动；按住←/→键转动。尚未调平：电极隙没有略大于光阑孔"},
        ControlCase{"FourthWheelIsWheel5", NAMED(electrodes, "imgB4"), QAccessible::Dial, "手轮5：下电极像居中",
                    "手轮5使下电极在水平面转动；按住←/→键转动。尚未调平：电极隙没有略大于光阑孔"},
        ControlCase{"Wheel6", NAMED(electrodes, "imgB6"), QAccessible::Dial, "手轮6：下电极座比上电极座偏左4像素",
                    "手轮6使下电极沿光轴方向移动；按住←/→键转动。尚未调平：电极隙没有略大于光阑孔"},
        ControlCase{"ViewSwitch", NAMED(electrodes, "sbSwitch"), QAccessible::Button, "切换观察视角", nullptr},
        ControlCase{"ElectrodeView", NAMED(electrodes, "imgAdjust"), QAccessible::Graphic, "电极架视图：正面",
                    "上电极像离光阑孔上沿8像素，下电极像离光阑孔下沿2像素；上电极像偏右4像素，下电极像居中；"
                    "下电极座比上电极座偏左4像素。尚未调平：电极隙没有略大于光阑孔"},
        ControlCase{"ElectrodeProjection", NAMED(electrodes, "imgHShow"), QAccessible::Graphic, "电极在中间光阑上的像",
                    "上电极像离光阑孔上沿8像素，下电极像离光阑孔下沿2像素；上电极像偏右4像素，下电极像居中"},
        ControlCase{"Stopwatch", NAMED(camera, "clock"), QAccessible::StaticText, "秒表：未开启", nullptr},
        ControlCase{"PowerButton", NAMED(camera, "anOn"), QAccessible::Button, "电源", "秒表电源开关"},
        ControlCase{"StartButton", NAMED(camera, "anSwitch"), QAccessible::Button, "启/停", "秒表开始或暂停"},
        ControlCase{"ResetButton", NAMED(camera, "anClear"), QAccessible::Button, "复位", "秒表清零"},
        ControlCase{"ExposureLamp", NAMED(camera, "imgLamp"), QAccessible::StaticText, "曝光指示：灭", "曝光时亮"},
        ControlCase{"CassetteUp", NAMED(camera, "sbUpArrow"), QAccessible::Button, "上调板移", nullptr},
        ControlCase{"CassetteDown", NAMED(camera, "sbDownArrow"), QAccessible::Button, "下调板移", nullptr},
        ControlCase{"CassettePosition", NAMED(camera, "imgAMu"), QAccessible::Graphic,
                    "底片和透射光孔的相对位置：位置5", nullptr},
        ControlCase{"SpectrumChoice", NAMED(camera, "cbPu"), QAccessible::ComboBox, "所摄光谱", nullptr},
        ControlCase{"PlanGrid", NAMED(notebook, "sgPlan"), QAccessible::Table, "摄谱计划表", nullptr},
        ControlCase{"FirstAnswer", NAMED(notebook, "me1"), QAccessible::EditableText, "第1题答案", nullptr},
        ControlCase{"StepDialogTime", CONTROL(w.input()->edTime), QAccessible::EditableText, "摄谱时间", nullptr}),
    testing_support::RowName());

TEST(PictureParts, TheHotSpotsByTheirCaptionsInOrderWithTheirPlaces)
{
    Known k;
    // The places compared below are screen coordinates, so the window has to be on screen before
    // they are asked for.
    k.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&k.w));
    QAccessibleInterface *picture = iface(k.w.imgShow);
    ASSERT_EQ(picture->childCount(), view::hotSpotCount);
    // In the order of the hot spot numbers; child n stands for hot spot n + 1, which is why the
    // rectangle below is taken at n + 1.
    const QStringList captions{"电极架", "废渣盘", "透镜", "透镜及透射光阑", "哈特曼光阑", "光栅转角调整", "拍摄光屏"};
    for (int n = 0; n < view::hotSpotCount; ++n) {
        SCOPED_TRACE(n + 1);
        QAccessibleInterface *part = picture->child(n);
        EXPECT_EQ(part->role(), QAccessible::ListItem);
        EXPECT_EQ(part->text(QAccessible::Name), captions[n]);
        // Its place is the inside of the sensitive rectangle, where the mouse hits it.
        const lab::Rect16 &r = k.w.picture().hotRect[n + 1];
        const QRect place = part->rect();
        // The border itself does not belong to the part. A rectangle with left 10 and right 20
        // gives a part from 11 to 19, since QRect counts its bottom right corner as inside.
        EXPECT_EQ(place.topLeft(), k.w.imgShow->mapToGlobal(QPoint(r.left + 1, r.top + 1)));
        EXPECT_EQ(place.bottomRight(), k.w.imgShow->mapToGlobal(QPoint(r.right - 1, r.bottom - 1)));
    }
    EXPECT_EQ(picture->child(0)->text(QAccessible::Description), QStringLiteral("调节电弧电极"));
}

TEST(PictureParts, PressingAPartDoesWhatAClickDoes)
{
    Known k;
    k.w.show();
    QAccessibleInterface *picture = iface(k.w.imgShow);
    // Hot spot constants start at 1 and accessible children at 0, hence the subtraction.
    picture->child(view::hartmannDiaphragm - 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(k.w.hartmann().isVisible());
    EXPECT_EQ(k.w.hartmann().pos(), QPoint(180, 50));
    // Known sets position 8, with which the electrode stand can be opened; position 2 brings up
    // the refusal tested next.
    k.w.experiment().setStepDiaphragm(2);
    // Created after the first press, so the list compared below holds just what the second press
    // reported.
    platform::MessageRecorder messages;
    picture->child(view::electrodeStand - 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先选择正确的透射光阑。")});
    EXPECT_FALSE(k.w.electrodes().isVisible());
}

TEST(PictureParts, WithoutTheHighlightPicturesThereAreNoPartsAndTabPassesThePicture)
{
    // The fixture is pointed at a file name that does not exist, which leaves the picture without
    // highlights and so without parts.
    ContentFixture f(7, true, QStringLiteral("missing.dll"));
    EXPECT_EQ(iface(f.window->imgShow)->childCount(), 0);
    f.window->show();
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    // Tab needs somewhere to go after the picture; the visible panel offers its knob as the next
    // stop.
    f.window->stepDiaphragm().show();
    f.window->imgShow->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.window->imgShow, Qt::Key_Tab);
    EXPECT_TRUE(named(f.window->stepDiaphragm(), "xuGL")->hasFocus());
    // 0 means that no hot spot is chosen, so Tab has not stepped into one on its way past.
    EXPECT_EQ(f.window->picture().hotSpot, 0);
}

TEST(MenuItems, ThePopupMenusNameTheirItems)
{
    Known k;
    // popup() returns at once, unlike exec(), which would block the test while the menu is open;
    // the wait on the next line gives it time to appear.
    k.w.pmCon->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.w.pmCon->isVisible(); }, 2000));
    QAccessibleInterface *menu = iface(k.w.pmCon);
    QStringList names;
    for (int n = 0; n < menu->childCount(); ++n)
        if (menu->child(n)->role() == QAccessible::MenuItem)
            names << menu->child(n)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList{"实 验 简 介", "三透镜系统", "实 验 原 理", "摄 谱 计 划", "实验报告", "退 出 实 验"}));
    // Closed before the next menu opens, so that two popups do not compete for the screen.
    k.w.pmCon->close();

    QMenu *filters = named<QMenu>(k.w.hartmann(), "ppLv");
    ASSERT_NE(filters, nullptr);
    filters->popup(QPoint(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return filters->isVisible(); }, 2000));
    QAccessibleInterface *list = iface(filters);
    QStringList checked;
    names.clear();
    for (int n = 0; n < list->childCount(); ++n) {
        QAccessibleInterface *item = list->child(n);
        if (item->role() != QAccessible::MenuItem)
            continue;
        names << item->text(QAccessible::Name);
        if (item->state().checked)
            checked << item->text(QAccessible::Name);
    }
    // The order counts as well as the texts, and the list of checked entries shows that exactly
    // one filter is marked as in use.
    EXPECT_EQ(names, apparatus::filterNames());
    EXPECT_EQ(checked, QStringList{QStringLiteral("无滤色镜")});
    filters->close();
}

TEST(PlanGridCells, NameTheirRowAndTheHeadingOfTheirColumn)
{
    Known k;
    plan::PlanGrid *grid = named<plan::PlanGrid>(k.w.notebook(), "sgPlan");
    ASSERT_NE(grid, nullptr);
    QAccessibleInterface *table = iface(grid);
    QAccessibleTableInterface *cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    // cellAt takes the row first, then the column, the reverse of the grid's own cellText. Row 0
    // is the heading row, whose cells are called by their text alone.
    EXPECT_EQ(cells->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("哈特曼光阑"));
    // An empty cell says so in words ("空"), so that a listener can tell it from a cell that failed
    // to read.
    EXPECT_EQ(cells->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("第1行 所摄谱：空"));
    EXPECT_EQ(cells->cellAt(1, 3)->text(QAccessible::Name), QStringLiteral("第1行 所加滤色镜：空"))
        << "the heading without its leading blanks";
    testing_support::appendPlan(k.w.experiment(), {{"氢氘谱", "B3", "无滤色镜", "80", "60"},
                                                   {"铁谱", "B3", "无滤色镜", "78.3", "60"}});
    // The steps were added to the experiment directly, not through the page's buttons, so the page
    // is told to show them before the cells are read.
    k.w.notebook().planPage().showPlan();
    EXPECT_EQ(cells->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("第2行 所摄谱：铁谱"));
    EXPECT_EQ(cells->cellAt(2, 4)->text(QAccessible::Name), QStringLiteral("第2行 光栅转角(度)：78.3"));
    // The hidden headers name the columns and rows as well.
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), QStringLiteral("摄谱时间(秒)"));
    EXPECT_EQ(grid->verticalHeaderItem(3)->text(), QStringLiteral("第3行"));
}

TEST(StepDialog, EachFieldIsLabelledByItsCaption)
{
    ContentFixture f;
    plan::TfrmInput &d = *f.window->input();
    // Pairs every field with the caption that must label it; a swapped pair fails on the object
    // comparison even where both have some label.
    const struct {
        QWidget *field;
        QLabel *caption;
    } rows[] = {{d.cbPu, d.Label1}, {d.cbHDM, d.Label2}, {d.cbLv, d.Label3}, {d.edJiao, d.Label4}, {d.edTime, d.Label5}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.caption->text().toStdString());
        // Asks for the objects that act as this field's label. There must be exactly one, and it
        // must be the caption itself, not merely a label with the same text.
        const auto labels = iface(r.field)->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->object(), r.caption);
        // Captions may carry blanks for layout; the spoken name drops them.
        EXPECT_EQ(r.field->accessibleName(), r.caption->text().trimmed());
    }
}

// ---- announcements where the panels change a reading ----

struct Announcements {
    // setObserver hands back the observer it replaces, which is kept to be restored later. The
    // callback holds this, so the object must stay where it was built for as long as it is
    // installed.
    Announcements()
    {
        previous = ax::setObserver([this](QObject *o, QAccessible::Event e, int) {
            // Other events are ignored; a control counts as announced once its name is reported as
            // changed.
            if (e == QAccessible::NameChanged)
                changed << o;
        });
    }
    // Puts the former observer back, so later tests do not call into a destroyed object.
    ~Announcements() { ax::setObserver(previous); }
    // May hold the same object more than once; the tests ask whether it is present, not how often.
    QList<QObject *> changed;
    ax::Observer previous;
};

TEST(Announcements, TheReadingsThatChangeAreTold)
{
    Known k;
    TfrmContent &w = k.w;
    k.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (QWidget *p : w.floatingPanels())
        p->show();
    QWidget *hdm = named(w.hartmann(), "HDM"), *housing = named(w.hartmann(), "imgHDM");
    QWidget *cassette = named(w.camera(), "imgAMu"), *view = named(w.electrodes(), "imgAdjust");
    QWidget *counter = named(w.grating(), "dCount"), *strip = named(w.grating(), "imgMu");
    QWidget *clock = named(w.camera(), "clock");
    auto *filter = named<QAction>(w.hartmann(), "luse04");
    auto *down = named<QToolButton>(w.camera(), "sbDownArrow");
    auto *viewSwitch = named<QToolButton>(w.electrodes(), "sbSwitch");
    auto *power = named<kit::TAnNiu>(w.camera(), "anOn");
    // named() results are used without further checks below, so a renamed control stops the test
    // here and not in a crash.
    ASSERT_TRUE(hdm && housing && cassette && view && counter && strip && clock && filter && down &&
                viewSwitch && power);
    // Set up after the panels are shown, so changes made while they open are not counted. Being
    // declared after k, it is also destroyed before the window.
    Announcements told;

    // One right press turns the knob one place on, from Known's B3 to B4. The release ends the
    // turn before the next control is used.
    QTest::mousePress(hdm, Qt::RightButton, {}, QPoint(75, 75));
    QTest::mouseRelease(hdm, Qt::RightButton, {}, QPoint(75, 75));
    EXPECT_TRUE(told.changed.contains(hdm));
    EXPECT_EQ(iface(hdm)->text(QAccessible::Name), QStringLiteral("哈特曼光阑：B4"));

    // The action numbers start at 1 and the name list at 0, so luse04 selects filterNames()[3].
    filter->trigger();
    EXPECT_TRUE(told.changed.contains(housing));
    EXPECT_EQ(iface(housing)->text(QAccessible::Value), apparatus::filterNames()[3]);

    // One step down from Known's position 5.
    down->click();
    EXPECT_TRUE(told.changed.contains(cassette));
    EXPECT_EQ(iface(cassette)->text(QAccessible::Value), QStringLiteral("位置6"));

    viewSwitch->click();
    EXPECT_TRUE(told.changed.contains(view));
    EXPECT_EQ(iface(view)->text(QAccessible::Value), QStringLiteral("侧面"));

    // A drag of the film window moves the angle: the counter and the strip tell it.
    told.changed.clear();
    // The press starts 50 pixels inside the film window, whose place depends on the current angle,
    // so it is taken from the state. Dragging 22 pixels to the right turns 78.3 into 79.2 degrees.
    const int x = w.state().muWindowX + 50;
    w.grating().imgMuMouseDown(Qt::LeftButton, x, 20);
    w.grating().imgMuMouseMove(x + 22, 20);
    w.grating().imgMuMouseUp();
    EXPECT_TRUE(told.changed.contains(counter));
    EXPECT_TRUE(told.changed.contains(strip));
    EXPECT_EQ(iface(counter)->text(QAccessible::Value), QStringLiteral("79.2度"));

    // Before this the stopwatch reads as not switched on (未开启); with the power on, its name
    // carries the time, starting from zero.
    power->press();
    EXPECT_TRUE(told.changed.contains(clock));
    EXPECT_EQ(iface(clock)->text(QAccessible::Name), QStringLiteral("秒表：0分00.00秒"));
}

// ---- the keyboard opens a panel and goes on inside it ----

struct OpenCase : testing_support::NamedRow {
    int hotSpot;
    QWidget *(*panel)(TfrmContent &);
    const char *firstControl;
    // Panels without a hint line use nullptr here, and the test then leaves the hint aside.
    const char *hintLine; // the panel's hint line and what the focus writes there; nullptr: none
    const char *hint;
};

class OpenByKeyboard : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenByKeyboard, ReturnOnAHotSpotPutsTheFocusOnThePanelsFirstControl)
{
    const OpenCase &c = GetParam();
    Known k;
    TfrmContent &w = k.w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.imgShow->setFocus(Qt::TabFocusReason);
    // Tabs forward until the wanted hot spot is chosen. The limit of one round keeps a hot spot
    // that is never reached from looping forever, and the assertion after the loop reports it.
    // Keys go to whichever widget has the focus, in case Tab has left the picture.
    for (int n = 0; n < view::hotSpotCount && w.picture().hotSpot != c.hotSpot; ++n)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(w.picture().hotSpot, c.hotSpot);
    QWidget *panel = c.panel(w);
    // Without this a panel that was open from the start would pass the visibility check below.
    ASSERT_FALSE(panel->isVisible());

    QTest::keyClick(w.imgShow, Qt::Key_Return);

    EXPECT_TRUE(panel->isVisible());
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QLatin1String(c.firstControl));
    // The name alone would not do, since another panel could have a control of the same name; the
    // focus must lie inside this panel.
    EXPECT_TRUE(panel->isAncestorOf(focus));
    if (c.hintLine) {
        EXPECT_EQ(named<platform::Panel>(panel, c.hintLine)->caption(), QString::fromUtf8(c.hint))
            << "the hint line follows the focus";
    }
    // A screen reader is told where the focus went: the focused object is the control.
    QAccessibleInterface *focused = iface(&w)->focusChild();
    // Asked from the main window, as a screen reader does; keyboard focus in the widgets alone
    // would not show that the accessible tree leads there too.
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->object(), focus);
    // Escape gives the focus back to the picture and hides the panel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(w.imgShow->hasFocus());
}

// The counterpart of CONTROL for panels: the argument is the name of the window's accessor, and
// the panel's address is returned as a plain QWidget pointer.
#define PANEL(name) [](TfrmContent &w) -> QWidget * { return &w.name(); }

// The first control is given by object name. The panels with a hint line also show that taking the
// focus from the keyboard fills it, without the mouse having been there.
INSTANTIATE_TEST_SUITE_P(
    Panels, OpenByKeyboard,
    ::testing::Values(
        OpenCase{"ElectrodeStand", view::electrodeStand, PANEL(electrodes), "imgB1", "palTitle04",
                 "手轮1调节电极垂直方向上的距离"},
        OpenCase{"StepDiaphragm", view::stepDiaphragmLens, PANEL(stepDiaphragm), "xuGL", nullptr, nullptr},
        OpenCase{"Hartmann", view::hartmannDiaphragm, PANEL(hartmann), "HDM", nullptr, nullptr},
        OpenCase{"Grating", view::gratingAdjustment, PANEL(grating), "xuan", "palTitle03",
                 "单击鼠标左、右键细调光栅转角"},
        OpenCase{"Camera", view::plateCamera, PANEL(camera), "cbPu", nullptr, nullptr}),
    testing_support::RowName());

TEST(OpenByKeyboard, ARefusedElectrodeStandLeavesTheFocusOnThePicture)
{
    Known k;
    TfrmContent &w = k.w;
    // With position 2 the stand refuses to open, as in the test that presses the part; here the
    // refusal comes by way of the keyboard.
    w.experiment().setStepDiaphragm(2);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.imgShow->setFocus(Qt::TabFocusReason);
    for (int n = 0; n < view::hotSpotCount && w.picture().hotSpot != view::electrodeStand; ++n)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(w.picture().hotSpot, view::electrodeStand);
    // In place before the key is pressed, so the refusal is recorded as it happens.
    platform::MessageRecorder messages;
    QTest::keyClick(w.imgShow, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("请先选择正确的透射光阑。")});
    EXPECT_FALSE(w.electrodes().isVisible());
    // A refusal must not lose the user's place: the picture keeps the focus, and the next Tab goes
    // on from there.
    EXPECT_TRUE(w.imgShow->hasFocus());
}

struct HintCase : testing_support::NamedRow {
    QWidget *(*panel)(TfrmContent &);
    const char *control, *hintLine, *hint;
};

class FocusHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(FocusHint, AControlThatTakesTheFocusWritesItsPanelsHintLine)
{
    const HintCase &c = GetParam();
    Known k;
    k.w.show();
    k.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&k.w));
    QWidget *panel = c.panel(k.w);
    // A widget in a hidden panel cannot take the focus, so the panel is shown first.
    panel->show();
    auto *line = named<platform::Panel>(panel, c.hintLine);
    // Emptied so that the text found afterwards can come only from the focus change and not from
    // an earlier one.
    line->setCaption(QString());
    named(panel, c.control)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line->caption(), QString::fromUtf8(c.hint));
}

// The hints are shorter than the accessible descriptions. For wheel 6 and the grating knob, the
// hint is the part of the description before the semicolon, without the keys that turn them.
INSTANTIATE_TEST_SUITE_P(
    Panels, FocusHint,
    ::testing::Values(HintCase{"CassetteUp", PANEL(camera), "sbUpArrow", "palTitle05", "上调板移。"},
                      HintCase{"CassetteDown", PANEL(camera), "sbDownArrow", "palTitle05", "下调板移。"},
                      HintCase{"ViewSwitch", PANEL(electrodes), "sbSwitch", "palTitle04", "切换观察视角"},
                      HintCase{"Wheel6", PANEL(electrodes), "imgB6", "palTitle04", "手轮6使下电极沿光轴方向移动"},
                      HintCase{"GratingKnob", PANEL(grating), "xuan", "palTitle03", "单击鼠标左、右键细调光栅转角"}),
    testing_support::RowName());

// ---- every name is Chinese ----

// Every interface below `i`, each once.
void walk(QAccessibleInterface *i, QList<QAccessibleInterface *> &all)
{
    // The list serves as both result and memory. Because an interface is entered before its
    // children are visited, a tree that leads back to a parent ends here and does not recurse
    // forever.
    if (!i || all.contains(i))
        return;
    all << i;
    for (int n = 0; n < i->childCount(); ++n)
        walk(i->child(n), all);
}

// A name that holds an English word: two Latin letters in a row, once the names of the
// apparatus (the filters such as "BB3(3250至10000)"; the Hartmann diaphragms have one letter)
// are taken out.
bool english(QString name)
{
    // Removes the filter names first, since they contain runs of letters: "滤色镜：ZWB(3250)" becomes
    // "滤色镜：" and passes. A Hartmann name such as "B3" has a single letter and needs no such
    // treatment.
    for (const QString &filter : apparatus::filterNames())
        name.remove(filter);
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return name.contains(word);
}

TEST(ChineseNames, NoObjectOfTheWindowsOrPanelsIsCalledInEnglish)
{
    Known k;
    TfrmContent &w = k.w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Hidden widgets are exempt from the check for missing names below, so the panels are opened
    // to bring their controls under it.
    for (QWidget *p : w.floatingPanels())
        p->show();
    // The notebook on its plan page, where the grid and its buttons are; the tab bar narrow
    // enough for its scroll arrows to show.
    testing_support::appendPlan(w.experiment(), {{"氢氘谱", "B3", "无滤色镜", "80", "60"}});
    w.notebook().planPage().showPlan();
    auto *tabs = named<QTabBar>(w.notebook(), "sbPlan");
    tabs->setCurrentIndex(1);
    tabs->resize(90, tabs->height());
    // Lets the pending layout and paint events run, so the narrowed tab bar has set up its scroll
    // arrows before the walk.
    QTest::qWait(0);
    plan::TfrmInput *input = w.input();
    photographing::TfrmRecord *record = w.record();
    QList<QAccessibleInterface *> all;
    // The dialogs and popup menus are given as starting points of their own, so the walk does not
    // depend on their being reachable from the main window.
    for (QObject *top : {static_cast<QObject *>(&w), static_cast<QObject *>(input),
                         static_cast<QObject *>(record), static_cast<QObject *>(w.pmCon),
                         static_cast<QObject *>(named<QMenu>(w.hartmann(), "ppLv"))})
        walk(iface(top), all);
    // Guards against a walk that finds next to nothing, with which both lists would stay empty and
    // the test would pass without having looked.
    ASSERT_GT(all.size(), 100);
    QStringList englishNames, unnamed;
    for (QAccessibleInterface *i : std::as_const(all)) {
        const QString name = i->text(QAccessible::Name);
        // Identifies the offender in a failure by object name and class. Parts such as hot spots
        // have no QObject behind them and are reported as "(part)".
        const QString who = i->object() ? i->object()->objectName() + QStringLiteral(" ") +
                                              QLatin1String(i->object()->metaObject()->className())
                                        : QStringLiteral("(part)");
        if (english(name))
            englishNames << who + QStringLiteral(": ") + name;
        const QAccessible::State st = i->state();
        // A name is demanded only where the keyboard can go: containers, hidden controls and
        // disabled ones may be nameless.
        if (st.focusable && !st.invisible && !st.disabled && name.trimmed().isEmpty())
            unnamed << who;
    }
    // Comparing with an empty list, not just testing for emptiness, makes a failure print all the
    // names found in one run.
    EXPECT_EQ(englishNames, QStringList{});
    EXPECT_EQ(unnamed, QStringList{}) << "every control the keyboard reaches has a name";
    // The tab bar's scroll arrows are among them, under their Chinese names.
    QStringList arrows;
    // QTabBar creates these buttons itself, so they have no member to reach them by and are looked
    // up as its QToolButton children.
    for (QToolButton *b : tabs->findChildren<QToolButton *>())
        arrows << b->accessibleName();
    // Makes the comparison independent of the order in which the tab bar created them; in code
    // point order 右 comes before 左.
    arrows.sort();
    EXPECT_EQ(arrows, (QStringList{QStringLiteral("向右滚动"), QStringLiteral("向左滚动")}));
}

} // namespace
