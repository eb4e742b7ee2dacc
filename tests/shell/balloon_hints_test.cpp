// The program's balloon hints: DanHint1 on the main window, and the balloons of the stopwatch
// buttons and the view switch over the floating panels.
#include "kit/AnNiu.h"
#include "kit/Danhint.h"
#include "kit/Layout.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kit::TNewHint;
using testing_support::ContentFixture;

namespace {

TNewHint *balloon()
{
    return kit::hints::hintWindow();
}

bool balloonShown()
{
    return balloon() && balloon()->isVisible();
}

::testing::AssertionResult samePixels(const QImage &shown, const QRect &area, const QImage &expected)
{
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if ((shown.pixel(area.topLeft() + QPoint(x, y)) & 0xffffff) != (expected.pixel(x, y) & 0xffffff))
                return ::testing::AssertionFailure() << "first difference at " << area.x() + x << ","
                                                     << area.y() + y;
    return ::testing::AssertionSuccess();
}

// The main window shown, with the camera and the electrode panels open at their places.
struct Program {
    Program()
    {
        f.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
        camera().move(100, 50);
        camera().show();
        electrodes().move(100, 50);
    }
    ~Program() { kit::hints::cancelHint(); }
    photographing::CameraPanel &camera() { return f.window->camera(); }
    apparatus::ElectrodePanel &electrodes() { return f.window->electrodes(); }
    // The stopwatch buttons and the view switch, found by their names.
    QWidget *onOff() { return testing_support::named(camera(), "anOn"); }
    QWidget *viewSwitch() { return testing_support::named(electrodes(), "sbSwitch"); }

    // Rests the pointer on the middle of `control` until its balloon shows. The pointer comes
    // from elsewhere, for the platform gives no move to where it already is.
    QPoint hover(QWidget *control)
    {
        awayFromTheButtons();
        movePointer(control, control->rect().center());
        EXPECT_FALSE(balloonShown()) << "not before the pause";
        EXPECT_TRUE(QTest::qWaitFor(balloonShown, 2000));
        return control->mapToGlobal(control->rect().center());
    }
    void awayFromTheButtons() { movePointer(f.window->imgShow, QPoint(20, 20)); }
    // The platform's own pointer move.
    static void movePointer(QWidget *w, QPoint local)
    {
        // A double-click in QTest leaves its button pressed in the application's book-keeping;
        // with a button held no hint would show.
        QWidget sink;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton})
            if (QGuiApplication::mouseButtons() & b)
                QTest::mouseRelease(&sink, b);
        QCursor::setPos(w->mapToGlobal(local));
        QCoreApplication::processEvents();
    }

    ContentFixture f;
};

TEST(ProgramHints, DanHint1OnTheMainWindowIsBlueBold13PixelsWithA100MsPause)
{
    ContentFixture f;
    kit::TDanHint *h = f.window->DanHint1;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->objectName(), QStringLiteral("DanHint1"));
    EXPECT_EQ(h->parent(), f.window.get());
    EXPECT_EQ(kit::TDanHint::first(), h);
    EXPECT_EQ(h->hintFont().face.pixelSize(), 13);
    EXPECT_TRUE(h->hintFont().face.bold());
    EXPECT_FALSE(h->hintFont().face.italic());
    EXPECT_EQ(h->hintFont().color, platform::rgb(0, 0, 255));
    // Where there is no "System" face, the program's Chinese face stands in for it.
    if (QFontDatabase::hasFamily(QStringLiteral("System")))
        EXPECT_EQ(h->hintFont().face.family(), QStringLiteral("System"));
    else
        EXPECT_EQ(h->hintFont().face.family(), kit::layout::chineseFont(13).family());
    EXPECT_EQ(h->hintPauseTime(), 100);
    EXPECT_EQ(kit::hints::hintPause(), 100);
    EXPECT_EQ(h->hintColor(), platform::clYellow);
}

struct ButtonCase : testing_support::NamedRow {
    const char *button; // its object name
    const char *hint;
};

class StopwatchButtonHints : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(StopwatchButtonHints, BalloonAboveThePointerWithTheButtonsHint)
{
    Program p;
    QWidget *button = testing_support::named(p.camera(), GetParam().button);
    ASSERT_NE(button, nullptr);
    const QPoint pointer = p.hover(button);
    ASSERT_TRUE(balloonShown());
    EXPECT_EQ(balloon()->caption(), QLatin1String(GetParam().hint));
    const QPoint tip = balloon()->geometry().topLeft() + kit::balloon::tail(balloon()->size(), balloon()->Direction).a3;
    EXPECT_EQ(tip, pointer - QPoint(0, 5)) << "the tail's tip is 5 pixels above the pointer";
    p.awayFromTheButtons();
    EXPECT_FALSE(balloonShown());
}

// Start and Reset are disabled at start; their hints show all the same.
INSTANTIATE_TEST_SUITE_P(Buttons, StopwatchButtonHints,
                         ::testing::Values(ButtonCase{{"OnOff"}, "anOn", "On/Off"},
                                           ButtonCase{{"StartPause"}, "anSwitch", "Start/Pause"},
                                           ButtonCase{{"Reset"}, "anClear", "Reset"}),
                         testing_support::RowName());

TEST(ProgramHints, TheOnOffBalloonShowsItsTextOverThePanelBehindIt)
{
    Program p;
    const QPoint pointer = p.hover(p.onOff());
    ASSERT_TRUE(balloonShown());
    TNewHint &b = *balloon();
    EXPECT_EQ(b.Direction, kit::THintDirection::hdUpRight);
    EXPECT_EQ(b.geometry().topLeft().x(), pointer.x());
    const QImage shown = b.shownImage();

    // The text in DanHint1's font, exactly as drawn alone on the balloon's yellow.
    const kit::HintFont &font = p.f.window->DanHint1->hintFont();
    const QSize extent = kit::balloon::hintRect(font.face, QStringLiteral("On/Off"), 800) - QSize(6, 2);
    QImage text(extent, QImage::Format_RGB32);
    text.fill(platform::toQColor(platform::clYellow));
    {
        QPainter painter(&text);
        painter.setFont(font.face);
        painter.setPen(platform::toQColor(font.color));
        painter.drawText(text.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QStringLiteral("On/Off"));
    }
    EXPECT_TRUE(samePixels(shown, QRect(QPoint(8, 3), extent), text));

    // Outside the balloon's rounding the window shows the main window as it was.
    const QImage screen = p.f.window->grab().toImage();
    const QPoint corner = p.f.window->mapFromGlobal(b.geometry().topLeft());
    EXPECT_EQ(shown.pixel(0, 0), screen.pixel(corner));
}

struct HideCase : testing_support::NamedRow {
    void (*act)(Program &);
};

class HidingTheBalloon : public ::testing::TestWithParam<HideCase> {};

TEST_P(HidingTheBalloon, AsTheToolkitHidesHints)
{
    Program p;
    p.hover(p.onOff());
    ASSERT_TRUE(balloonShown());
    GetParam().act(p);
    EXPECT_FALSE(balloonShown());
    // It comes back only after the pointer has rested again.
    QTest::qWait(250);
    EXPECT_FALSE(balloonShown());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, HidingTheBalloon,
    ::testing::Values(HideCase{{"PointerLeaves"}, [](Program &p) { p.awayFromTheButtons(); }},
                      HideCase{{"Click"},
                               [](Program &p) {
                                   QWidget *on = p.onOff();
                                   QTest::mouseClick(on, Qt::LeftButton, {}, on->rect().center());
                               }},
                      HideCase{{"Key"}, [](Program &p) { QTest::keyClick(p.f.window.get(), Qt::Key_Space); }},
                      HideCase{{"PanelHidden"}, [](Program &p) { p.camera().hide(); }}),
    testing_support::RowName());

TEST(ProgramHints, TheViewSwitchShowsItsBalloonAndItsStatusLineBesideIt)
{
    Program p;
    p.camera().hide();
    p.electrodes().show();
    const QPoint pointer = p.hover(p.viewSwitch());
    ASSERT_TRUE(balloonShown());
    EXPECT_EQ(balloon()->caption(), QStringLiteral("切换观察视角"));
    auto *status = testing_support::named<platform::Panel>(p.electrodes(), "palTitle04");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->caption(), QStringLiteral("切换观察视角"));
    const QPoint tip = balloon()->geometry().topLeft() + kit::balloon::tail(balloon()->size(), balloon()->Direction).a3;
    EXPECT_EQ(tip, pointer - QPoint(0, 5));
}

} // namespace
