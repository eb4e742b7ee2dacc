/*
 * Tests for the strip along the top of a panel or window, which raises its parent on a press,
 * drags it with the left button and hides or closes it on a double-click. The drag tests send
 * events through the window, so Qt's own routing is part of what they check, and compare the
 * parent's position with the sum of the pointer's steps. The double-click tests cover both kinds
 * of parent in both hide modes, including a parent that refuses to close or is deleted. The last
 * tests check the strip's colour and how it follows its parent's width.
 */
#include "KitTestSupport.h"
#include "kit/Cuss.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using kit::hmType;
using kit::TMPanel;
using namespace kittest;

namespace {

// Counts the mouse events that reach a widget, to show the strip keeps them.
struct MouseCounter : QObject {
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick:
            ++count;
            break;
        default:
            break;
        }
        // False lets the event go on to the widget, so counting does not change what the test
        // sees.
        return false;
    }
};

// A shown window holding two overlapping floating panels; `lower` carries a strip and lies
// below `upper` at first.
class StripOnPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.setWindowFlag(Qt::FramelessWindowHint);
        host.setGeometry(100, 100, 400, 300);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The filters sit on the strip's parent and on the window, the two widgets that a mouse
        // event ignored by the strip would be passed up to.
        lower.installEventFilter(&reached);
        host.installEventFilter(&reached);
    }
    // The strip lies at (1, 1) in a panel at (50, 50), so its point (20, 5) is (71, 56) in the
    // host.
    QPoint onStrip(QPoint local) const { return strip.mapTo(&host, local); }
    bool lowerOnTopAt(QPoint hostPoint) const
    {
        // childAt gives the innermost child at the point, which may be the strip or another child
        // of the panel, so descendants of `lower` count too.
        QWidget *w = host.childAt(hostPoint);
        return w == &lower || lower.isAncestorOf(w);
    }

    // The order of these members matters. Parents come before their children, so the children are
    // destroyed first and the parent does not try to delete members of this fixture. `upper` is
    // created after `lower` and therefore starts above it.
    QWidget host;
    platform::Panel lower{&host, 50, 50, 150, 100};
    platform::Panel upper{&host, 120, 80, 150, 100};
    TMPanel strip{&lower, 1, 1, 148};
    MouseCounter reached;
    // Inside both panels: `lower` covers x 50 to 199 and y 50 to 149, `upper` x 120 to 269 and y
    // 80 to 179.
    const QPoint overlap{150, 120};
};

struct DragCase : Case {
    Qt::MouseButton button;
    // The steps add up to (30, -5), so a left drag takes the panel from (50, 50) to (80, 45).
    QPoint moved; // by the three steps (10, -2), (10, -2), (10, -1)
};

class StripDrag : public StripOnPanel, public ::testing::WithParamInterface<DragCase> {};

TEST_P(StripDrag, PressRaisesAndOnlyTheLeftButtonDrags)
{
    const DragCase &c = GetParam();
    ASSERT_FALSE(lowerOnTopAt(overlap));
    QWindow *w = host.windowHandle();
    QPoint pointer = onStrip({20, 5});
    QTest::mousePress(w, c.button, {}, pointer);
    // Checked before any move, and for each button: the press alone raises the panel.
    EXPECT_TRUE(lowerOnTopAt(overlap));
    for (QPoint step : {QPoint(10, -2), QPoint(10, -2), QPoint(10, -1)}) {
        pointer += step;
        QTest::mouseMove(w, pointer);
    }
    QTest::mouseRelease(w, c.button, {}, pointer);
    EXPECT_EQ(lower.pos(), QPoint(50, 50) + c.moved);
    EXPECT_EQ(strip.pos(), QPoint(1, 1)) << "the strip never moves inside its parent";
    EXPECT_FALSE(strip.dragging());
    EXPECT_EQ(reached.count, 0) << "press, move and release stay with the strip";
}

INSTANTIATE_TEST_SUITE_P(Buttons, StripDrag,
                         ::testing::Values(DragCase{"Left", Qt::LeftButton, {30, -5}},
                                           DragCase{"Right", Qt::RightButton, {0, 0}},
                                           DragCase{"Middle", Qt::MiddleButton, {0, 0}}),
                         CaseName());

// Only the move made before the right button's release counts, so the panel ends at (50 + 7, 50 +
// 3). The second move changes nothing, although the left button is still down.
TEST_F(StripOnPanel, ReleaseOfAnyButtonEndsTheDrag)
{
    QWindow *w = host.windowHandle();
    QPoint pointer = onStrip({20, 5});
    QTest::mousePress(w, Qt::LeftButton, {}, pointer);
    QTest::mousePress(w, Qt::RightButton, {}, pointer); // dragging goes on
    QTest::mouseMove(w, pointer += QPoint(7, 3));
    QTest::mouseRelease(w, Qt::RightButton, {}, pointer);
    QTest::mouseMove(w, pointer += QPoint(7, 3)); // left still held
    QTest::mouseRelease(w, Qt::LeftButton, {}, pointer);
    EXPECT_EQ(lower.pos(), QPoint(57, 53));
}

TEST_F(StripOnPanel, ClickReachesTheOwner)
{
    int clicks = 0;
    strip.OnClick = [&](QObject *sender) {
        EXPECT_EQ(sender, &strip);
        ++clicks;
    };
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, onStrip({20, 5}));
    EXPECT_EQ(clicks, 1);
}

TEST(Strip, DragMovesAWindowByThePointerDeltas)
{
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(200, 150, 300, 100);
    TMPanel strip(&window, 0, 0, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow *w = window.windowHandle();
    // The window moves under the pointer: send screen positions, as a real pointer gives them.
    QPoint screen = window.mapToGlobal(QPoint(40, 5));
    // The position is converted anew for each event, because the window has moved since the last
    // one. After the first step the window is at (210, 148) and the pointer at (250, 153), which
    // is again (40, 5) in the window.
    QTest::mousePress(w, Qt::LeftButton, {}, w->mapFromGlobal(screen));
    for (QPoint step : {QPoint(10, -2), QPoint(10, -2), QPoint(10, -1)}) {
        screen += step;
        QTest::mouseMove(w, w->mapFromGlobal(screen));
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(screen));
    EXPECT_EQ(window.pos(), QPoint(230, 145));
}

TEST(Strip, PressBringsAWindowToTheTop)
{
    QWidget first, second;
    for (QWidget *w : {&first, &second}) {
        w->setWindowFlag(Qt::FramelessWindowHint);
        w->setGeometry(100, 100, 200, 80);
    }
    TMPanel strip(&first, 0, 0, 200);
    first.show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    // The second window must be active first, or the check at the end could pass without the press
    // having done anything.
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &second; }));
    QTest::mousePress(&strip, Qt::RightButton, {}, QPoint(10, 5));
    QTest::mouseRelease(&strip, Qt::RightButton, {}, QPoint(10, 5));
    // Activation is confirmed by the window system a little later, so the test waits for it
    // instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &first; }));
}

// ---- double-click ----

struct ClosingWindow : QWidget {
    bool refuse = false;
    int closeEvents = 0;
    void closeEvent(QCloseEvent *e) override
    {
        ++closeEvents;
        // An ignored close event makes QWidget::close() leave the window open.
        if (refuse)
            e->ignore();
    }
};

struct DblCase : Case {
    bool parentIsWindow;
    hmType mode;
    bool refuseClose;
    bool visibleAfter;
    int closeEvents;
    bool deleted;
};

class StripDoubleClick : public ::testing::TestWithParam<DblCase> {};

TEST_P(StripDoubleClick, HidesOrClosesTheParentAfterOnDblClick)
{
    const DblCase &c = GetParam();
    QWidget host;
    auto *parent = new ClosingWindow;
    parent->refuse = c.refuseClose;
    if (c.parentIsWindow)
        parent->setGeometry(100, 100, 200, 80);
    else {
        parent->setParent(&host);
        parent->setGeometry(10, 10, 200, 80);
    }
    // Turns null when the parent is deleted, so the test can ask about it without touching freed
    // memory. The strip is a child of the parent and goes with it.
    QPointer<ClosingWindow> alive(parent);
    auto *strip = new TMPanel(parent, 0, 0, 200);
    strip->setHideMode(c.mode);
    QStringList log;
    // Logging the visibility inside the handler shows the order: the parent must still be visible
    // when OnDblClick runs, and is hidden or closed only afterwards.
    strip->OnDblClick = [&](QObject *) { log << QStringLiteral("dblclick visible %1").arg(parent->isVisible()); };
    host.show();
    parent->show();
    const QPoint at(10, 5);
    QTest::mousePress(strip, Qt::LeftButton, {}, at);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, at);
    QTest::mouseDClick(strip, Qt::LeftButton, {}, at);
    if (alive)
        QTest::mouseRelease(strip, Qt::LeftButton, {}, at);
    // Carries out deletions put off with deleteLater, which would otherwise wait for an event loop
    // that this test does not run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(log, QStringList{"dblclick visible 1"});
    EXPECT_EQ(alive.isNull(), c.deleted);
    if (alive) {
        EXPECT_EQ(parent->isVisible(), c.visibleAfter);
        EXPECT_EQ(parent->closeEvents, c.closeEvents);
        // A window parent has no owner and is deleted here; a panel parent that is still alive
        // goes with `host`.
        if (c.parentIsWindow)
            delete parent;
    }
}

// hmFree depends on the parent: a window gets one close event, which it may refuse, and the object
// stays; a panel is deleted. For the deleted panel the visibility and the close events are not
// compared.
INSTANTIATE_TEST_SUITE_P(
    Modes, StripDoubleClick,
    ::testing::Values(DblCase{"PanelHide", false, hmType::hmHide, false, false, 0, false},
                      DblCase{"WindowHide", true, hmType::hmHide, false, false, 0, false},
                      DblCase{"WindowFreeCloses", true, hmType::hmFree, false, false, 1, false},
                      DblCase{"WindowFreeCloseRefused", true, hmType::hmFree, true, true, 1, false},
                      DblCase{"PanelFreeIsReleased", false, hmType::hmFree, false, false, 0, true}),
    CaseName());

// ---- look ----

struct LookCase : Case {
    const char *caption;
    bool plainYellow;
};

class StripLook : public ::testing::TestWithParam<LookCase> {};

TEST_P(StripLook, TenPixelsOfYellowAlongTheTop)
{
    platform::Panel parent(nullptr, 0, 0, 207, 235);
    TMPanel strip(&parent, 1, 1, 205);
    parent.show(); // a hidden widget gets its resize events only when shown
    strip.setCaption(QString::fromLatin1(GetParam().caption));
    EXPECT_EQ(strip.geometry(), QRect(1, 1, 205, 10));
    const QImage shown = rendered(strip);
    int yellow = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            yellow += (shown.pixel(x, y) & 0xffffff) == 0xffff00;
    // Without a caption all 205 * 10 = 2050 pixels are yellow. A caption takes some of them, but
    // more than half must stay yellow.
    EXPECT_EQ(yellow == shown.width() * shown.height(), GetParam().plainYellow) << yellow << " yellow pixels";
    EXPECT_GT(yellow, shown.width() * shown.height() / 2);
    // The parent grows by 100 and so does the strip, from 205 to 305, keeping one pixel free on
    // either side.
    parent.resize(307, 235);
    EXPECT_EQ(strip.geometry(), QRect(1, 1, 305, 10)) << "aligned to the top, it follows the width";
}

INSTANTIATE_TEST_SUITE_P(Captions, StripLook,
                         ::testing::Values(LookCase{"NoCaption", "", true}, LookCase{"OwnName", "MPanel3", false}),
                         CaseName());

} // namespace
