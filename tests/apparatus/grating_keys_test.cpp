// The grating's fine knob by the keyboard beside its arrow keys: PageUp and PageDown turn the
// angle by a whole degree, Home and End to the ends of its range, each as far as single steps
// would take knob, counter, state and strip; the screen reader hears the new angle.
#include "apparatus/rules/Grating.h"
#include "kit/Accessible.h"
#include "kit/Dushbiao.h"
#include "kit/LXuanNiu.h"
#include "state/GratingWindow.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ContentFixture;
using testing_support::named;

namespace {

struct KeyCase : testing_support::NamedRow {
    // Angles are counted in tenths of a degree, so 783 stands for 78.3.
    int from;
    Qt::Key key;
    int to;
};

class GratingKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GratingKeys, TurnTheAngleAsTheirStepsWould)
{
    const KeyCase &c = GetParam();
    ContentFixture f;
    app::TfrmContent &w = *f.window;
    w.show();
    w.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test has to wait here
    // before it can send keys to the knob.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    apparatus::GratingPanel &panel = w.grating();
    panel.show();
    panel.setGratingAngle(c.from, true);
    auto *knob = named<kit::TLXuanNiu>(panel, "xuan");
    auto *counter = named<kit::TDCounter>(panel, "dCount");
    knob->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(knob->hasFocus());
    const int cellBefore = knob->cell();
    QList<QObject *> told;
    // The observer is installed after the start angle is set, so only the key's own changes are
    // recorded. It holds a reference to the local list and is taken out right after the key.
    const kit::accessible::Observer previous =
        kit::accessible::setObserver([&](QObject *o, QAccessible::Event e, int) {
            if (e == QAccessible::NameChanged)
                told << o;
        });

    QTest::keyClick(knob, c.key);
    kit::accessible::setObserver(previous);

    EXPECT_EQ(counter->number(), c.to);
    EXPECT_EQ(w.state().gratingCount, c.to);
    EXPECT_EQ(w.state().muWindowX, lab::muWindowFromCount(c.to)) << "the strip follows";
    const int cells = knob->cellCount();
    const int steps = c.to - c.from;
    // Cells count from 1, so the sum is done from 0 and shifted back. The remainder of a negative
    // number is negative in C++, hence the added cells: with 8 cells, ten steps back from cell 1
    // give -10 % 8 = -2, then 6, so cell 7.
    EXPECT_EQ(knob->cell(), ((cellBefore - 1 + steps) % cells + cells) % cells + 1)
        << "the knob went round by the steps taken";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(knob)->text(QAccessible::Value),
              QStringLiteral("%1.%2度").arg(c.to / 10).arg(c.to % 10));
    // A key pressed at the end of the range takes no step and must not make the screen reader
    // repeat the angle.
    EXPECT_EQ(told.contains(counter), steps != 0) << "a change is told, no change is not";
}

// The range is 730 to 875. PageUp from 870 would reach 880 but stops after 5 steps, and the knob
// has to turn by those 5, not by 10.
INSTANTIATE_TEST_SUITE_P(
    Apparatus, GratingKeys,
    ::testing::Values(KeyCase{"PageUpIsOneDegree", 783, Qt::Key_PageUp, 793},
                      KeyCase{"PageDownIsOneDegree", 783, Qt::Key_PageDown, 773},
                      KeyCase{"PageUpStopsAtTheTop", 870, Qt::Key_PageUp, 875},
                      KeyCase{"PageDownStopsAtTheBottom", 734, Qt::Key_PageDown, 730},
                      KeyCase{"PageUpAtTheTopStaysThere", 875, Qt::Key_PageUp, 875},
                      KeyCase{"HomeIsTheBottom", 801, Qt::Key_Home, 730},
                      KeyCase{"EndIsTheTop", 801, Qt::Key_End, 875},
                      KeyCase{"HomeAtTheBottomStaysThere", 730, Qt::Key_Home, 730},
                      KeyCase{"ArrowRightIsATenth", 783, Qt::Key_Right, 784},
                      KeyCase{"ArrowLeftIsATenth", 783, Qt::Key_Left, 782}),
    testing_support::RowName());

// The line is empty until the knob gets the focus, so keyboard users see the hint without a mouse.
TEST(GratingKeys, TheFocusWritesTheKnobsHintLine)
{
    ContentFixture f;
    app::TfrmContent &w = *f.window;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.grating().show();
    auto *line = named<platform::Panel>(w.grating(), "palTitle03");
    ASSERT_TRUE(line->caption().isEmpty());
    named(w.grating(), "xuan")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line->caption(), QStringLiteral("单击鼠标左、右键细调光栅转角"));
}

} // namespace
