// The kit's controls for the keyboard and for a screen reader: the knob's arrow keys take the
// mouse buttons' steps and ask the owner the same way, the push button's keys press it as a left
// click does; every control reports its role and its name with its reading, and announces a
// changed reading, and a picture lists its named parts.
#include "KitTestSupport.h"
#include "kit/Accessible.h"
#include "kit/AnNiu.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"

#include <QAccessibleActionInterface>
#include <QTest>
#include <gtest/gtest.h>

using namespace kittest;
namespace ax = kit::accessible;

namespace {

// Every announcement while it lives.
struct Announcements {
    // One report: child is the part's index when a picture announces one of its parts, as with the
    // 1 in the focus test at the end.
    struct Entry {
        QObject *object;
        QAccessible::Event event;
        int child;
    };
    // The observer captures this, so the object must stay where it was built. It keeps the
    // replaced observer but does not pass reports on to it, so of two nested instances the inner
    // one alone records.
    Announcements()
    {
        previous = ax::setObserver([this](QObject *o, QAccessible::Event e, int child) {
            entries.append({o, e, child});
        });
    }
    // Puts back the observer found at construction; nested instances must therefore end in reverse
    // order of their making, as block scope gives.
    ~Announcements() { ax::setObserver(previous); }
    int nameChanges(QObject *o) const
    {
        // Counts by object as well as by event, since a single observer hears every control that
        // reports through the kit.
        int n = 0;
        for (const Entry &e : entries)
            n += e.object == o && e.event == QAccessible::NameChanged;
        return n;
    }
    QList<Entry> entries;
    ax::Observer previous;
};

QAccessibleInterface *iface(QObject *o)
{
    // Qt caches this interface and owns it, so callers hold it without deleting it. A null is
    // reported here but still returned, because ASSERT cannot be used in a function that returns a
    // value.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(i, nullptr);
    return i;
}

void act(QObject *o, const QString &action)
{
    QAccessibleActionInterface *a = iface(o)->actionInterface();
    ASSERT_NE(a, nullptr);
    // The action must be listed even for a disabled control, because the tests below call act on
    // one; it is doAction that has to do nothing then. A failed ASSERT leaves only this function,
    // and the calling test goes on.
    ASSERT_TRUE(a->actionNames().contains(action)) << action.toStdString();
    a->doAction(action);
}

// A knob whose owner logs "BeforeInc@cell", "AfterInc@cell", … and may refuse every step.
struct Knob {
    explicit Knob(int cells, int cell) : knob(nullptr, 3, 3)
    {
        // The strip is 16 pixels wide per cell, so its width grows with the cell count. The cell
        // is set before the owner's handlers are attached, so nothing of the setup can reach the
        // log through them.
        knob.setCellCount(cells);
        knob.setBitMap(makeStrip(16 * cells, 20, cells));
        knob.setCell(cell);
        logMouseEvents(knob, log);
        const auto before = [this](const char *what) {
            // The cell is read when the handler runs, not when it is made: a step from 4 logs 4
            // before and 5 after. The answer comes from refuse on every call, so a test can switch
            // it between steps.
            return [this, what](QObject *, bool &canChange) {
                log << QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(knob.cell());
                canChange = !refuse;
            };
        };
        const auto after = [this](const char *what) {
            return [this, what](QObject *) {
                log << QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(knob.cell());
            };
        };
        knob.OnBeforeInc = before("BeforeInc");
        knob.OnBeforeDec = before("BeforeDec");
        knob.OnAfterInc = after("AfterInc");
        knob.OnAfterDec = after("AfterDec");
    }
    // The owner's part of the log, without the mouse events.
    QStringList steps() const
    {
        // Filters by the spelling of the entries: mouse events begin with "down" or "up" or are
        // exactly "click", while the owner's begin with "Before" or "After", so none of those is
        // lost.
        QStringList out;
        for (const QString &e : log)
            if (!e.startsWith(QLatin1String("down")) && !e.startsWith(QLatin1String("up")) &&
                e != QLatin1String("click"))
                out << e;
        return out;
    }
    kit::TLXuanNiu knob;
    QStringList log;
    bool refuse = false;
};

// ---- the knob's keys ----

struct KeyCase : Case {
    // The field order is the order of the initialisers in the table below, after the name that
    // goes to the base Case.
    int cells, start;
    Qt::Key key;
    bool refuse;
    int expected;
    QStringList steps;
};

class KnobKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KnobKeys, ArrowsTakeTheButtonsStepsAskingTheOwner)
{
    const KeyCase &c = GetParam();
    Knob k(c.cells, c.start);
    k.refuse = c.refuse;
    Announcements told;
    QTest::keyClick(&k.knob, c.key);
    EXPECT_EQ(k.knob.cell(), c.expected);
    // The whole log is compared, not steps(), so a key that was turned into a mouse press would
    // show up here as an extra "down" entry.
    EXPECT_EQ(k.log, c.steps) << "no mouse events, only the owner's";
    EXPECT_FALSE(k.knob.repeatTimer().enabled()) << "a held key repeats by itself";
    // A refused step has a "Before" entry but no change, and Up and Down have no entries at all;
    // both must stay silent. An accepted step is announced once, not once per handler.
    const bool stepped = !c.steps.isEmpty() && !c.refuse;
    EXPECT_EQ(told.nameChanges(&k.knob), stepped ? 1 : 0);
}

// Cells count from 1, so with 23 cells a step right from 23 lands on 1 and a step left from 1
// lands on 23. A refused step ends after the "Before" entry, with no "After".
INSTANTIATE_TEST_SUITE_P(
    Keys, KnobKeys,
    ::testing::Values(
        KeyCase{"RightIsTheRightButtonsStep", 8, 4, Qt::Key_Right, false, 5, {"BeforeInc@4", "AfterInc@5"}},
        KeyCase{"LeftIsTheLeftButtonsStep", 8, 4, Qt::Key_Left, false, 3, {"BeforeDec@4", "AfterDec@3"}},
        KeyCase{"RightFromTheLastWraps", 23, 23, Qt::Key_Right, false, 1, {"BeforeInc@23", "AfterInc@1"}},
        KeyCase{"LeftFrom1Wraps", 23, 1, Qt::Key_Left, false, 23, {"BeforeDec@1", "AfterDec@23"}},
        KeyCase{"RefusedRightStaysPut", 8, 4, Qt::Key_Right, true, 4, {"BeforeInc@4"}},
        KeyCase{"RefusedLeftStaysPut", 8, 4, Qt::Key_Left, true, 4, {"BeforeDec@4"}},
        KeyCase{"UpIsNoStep", 8, 4, Qt::Key_Up, false, 4, {}},
        KeyCase{"DownIsNoStep", 8, 4, Qt::Key_Down, false, 4, {}}),
    CaseName());

TEST(KnobKeys, AKeyStepIsTheMouseButtonsStep)
{
    for (const auto &[key, button] : {std::pair{Qt::Key_Right, Qt::RightButton},
                                      std::pair{Qt::Key_Left, Qt::LeftButton}}) {
        // Two separate knobs start at the same middle cell, so neither direction wraps and neither
        // input sees the other's result.
        Knob byMouse(11, 6), byKey(11, 6);
        QTest::mousePress(&byMouse.knob, button, {}, QPoint(2, 2));
        QTest::mouseRelease(&byMouse.knob, button, {}, QPoint(2, 2));
        QTest::keyClick(&byKey.knob, key);
        EXPECT_EQ(byKey.knob.cell(), byMouse.knob.cell());
        // Compared through steps() because the mouse knob's log also holds its down and up
        // entries, which the key knob's does not.
        EXPECT_EQ(byKey.steps(), byMouse.steps());
    }
}

// An owner that holds the knob at a limit by moving its cell back sees the key do the same as
// the mouse: the knob stays on its picture.
TEST(KnobKeys, AnOwnerHoldingTheKnobKeepsItsCell)
{
    Knob k(11, 1);
    // The handler moves the cell back and leaves canChange alone, so the step still follows: from
    // 1 it sets 11, and the step right wraps 11 to 1 again. This works only if the step starts
    // from the cell as it is after the question, not from one read before it.
    k.knob.OnBeforeInc = [&k](QObject *, bool &) { k.knob.setCell(k.knob.cell() == 1 ? 11 : k.knob.cell() - 1); };
    QTest::keyClick(&k.knob, Qt::Key_Right);
    EXPECT_EQ(k.knob.cell(), 1);
}

// ---- focus: reached by Tab, never taken by a click; marked only while held ----

TEST(KitFocus, KnobsAndButtonsAreTabStopsThatAClickDoesNotFocus)
{
    QWidget window;
    window.resize(300, 200);
    // Children made in this order get this tab order: first, knob, button. The Tab presses below
    // rely on it.
    auto *first = new QWidget(&window);
    first->setFocusPolicy(Qt::StrongFocus);
    auto *knob = new kit::TLXuanNiu(&window, 10, 10);
    knob->setCellCount(8);
    knob->setBitMap(makeStrip(16 * 8, 20, 8));
    auto *button = new kit::TAnNiu(&window, 200, 10);
    button->setBitMap(makeStrip(66, 17, 2));
    window.show();
    window.activateWindow();
    // A widget has the focus only in an active window, so the checks on hasFocus mean nothing
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::mouseClick(knob, Qt::RightButton, {}, QPoint(3, 3));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(first->hasFocus()) << "the mouse behaves as it did";

    // Grabbed after the clicks, because a right click turns the knob; a picture taken earlier
    // could differ by the cell and not by the focus mark.
    const QImage unfocused = knob->grab().toImage();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(knob->hasFocus());
    const QImage focused = knob->grab().toImage();
    // Leaves out a border two pixels wide, the only place where the mark may be drawn.
    const QRect inner = knob->rect().adjusted(2, 2, -2, -2);
    EXPECT_EQ(focused.copy(inner), unfocused.copy(inner)) << "the mark leaves the picture alone";
    EXPECT_NE(focused, unfocused) << "the focus is marked on the edge";
    QTest::keyClick(knob, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(knob->grab().toImage(), unfocused) << "the mark goes with the focus";
}

// ---- the push button's keys ----

struct Button {
    Button() : button(nullptr, 8, 54)
    {
        // Two pictures in a strip 66 by 17 make each 33 by 17, whose middle is 16,8 in whole
        // pixels. That is the point expected in the events below.
        button.setBitMap(makeStrip(66, 17, 2));
        button.setHint(QStringLiteral("On/Off"));
        logMouseEvents(button, log);
        button.OnPressDown = [this](QObject *, bool &canChange) {
            // Logs the cell at the moment of asking, which shows that the button still has its
            // first picture while the owner decides.
            log << QStringLiteral("pressdown @%1").arg(button.cell());
            canChange = !refuse;
        };
    }
    kit::TAnNiu button;
    QStringList log;
    bool refuse = false;
};

struct ButtonKeyCase : Case {
    Qt::Key key;
    bool refuse;
    int cellAfter;
    QStringList events;
};

class PushButtonKeys : public ::testing::TestWithParam<ButtonKeyCase> {};

TEST_P(PushButtonKeys, PressAsALeftClickInTheMiddle)
{
    const ButtonKeyCase &c = GetParam();
    Button b;
    b.refuse = c.refuse;
    QTest::keyClick(&b.button, c.key);
    // The order counts too: the owner is asked before the mouse press is reported, and the click
    // comes before the release.
    EXPECT_EQ(b.log, c.events);
    EXPECT_EQ(b.button.cell(), c.cellAfter) << "the pressed picture until the resume tick";
    // Only an accepted press shows picture 2 and starts the timer. Firing the timer by hand brings
    // picture 1 back without waiting; a refused press has stayed at 1 and has nothing to resume.
    if (c.cellAfter == 2) {
        EXPECT_TRUE(b.button.resumeTimer().enabled());
        b.button.resumeTimer().fire();
        EXPECT_EQ(b.button.cell(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PushButtonKeys,
    ::testing::Values(
        ButtonKeyCase{"Space", Qt::Key_Space, false, 2, {"pressdown @1", "down L 16,8", "click", "up L 16,8"}},
        ButtonKeyCase{"Return", Qt::Key_Return, false, 2, {"pressdown @1", "down L 16,8", "click", "up L 16,8"}},
        ButtonKeyCase{"Enter", Qt::Key_Enter, false, 2, {"pressdown @1", "down L 16,8", "click", "up L 16,8"}},
        // A refused press still clicks, as with the mouse.
        ButtonKeyCase{"SpaceRefused", Qt::Key_Space, true, 1, {"pressdown @1", "down L 16,8", "click", "up L 16,8"}},
        ButtonKeyCase{"OtherKeysNothing", Qt::Key_A, false, 1, {}}),
    CaseName());

TEST(PushButtonKeys, AHeldKeyPressesOnce)
{
    Button b;
    QTest::keyPress(&b.button, Qt::Key_Space);
    // The last argument marks the event as an auto-repeat, as the system sends while a key is
    // held. The key is not released in between, so one click in all shows that the repeat was
    // ignored.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(&b.button, &repeat);
    EXPECT_EQ(b.log.count(QStringLiteral("click")), 1);
}

// ---- what a screen reader gets ----

TEST(KnobAccess, DialNamedWithItsReadingTurnedByItsActionsThroughTheOwner)
{
    Knob k(23, 10);
    Announcements told;
    QAccessibleInterface *i = iface(&k.knob);
    EXPECT_EQ(i->role(), QAccessible::Dial);
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("10")) << "without an owner's reading, the cell";
    k.knob.setAccessibleName(QStringLiteral("哈特曼光阑"));
    // The reading is a function called when it is asked for, so it follows the cell: 10 gives B3,
    // and after one step up and two down cell 9 gives B2. The interface fetched above stays valid
    // and needs no new query.
    ax::setReading(&k.knob, [&k] { return QStringLiteral("B%1").arg(k.knob.cell() - 7); });
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("哈特曼光阑：B3"));
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("B3"));
    EXPECT_TRUE(i->state().focusable);

    act(&k.knob, QAccessibleActionInterface::increaseAction());
    act(&k.knob, QAccessibleActionInterface::decreaseAction());
    act(&k.knob, QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(k.log, (QStringList{"BeforeInc@10", "AfterInc@11", "BeforeDec@11", "AfterDec@10",
                                  "BeforeDec@10", "AfterDec@9"}));
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("哈特曼光阑：B2"));
    // One for each of the three steps. The name and the reading function were set while the
    // observer was listening, so neither counts as a changed reading.
    EXPECT_EQ(told.nameChanges(&k.knob), 3);

    k.refuse = true;
    act(&k.knob, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(k.knob.cell(), 9);
    k.refuse = false;
    k.knob.setEnabled(false);
    // Here refuse is off again, so it is the disabled state alone that stops the step. Disabling
    // the knob is not announced either, unlike the clock's power below.
    act(&k.knob, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(k.knob.cell(), 9) << "a disabled knob does not turn";
    EXPECT_EQ(told.nameChanges(&k.knob), 3) << "no announcement without a step";
}

TEST(PushButtonAccess, CalledByItsHintPressedByItsAction)
{
    Button b;
    QAccessibleInterface *i = iface(&b.button);
    EXPECT_EQ(i->role(), QAccessible::Button);
    // With no accessible name set, the hint serves as the name; the end of the test shows that a
    // set name takes its place.
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("On/Off"));
    b.button.setAccessibleDescription(QStringLiteral("秒表电源开关"));
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("秒表电源开关"));
    act(&b.button, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(b.log, (QStringList{"pressdown @1", "down L 16,8", "click", "up L 16,8"}));
    b.button.setEnabled(false);
    act(&b.button, QAccessibleActionInterface::pressAction());
    // The count is still the one click from the enabled press, since the log is not cleared in
    // between.
    EXPECT_EQ(b.log.count(QStringLiteral("click")), 1) << "a disabled button takes no press";
    b.button.setAccessibleName(QStringLiteral("电源"));
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("电源")) << "the owner's name wins";
}

struct CounterCase : Case {
    int numberCount, pointPos, number;
    const char *reading;
};

class CounterAccess : public ::testing::TestWithParam<CounterCase> {};

TEST_P(CounterAccess, ReadsItsNumberWithThePoint)
{
    const CounterCase &c = GetParam();
    kit::TDCounter counter(nullptr);
    // The digit count does not pad the reading: 783 in four digits with one place reads 78.3,
    // without a leading zero. A zero is put in only where the point needs it, so 7 with two places
    // reads 0.07.
    counter.setNumberCount(c.numberCount);
    counter.setPointPos(c.pointPos);
    counter.setNumber(c.number);
    QAccessibleInterface *i = iface(&counter);
    EXPECT_EQ(i->role(), QAccessible::StaticText);
    EXPECT_EQ(i->text(QAccessible::Value), QString::fromUtf8(c.reading));
}

INSTANTIATE_TEST_SUITE_P(Readings, CounterAccess,
                         ::testing::Values(CounterCase{"Angle", 4, 1, 783, "78.3"},
                                           CounterCase{"LeadingZeroBeforeThePoint", 4, 1, 5, "0.5"},
                                           CounterCase{"TwoPlaces", 4, 2, 7, "0.07"},
                                           CounterCase{"NoPoint", 4, 0, 783, "783"},
                                           CounterCase{"Zero", 1, 0, 0, "0"}),
                         CaseName());

TEST(CounterAccess, OwnersReadingAndAnnouncedOnlyWhenTheNumberChanges)
{
    kit::TDCounter counter(nullptr);
    counter.setNumberCount(4);
    counter.setPointPos(1);
    counter.setAccessibleName(QStringLiteral("光栅转角"));
    ax::setReading(&counter, [&counter] { return QString::number(counter.number() / 10.0) + QStringLiteral("度"); });
    // Listening starts after the setup, so only the two calls below can count. The first changes
    // the number to 783 and is announced; the second sets the same number and is not.
    Announcements told;
    counter.setNumber(783);
    counter.setNumber(783);
    EXPECT_EQ(told.nameChanges(&counter), 1);
    EXPECT_EQ(iface(&counter)->text(QAccessible::Name), QStringLiteral("光栅转角：78.3度"));
}

TEST(ClockAccess, ReadsItsTimeAndTellsStartStopResetAndPowerButNotEveryStep)
{
    kit::TClock clock(nullptr);
    clock.setSpeedStep(9);
    clock.setAccessibleName(QStringLiteral("秒表"));
    QAccessibleInterface *i = iface(&clock);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("秒表：0分00.00秒"));
    Announcements told;
    clock.setMinute(1);
    clock.setSecond(5);
    clock.setPerSecond(27);
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("1分05.27秒"));
    // Minute, second and hundredths are set apart, and each change is announced by itself, which
    // makes three.
    EXPECT_EQ(told.nameChanges(&clock), 3);
    clock.setRunning(true);
    // The ticks move the reading from 1分05.27秒 to 1分07.27秒 while the count stays at four. The time
    // remains readable on request, but a running clock does not talk without pause.
    for (int n = 0; n < 24; ++n)
        clock.tickTimer().fire();
    EXPECT_EQ(told.nameChanges(&clock), 4) << "the start, and not the steps";
    clock.setRunning(false);
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("1分07.27秒"));
    clock.reset();
    clock.setEnabled(false);
    // Four so far, then one each for stopping, resetting and disabling. A disabled clock reads as
    // not switched on instead of giving a time.
    EXPECT_EQ(told.nameChanges(&clock), 7) << "stop, reset, power";
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("秒表：未开启"));
}

// ---- plain widgets and pictures with parts ----

TEST(DescribedWidget, RoleNameDescriptionAndReading)
{
    QWidget picture;
    int shift = 3;
    // The reading function refers to the local shift, which therefore has to live as long as the
    // picture is asked for its reading.
    ax::describe(&picture, QAccessible::Graphic, QStringLiteral("底片位置"),
                     QStringLiteral("说明"), [&shift] { return QString::number(shift); });
    QAccessibleInterface *i = iface(&picture);
    EXPECT_EQ(i->role(), QAccessible::Graphic);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("底片位置：3"));
    EXPECT_EQ(i->text(QAccessible::Description), QStringLiteral("说明"));
    shift = 4;
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("4"));
    Announcements told;
    // A plain widget cannot notice that the value behind its reading has changed. The new value is
    // readable at once, but the owner has to make this call for it to be announced.
    ax::readingChanged(&picture);
    EXPECT_EQ(told.nameChanges(&picture), 1);
}

TEST(DescribedWidget, NameWithReading)
{
    // The separator appears only between two texts that are both present; with one of them empty
    // the other stands alone.
    EXPECT_EQ(ax::nameWithReading(QStringLiteral("秒表"), {}), QStringLiteral("秒表"));
    EXPECT_EQ(ax::nameWithReading({}, QStringLiteral("B3")), QStringLiteral("B3"));
    EXPECT_EQ(ax::nameWithReading(QStringLiteral("哈特曼光阑"), QStringLiteral("B3")),
              QStringLiteral("哈特曼光阑：B3"));
}

struct Picture {
    Picture()
    {
        widget.resize(200, 100);
        widget.move(30, 40);
        widget.setFocusPolicy(Qt::TabFocus);
        // The three functions are asked anew at need and two of them capture this, so the parts
        // are described by the owner's current state and not by a copy. Rectangles are in the
        // widget's own coordinates.
        ax::Regions parts;
        parts.list = [] {
            return QList<ax::Region>{{QStringLiteral("电极架"), QStringLiteral("调节电弧电极"), {10, 10, 40, 30}},
                                         {QStringLiteral("废渣盘"), {}, {60, 10, 20, 20}},
                                         {QStringLiteral("透镜"), {}, {100, 50, 30, 40}}};
        };
        parts.focused = [this] { return focused; };
        parts.activate = [this](int index) { activated << index; };
        ax::setRegions(&widget, QAccessible::List, std::move(parts));
        widget.setAccessibleName(QStringLiteral("装置图"));
    }
    QWidget widget;
    // The index of the part that has the focus, or -1 for none.
    int focused = -1;
    QList<int> activated;
};

TEST(PictureParts, ListsItsPartsWithNamesPlacesAndAPressAction)
{
    Picture p;
    p.widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.widget));
    QAccessibleInterface *i = iface(&p.widget);
    EXPECT_EQ(i->role(), QAccessible::List);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("装置图"));
    ASSERT_EQ(i->childCount(), 3);
    const QStringList names{"电极架", "废渣盘", "透镜"};
    for (int n = 0; n < 3; ++n) {
        QAccessibleInterface *part = i->child(n);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->role(), QAccessible::ListItem);
        EXPECT_EQ(part->text(QAccessible::Name), names[n]);
        EXPECT_EQ(part->parent(), i);
        EXPECT_EQ(i->indexOfChild(part), n);
        // Asking twice must give the same pointer; the comparisons of parts by pointer below, in
        // childAt and focusChild, depend on it.
        EXPECT_EQ(i->child(n), part) << "one interface per part";
    }
    EXPECT_EQ(i->child(0)->text(QAccessible::Description), QStringLiteral("调节电弧电极"));
    // Accessible rectangles are in screen coordinates, so the part's corner is mapped from the
    // widget while its size stays the same.
    EXPECT_EQ(i->child(2)->rect(), QRect(p.widget.mapToGlobal(QPoint(100, 50)), QSize(30, 40)));
    // The point 65,15 lies in the second part, which starts at 60,10 and is 20 by 20. The point
    // 5,5 further down lies before the first part's corner at 10,10, and the answer there is null,
    // not the picture itself.
    EXPECT_EQ(i->childAt(p.widget.mapToGlobal(QPoint(65, 15)).x(), p.widget.mapToGlobal(QPoint(65, 15)).y()),
              i->child(1));
    EXPECT_EQ(i->childAt(p.widget.mapToGlobal(QPoint(5, 5)).x(), p.widget.mapToGlobal(QPoint(5, 5)).y()), nullptr);

    QAccessibleActionInterface *press = i->child(2)->actionInterface();
    ASSERT_NE(press, nullptr);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(p.activated, QList<int>{2});
}

TEST(PictureParts, TheFocusedPartIsTheFocusChildAndItsFocusIsAnnounced)
{
    Picture p;
    p.widget.show();
    p.widget.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.widget));
    p.widget.setFocus();
    QAccessibleInterface *i = iface(&p.widget);
    // The picture has the focus but no part is chosen yet, so there is no focus child.
    EXPECT_EQ(i->focusChild(), nullptr);
    p.focused = 1;
    EXPECT_EQ(i->focusChild(), i->child(1));
    EXPECT_TRUE(i->child(1)->state().focused);
    EXPECT_FALSE(i->child(0)->state().focused);
    EXPECT_TRUE(i->child(0)->state().focusable);
    // Made after the picture took the focus, so that the single entry expected can come only from
    // the call below.
    Announcements told;
    ax::regionFocused(&p.widget, 1);
    ASSERT_EQ(told.entries.size(), 1);
    EXPECT_EQ(told.entries[0].object, &p.widget);
    EXPECT_EQ(told.entries[0].event, QAccessible::Focus);
    EXPECT_EQ(told.entries[0].child, 1);
    p.widget.clearFocus();
    // The owner still names part 1 as focused; the part's state also needs the focus of the widget
    // itself.
    EXPECT_FALSE(i->child(1)->state().focused) << "only while the picture has the focus";
}

} // namespace
