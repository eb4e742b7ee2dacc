// The click timing shared by the kit's controls, the title strip and the picture carrier.
#include "KitTestSupport.h"
#include "kit/Cuss.h"
#include "kit/Picclip.h"
#include "platform/ClickTracker.h"
#include "platform/ImageControl.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace kittest;
using platform::ClickTracker;

namespace {

// ---- the tracker on its own ----

// Steps: "p" press, "d" second press of a double-click, "r" release inside, "o" release
// outside; each followed by the button, L or R.
struct TimingCase : Case {
    std::vector<const char *> steps;
    QStringList expected;
};

class ClickTiming : public ::testing::TestWithParam<TimingCase> {};

// One tracker takes all the steps in turn and only a true return is logged, so an expected list
// also tells which calls must return false.
TEST_P(ClickTiming, ClicksAndDoubleClicks)
{
    ClickTracker t;
    QStringList log;
    for (const char *step : GetParam().steps) {
        const Qt::MouseButton b = step[1] == 'L' ? Qt::LeftButton : Qt::RightButton;
        switch (step[0]) {
        case 'p':
            t.press(b);
            break;
        case 'd':
            // False for the right button, whose doubled press counts as a plain one.
            if (t.doublePress(b))
                log << QStringLiteral("dblclick");
            break;
        case 'r':
        case 'o':
            // The second argument tells whether the release is inside. A left release outside
            // returns false and also drops the pending press, so a later release inside gives
            // nothing.
            if (t.release(b, step[0] == 'r'))
                log << QStringLiteral("click");
            break;
        default:
            FAIL() << "bad step " << step;
        }
    }
    EXPECT_EQ(log, GetParam().expected);
}

// The pending click belongs to the left button alone: in pL pR rR rL the right release gives
// nothing and rL still clicks. A double press drops the pending click, so in pL dL rL the last
// release is silent, while a new pL after a double-click starts afresh.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ClickTiming,
    ::testing::Values(
        TimingCase{"LeftPressAndReleaseInside", {"pL", "rL"}, {"click"}},
        TimingCase{"ReleasedOutside", {"pL", "oL"}, {}},
        TimingCase{"ALeftReleaseOutsideEndsIt", {"pL", "oL", "rL"}, {}},
        TimingCase{"RightButtonNeverClicks", {"pR", "rR"}, {}},
        TimingCase{"RightReleaseLeavesTheLeftPending", {"pL", "pR", "rR", "rL"}, {"click"}},
        TimingCase{"ReleaseWithoutPress", {"rL"}, {}},
        TimingCase{"DoubleClickReleaseGivesNoClick", {"pL", "rL", "dL", "rL"}, {"click", "dblclick"}},
        TimingCase{"SecondPressCancelsAPendingClick", {"pL", "dL", "rL"}, {"dblclick"}},
        TimingCase{"RightDoubleIsAPlainPress", {"pR", "rR", "dR", "rR"}, {}},
        TimingCase{"ClickAfterADoubleClick", {"pL", "rL", "dL", "rL", "pL", "rL"}, {"click", "dblclick", "click"}}),
    CaseName());

// ---- the controls that use it ----

// A control on `host` that logs "click" and "dblclick".
struct ControlCase : Case {
    // A plain function pointer, so the makers cannot capture anything: they get host and log as
    // arguments, and the handlers they set keep a reference to log.
    QWidget *(*make)(QWidget &host, QStringList &log);
};

class ControlClicks : public ::testing::TestWithParam<ControlCase> {
protected:
    void SetUp() override
    {
        // The host is never shown; the tests send their events straight to the control.
        host.setGeometry(0, 0, 200, 100);
        control = GetParam().make(host, log);
    }
    QWidget host;
    QStringList log;
    QWidget *control = nullptr;
};

// The first release gives the click. The double-click event takes the place of the second press,
// and the release after it adds nothing, as in the tracker's DoubleClickReleaseGivesNoClick case.
TEST_P(ControlClicks, DoubleClickGivesOneClickAndOneDoubleClick)
{
    const QPoint at(5, 5);
    QTest::mousePress(control, Qt::LeftButton, {}, at);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    QTest::mouseDClick(control, Qt::LeftButton, {}, at);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    EXPECT_EQ(log, (QStringList{"click", "dblclick"}));
}

TEST_P(ControlClicks, ReleaseOutsideOrOfTheRightButtonGivesNoClick)
{
    const QPoint at(5, 5);
    QTest::mousePress(control, Qt::LeftButton, {}, at);
    // A control's own coordinates start at 0, so x = -3 lies just left of it and the release
    // counts as outside.
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-3, 5));
    QTest::mousePress(control, Qt::RightButton, {}, at);
    QTest::mouseRelease(control, Qt::RightButton, {}, at);
    EXPECT_EQ(log, QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlClicks,
    ::testing::Values(ControlCase{"PictureClip",
                                  [](QWidget &host, QStringList &log) -> QWidget * {
                                      // No picture is set, so the tests also show that clicks do
                                      // not depend on one.
                                      auto *c = new kit::TPicClip(&host, 10, 10, 40, 40);
                                      c->OnClick = [&log](QObject *) { log << QStringLiteral("click"); };
                                      c->OnDblClick = [&log](QObject *) { log << QStringLiteral("dblclick"); };
                                      return c;
                                  }},
                      ControlCase{"TitleStrip",
                                  [](QWidget &host, QStringList &log) -> QWidget * {
                                      // Only a width is given; the point 5,5 that the tests press
                                      // must lie within the height the strip takes by itself.
                                      auto *s = new kit::TMPanel(&host, 0, 0, 200);
                                      s->OnClick = [&log](QObject *) { log << QStringLiteral("click"); };
                                      s->OnDblClick = [&log](QObject *) { log << QStringLiteral("dblclick"); };
                                      return s;
                                  }},
                      ControlCase{"PictureCarrier",
                                  [](QWidget &host, QStringList &log) -> QWidget * {
                                      auto *i = new platform::ImageControl(&host, 10, 10, 40, 40);
                                      // This control reports through Qt signals instead of handler
                                      // members. The log entries are the same, so the same tests
                                      // serve all three controls.
                                      QObject::connect(i, &platform::ImageControl::clicked,
                                                       [&log] { log << QStringLiteral("click"); });
                                      QObject::connect(i, &platform::ImageControl::doubleClicked,
                                                       [&log] { log << QStringLiteral("dblclick"); });
                                      return i;
                                  }}),
    CaseName());

} // namespace
