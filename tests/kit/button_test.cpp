/*
 * Sends mouse events to a push button and checks the order of the events it raises and the strip
 * cell it shows. The fixture's handlers write to one log, some with the cell of that moment, so a
 * single list comparison covers both. Spring-back is driven by firing the resume timer by hand,
 * and in the last two tests by really waiting.
 */
#include "KitTestSupport.h"
#include "kit/AnNiu.h"

#include <QTest>
#include <gtest/gtest.h>

using kit::TAnNiu;
using namespace kittest;

namespace {

// A 33 × 17 button (the on/off strip's size) whose events, with the cell shown at the time,
// go into one log.
struct Button {
    Button() : button(nullptr, 8, 54)
    {
        button.setBitMap(strip);
        logMouseEvents(button, log);
        // The inner handler is taken by value, as its wrapper then replaces it on the button. It
        // must run first, since it adds the entry that the cell is appended to: "down L 3,4"
        // becomes "down L 3,4 @2".
        const auto wrap = [this](TMouseEvent inner) {
            return [this, inner](QObject *s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
                inner(s, b, m, x, y);
                log.last() += QStringLiteral(" @%1").arg(button.cell());
            };
        };
        button.OnMouseDown = wrap(button.OnMouseDown);
        // canChange comes in true and carries the answer back: false keeps the present cell. The
        // cell logged here is the one before the change, so an accepted press reads @1 here and @2
        // at mouse-down.
        button.OnPressDown = [this](QObject *sender, bool &canChange) {
            EXPECT_EQ(sender, &button);
            EXPECT_TRUE(canChange);
            log << QStringLiteral("pressdown @%1").arg(button.cell());
            canChange = !refuse;
        };
    }
    using TMouseEvent = kit::TMouseEvent;

    const QImage strip = makeStrip(66, 17, 2);
    TAnNiu button;
    QStringList log;
    bool refuse = false;
};

TEST(PushButton, IsOneCellOfItsStripAndStartsReleased)
{
    Button b;
    EXPECT_EQ(b.button.size(), QSize(33, 17));
    EXPECT_EQ(b.button.cell(), 1);
    EXPECT_EQ(b.button.resumeTime(), 100);
    const QImage shown = rendered(b.button);
    // cell() counts from 1 but stripCell from 0, so cell 1 is index 0.
    EXPECT_TRUE(samePixels(shown, shown.rect(), stripCell(b.strip, 2, 0)));
}

// ---- a press and its release ----

struct PressCase : Case {
    Qt::MouseButton button;
    bool refuse;
    int cellWhileHeld;
    QStringList events;
};

class PushButtonPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(PushButtonPress, EventsAndPicture)
{
    const PressCase &c = GetParam();
    Button b;
    b.refuse = c.refuse;
    QTest::mousePress(&b.button, c.button, {}, QPoint(3, 4));
    EXPECT_EQ(b.button.cell(), c.cellWhileHeld);
    if (c.cellWhileHeld == 2) {
        const QImage shown = rendered(b.button);
        EXPECT_TRUE(samePixels(shown, shown.rect(), stripCell(b.strip, 2, 1)));
    }
    QTest::mouseRelease(&b.button, c.button, {}, QPoint(3, 4));
    EXPECT_EQ(b.log, c.events);
}

// A refused press differs only in the cell: mouse-down, click and release are still raised, the
// click before the release. The other buttons never reach OnPressDown.
INSTANTIATE_TEST_SUITE_P(
    Presses, PushButtonPress,
    ::testing::Values(
        PressCase{"LeftAccepted", Qt::LeftButton, false, 2, {"pressdown @1", "down L 3,4 @2", "click", "up L 3,4"}},
        PressCase{"LeftRefused", Qt::LeftButton, true, 1, {"pressdown @1", "down L 3,4 @1", "click", "up L 3,4"}},
        PressCase{"RightRaisesOnlyTheRelease", Qt::RightButton, false, 1, {"up R 3,4"}},
        PressCase{"MiddleRaisesOnlyTheRelease", Qt::MiddleButton, false, 1, {"up M 3,4"}}),
    CaseName());

TEST(PushButton, ResumeTickSpringsBackWhileStillHeld)
{
    Button b;
    QTest::mousePress(&b.button, Qt::LeftButton, {}, QPoint(3, 4));
    ASSERT_TRUE(b.button.resumeTimer().enabled());
    // Fired by hand to avoid waiting. The tick also turns the timer off, and the later release
    // still clicks, since a click does not depend on the cell.
    b.button.resumeTimer().fire();
    EXPECT_EQ(b.button.cell(), 1);
    EXPECT_FALSE(b.button.resumeTimer().enabled());
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(b.log.count(QStringLiteral("click")), 1);
}

TEST(PushButton, DoubleClickGivesOneClickAndPressesTwice)
{
    Button b;
    int presses = 0;
    // Replaces the logging handler, so the log below has no pressdown entries.
    b.button.OnPressDown = [&presses](QObject *, bool &) { ++presses; };
    const QPoint at(3, 4);
    QTest::mousePress(&b.button, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, at);
    // Back to cell 1; otherwise the check for cell 2 below could pass on the first press's
    // picture.
    b.button.resumeTimer().fire();
    b.log.clear();
    QTest::mouseDClick(&b.button, Qt::LeftButton, {}, at);
    EXPECT_EQ(b.button.cell(), 2) << "the second press shows the pressed picture";
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, at);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(b.log, (QStringList{"dblclick", "down L 3,4 @2", "up L 3,4"}));
}

TEST(PushButton, PressedInsideReleasedOutsideGivesNoClick)
{
    QWidget host;
    host.setGeometry(30, 30, 200, 120);
    TAnNiu button(&host, 10, 10);
    button.setBitMap(makeStrip(68, 20, 2));
    QStringList log;
    logMouseEvents(button, log);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QWindow *w = host.windowHandle();
    // Sent to the window, so that Qt itself routes the outside release to the button that took the
    // press. The log has the button's coordinates: 15 - 10 = 5, and 120,80 becomes 110,70.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseMove(w, QPoint(120, 80));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(120, 80));
    EXPECT_EQ(log, (QStringList{"down L 5,5", "up L 110,70"}));
}

// ---- ResumeTime ----

struct ResumeCase : Case {
    int written, stored;
};

class PushButtonResumeTime : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(PushButtonResumeTime, StoredAndMadeTheInterval)
{
    Button b;
    b.button.setResumeTime(GetParam().written);
    EXPECT_EQ(b.button.resumeTime(), GetParam().stored);
    EXPECT_EQ(b.button.resumeTimer().interval(), GetParam().stored);
}

// Values are held within 0 to 32767, and the timer gets the stored value, not the written one.
INSTANTIATE_TEST_SUITE_P(Values, PushButtonResumeTime,
                         ::testing::Values(ResumeCase{"NegativeBecomes0", -5, 0}, ResumeCase{"Zero", 0, 0},
                                           ResumeCase{"Longer", 250, 250},
                                           ResumeCase{"Past16BitsHeldAtTheMost", 40000, 32767}),
                         CaseName());

TEST(PushButtonRealTime, SpringsBackAfterResumeTime)
{
    Button b;
    QTest::mousePress(&b.button, Qt::LeftButton, {}, QPoint(3, 4));
    ASSERT_EQ(b.button.cell(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&b] { return b.button.cell() == 1; }, 3000));
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, QPoint(3, 4));
}

TEST(PushButtonRealTime, ResumeTime0StaysPressed)
{
    Button b;
    b.button.setResumeTime(0);
    QTest::mousePress(&b.button, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(&b.button, Qt::LeftButton, {}, QPoint(3, 4));
    // Longer than the default 100, so a timer still running at that interval would be noticed. The
    // release does not bring back cell 1 either.
    QTest::qWait(150);
    EXPECT_EQ(b.button.cell(), 2);
}

} // namespace
