// The tab bar that keeps pictures of its tabs shows exactly what a plain tab bar shows in the
// same place, in every state of its tabs, and draws a new picture whenever what it shows changes.
#include "kit/Layout.h"
#include "kit/TabBar.h"
#include "support/SamePixels.h"

#include <QApplication>
#include <QHoverEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testing_support::samePixels;

// Two bars set up as the notebook sets up its bar, one plain and one keeping its pictures, on
// one window that fills its background (as the notebook does).
struct Bars {
    Bars()
    {
        host.setAutoFillBackground(true);
        host.resize(540, 60);
        plain = setUp(new QTabBar(&host), 0);
        kept = setUp(new kit::TabBar(&host), 30);
    }
    template <class Bar>
    Bar *setUp(Bar *bar, int y)
    {
        bar->setShape(QTabBar::RoundedSouth);
        bar->setGeometry(0, y, 530, 20);
        bar->setExpanding(false);
        bar->setDrawBase(false);
        bar->setFont(kit::layout::chineseFont(11));
        kit::layout::fitTabsToBar(bar);
        for (const char *caption : {"实验目的", "摄谱计划", "实验预习"})
            bar->addTab(QString::fromUtf8(caption));
        return bar;
    }
    // The window where `bar` stands, as it would show at `ratio`.
    QImage shot(QTabBar *bar, int ratio = 1)
    {
        QImage out(bar->size() * ratio, QImage::Format_RGB32);
        out.setDevicePixelRatio(ratio);
        out.fill(Qt::magenta);
        host.render(&out, QPoint(), QRegion(bar->geometry()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return out;
    }
    void both(const std::function<void(QTabBar *)> &change)
    {
        change(plain);
        change(kept);
    }
    ::testing::AssertionResult alike(int ratio = 1) { return samePixels(shot(kept, ratio), shot(plain, ratio)); }

    QWidget host;
    QTabBar *plain = nullptr;
    kit::TabBar *kept = nullptr;
};

void hover(QTabBar *bar, int tab)
{
    const QPointF at = bar->tabRect(tab).center();
    QHoverEvent move(QEvent::HoverMove, at, at, QPointF(-1, -1));
    QApplication::sendEvent(bar, &move);
}

struct State {
    const char *name;
    std::function<void(Bars &)> enter, leave;
    int ratio = 1;
};

TEST(TabBar, ShowsWhatAPlainTabBarShowsInEveryState)
{
    const auto current = [](int tab) { return [tab](Bars &b) { b.both([tab](QTabBar *bar) { bar->setCurrentIndex(tab); }); }; };
    const auto none = [](Bars &) {};
    const State states[] = {
        {"first tab current", current(0), none},
        {"second tab current", current(1), none},
        {"third tab current", current(2), none},
        {"pointer over a tab that is not current", [](Bars &b) { b.both([](QTabBar *bar) { hover(bar, 2); }); }, none},
        {"pointer over the current tab", [](Bars &b) { b.both([](QTabBar *bar) { hover(bar, 0); }); }, none},
        {"a tab held down",
         [](Bars &b) { b.both([](QTabBar *bar) { QTest::mousePress(bar, Qt::LeftButton, {}, bar->tabRect(1).center()); }); },
         [](Bars &b) { b.both([](QTabBar *bar) { QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->tabRect(1).center()); }); }},
        {"a disabled tab", [](Bars &b) { b.both([](QTabBar *bar) { bar->setTabEnabled(2, false); }); }, none},
        {"a disabled bar", [](Bars &b) { b.both([](QTabBar *bar) { bar->setEnabled(false); }); }, none},
        {"twice as sharp", current(1), none, 2},
        {"three times as sharp, third tab", current(2), none, 3},
    };
    for (const State &s : states) {
        SCOPED_TRACE(s.name);
        Bars b;
        s.enter(b);
        EXPECT_TRUE(b.alike(s.ratio));
        // Put down again from the kept picture.
        const int drawn = b.kept->facesDrawn();
        EXPECT_TRUE(b.alike(s.ratio));
        EXPECT_EQ(b.kept->facesDrawn(), drawn) << "nothing changed, yet the tabs were drawn again";
        EXPECT_GE(drawn, 1) << "the bar drew no picture of its own";
        s.leave(b);
        EXPECT_TRUE(b.alike(s.ratio)) << "after";
    }
}

// The focus and the window's activation show only while the window is active, on the one bar
// that has the focus: each bar is shown focused in turn.
TEST(TabBar, ShowsTheFocusAndTheActivationAsAPlainTabBar)
{
    Bars b;
    b.host.show();
    b.host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.host));
    const QImage plainUnfocused = b.shot(b.plain), keptUnfocused = b.shot(b.kept);
    EXPECT_TRUE(samePixels(keptUnfocused, plainUnfocused)) << "active, no focus";

    // As after moving the focus with the keyboard, when the style shows it.
    b.host.setAttribute(Qt::WA_KeyboardFocusChange);
    b.plain->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b.plain->hasFocus());
    const QImage plainFocused = b.shot(b.plain);
    b.kept->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(b.kept->hasFocus());
    const QImage keptFocused = b.shot(b.kept);
    EXPECT_TRUE(samePixels(keptFocused, plainFocused)) << "focused";
    EXPECT_FALSE(samePixels(keptFocused, keptUnfocused)) << "the focus shows on the current tab";
    b.kept->clearFocus();
    EXPECT_TRUE(samePixels(b.shot(b.kept), keptUnfocused)) << "the focus goes again";
    const int drawn = b.kept->facesDrawn();
    b.kept->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(samePixels(b.shot(b.kept), keptFocused)) << "the focus comes back";
    EXPECT_EQ(b.kept->facesDrawn(), drawn) << "the picture with the focus was kept";

    // Another window takes the activation.
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(b.host.isActiveWindow());
    EXPECT_TRUE(b.alike()) << "inactive";
}

// What the window shows on the screen (its backing store, not a rendering of it): both bars
// painted by the window's own paint.
TEST(TabBar, OnTheScreenShowsWhatAPlainTabBarShows)
{
    for (int current : {0, 1, 2}) {
        SCOPED_TRACE(current);
        Bars b;
        b.both([current](QTabBar *bar) { bar->setCurrentIndex(current); });
        b.host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.host));
        QCoreApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(b.kept->facesDrawn() > 0, 5000);
        const auto onScreen = [&b](QTabBar *bar) {
            const QRect r = bar->geometry();
            return b.host.screen()->grabWindow(b.host.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
        };
        EXPECT_TRUE(samePixels(onScreen(b.kept), onScreen(b.plain)));
    }
}

struct Change {
    const char *name;
    std::function<void(Bars &)> apply;
};

TEST(TabBar, DrawsANewPictureForEveryChangeOfWhatItShows)
{
    const Change changes[] = {
        {"a caption", [](Bars &b) { b.both([](QTabBar *bar) { bar->setTabText(1, QStringLiteral("计划")); }); }},
        {"the current tab", [](Bars &b) { b.both([](QTabBar *bar) { bar->setCurrentIndex(2); }); }},
        {"the window's colours",
         [](Bars &b) {
             QPalette colours = b.host.palette();
             colours.setColor(QPalette::Window, QColor(200, 220, 180));
             colours.setColor(QPalette::Button, QColor(180, 200, 240));
             b.host.setPalette(colours);
         }},
        {"the text colour of the captions",
         [](Bars &b) {
             QPalette colours = b.host.palette();
             colours.setColor(QPalette::WindowText, Qt::darkRed);
             colours.setColor(QPalette::ButtonText, Qt::darkRed);
             b.host.setPalette(colours);
         }},
        {"a tab's own text colour", [](Bars &b) { b.both([](QTabBar *bar) { bar->setTabTextColor(0, Qt::blue); }); }},
        {"the size", [](Bars &b) { b.both([](QTabBar *bar) { bar->resize(400, 20); }); }},
        {"the font", [](Bars &b) { b.both([](QTabBar *bar) { bar->setFont(kit::layout::chineseFont(13)); }); }},
        {"a tab more", [](Bars &b) { b.both([](QTabBar *bar) { bar->addTab(QStringLiteral("附录")); }); }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        Bars b;
        ASSERT_TRUE(b.alike());
        const QImage before = b.shot(b.kept);
        const int drawn = b.kept->facesDrawn();
        c.apply(b);
        const QImage after = b.shot(b.kept);
        EXPECT_FALSE(samePixels(after, before)) << "the change does not show";
        EXPECT_TRUE(samePixels(after, b.shot(b.plain)));
        EXPECT_GT(b.kept->facesDrawn(), drawn);
    }
}

// A bar whose tabs do not fit shows the scroll arrows, and a bar with its base line draws it:
// such bars are drawn as a plain bar draws them, without pictures.
TEST(TabBar, BarsShowingMoreThanTheirTabsAreDrawnAsUsual)
{
    const Change changes[] = {
        {"too narrow for its tabs", [](Bars &b) { b.both([](QTabBar *bar) { bar->resize(120, 20); }); }},
        {"its base line", [](Bars &b) { b.both([](QTabBar *bar) { bar->setDrawBase(true); }); }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        Bars b;
        c.apply(b);
        b.host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.host));
        QCoreApplication::processEvents();
        const int drawn = b.kept->facesDrawn();
        EXPECT_TRUE(b.alike());
        EXPECT_EQ(b.kept->facesDrawn(), drawn);
    }
}

} // namespace
