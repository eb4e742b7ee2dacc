// The scroll bar that keeps its picture: the same pixels as Qt's own bar in every state, drawn
// by the style once for a state and again when the state changes; and the bitmap buttons,
// whose press is painted with the next paint pass rather than at once.
#include "KitTestSupport.h"
#include "kit/Layout.h"
#include "kit/ScrollBar.h"
#include "support/PaintCount.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kittest;

namespace {

struct BarCase : Case {
    Qt::Orientation orientation;
    QSize size;
    int minimum, maximum, value, pageStep;
    bool enabled;
};

template <typename Bar> void setUp(Bar &bar, const BarCase &c)
{
    bar.setRange(c.minimum, c.maximum);
    bar.setPageStep(c.pageStep);
    bar.setValue(c.value);
    bar.setEnabled(c.enabled);
    bar.resize(c.size);
}

QImage picture(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class KeptScrollBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(KeptScrollBar, LooksAsQtsOwnAndIsDrawnOncePerState)
{
    const BarCase &c = GetParam();
    QScrollBar plain(c.orientation);
    kit::ScrollBar kept(c.orientation);
    setUp(plain, c);
    setUp(kept, c);
    const QImage expected = picture(plain);
    EXPECT_EQ(picture(kept), expected);
    EXPECT_EQ(picture(kept), expected) << "the kept picture";
    EXPECT_EQ(kept.drawnPictures(), 1);

    // Another position is another picture, and it is Qt's again.
    const int other = c.value == c.maximum ? c.minimum : c.maximum;
    plain.setValue(other);
    kept.setValue(other);
    if (c.minimum != c.maximum) {
        EXPECT_EQ(picture(kept), picture(plain)) << "moved to " << other;
        EXPECT_EQ(kept.drawnPictures(), 2);
    }
    // So is another size.
    plain.resize(c.size + QSize(3, 5));
    kept.resize(c.size + QSize(3, 5));
    EXPECT_EQ(picture(kept), picture(plain)) << "resized";
}

INSTANTIATE_TEST_SUITE_P(
    States, KeptScrollBar,
    ::testing::Values(BarCase{{"plan_grid_at_top"}, Qt::Vertical, {14, 173}, 0, 2, 0, 7, true},
                      BarCase{{"questions_half_way"}, Qt::Vertical, {14, 228}, 0, 231, 115, 228, true},
                      BarCase{{"record_at_end"}, Qt::Vertical, {14, 181}, 0, 444, 444, 181, true},
                      BarCase{{"disabled"}, Qt::Vertical, {14, 120}, 0, 50, 10, 20, false},
                      BarCase{{"nothing_to_scroll"}, Qt::Vertical, {14, 100}, 0, 0, 0, 10, true},
                      BarCase{{"horizontal"}, Qt::Horizontal, {160, 14}, 0, 100, 30, 25, true}),
    CaseName());

// The range alone changes the handle's size: a new range is a new picture.
TEST(KeptScrollBarState, ANewRangeDrawsANewPicture)
{
    QScrollBar plain(Qt::Vertical);
    kit::ScrollBar kept(Qt::Vertical);
    for (QScrollBar *bar : {&plain, static_cast<QScrollBar *>(&kept)}) {
        bar->resize(14, 173);
        bar->setRange(0, 10);
    }
    EXPECT_EQ(picture(kept), picture(plain));
    plain.setRange(0, 200);
    kept.setRange(0, 200);
    EXPECT_EQ(picture(kept), picture(plain));
    EXPECT_EQ(kept.drawnPictures(), 2);
}

// A bar takes a few looks in turn (its window active and then not, enabled and then not): each
// is drawn once and kept, however often the bar goes back and forth between them.
// The style's gradients follow where a bar lies in its window: both bars lie at the same place.
template <typename Bar> struct BarWindow {
    QWidget window;
    Bar bar{Qt::Vertical, &window};
    BarWindow()
    {
        window.resize(40, 200);
        bar.setRange(0, 444);
        bar.setPageStep(181);
        bar.setValue(120);
        bar.setGeometry(13, 0, 14, 181);
    }
};

TEST(KeptScrollBarState, LooksTakenInTurnAreEachDrawnOnce)
{
    struct Turn {
        const char *name;
        std::function<void(QWidget &, QScrollBar &, bool)> set;
        bool pixelsDiffer;
        int faces; // the looks drawn: an active and an inactive window look alike and share one
    } turns[] = {
        {"window active, then not",
         [](QWidget &window, QScrollBar &, bool on) {
             if (on) {
                 QApplication::setActiveWindow(&window);
                 QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 5000);
             } else {
                 QApplication::setActiveWindow(nullptr);
                 QTRY_VERIFY_WITH_TIMEOUT(!window.isActiveWindow(), 5000);
             }
         },
         false, 1},
        {"enabled, then not", [](QWidget &, QScrollBar &bar, bool on) { bar.setEnabled(on); }, true, 2},
    };
    const auto looks = [](QWidget &window, QScrollBar &bar, const Turn &t) {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        std::vector<QImage> shown;
        for (int i = 0; i < 6; ++i) {
            t.set(window, bar, i % 2 == 0);
            shown.push_back(picture(bar));
        }
        window.hide();
        return shown;
    };
    for (const Turn &t : turns) {
        BarWindow<QScrollBar> plain;
        BarWindow<kit::ScrollBar> kept;
        const std::vector<QImage> expected = looks(plain.window, plain.bar, t);
        const std::vector<QImage> shown = looks(kept.window, kept.bar, t);
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], expected[i]) << t.name << ", turn " << i;
        if (t.pixelsDiffer) {
            EXPECT_NE(expected[0], expected[1]) << t.name << ": the two looks differ";
        }
        EXPECT_EQ(kept.bar.drawnPictures(), t.faces) << t.name;
    }
}

// A button held elsewhere in the window (a tab pressed that shows the bar's page) changes nothing
// of the bar: it is still put down from its picture. A press on the bar is Qt's own drawing.
TEST(KeptScrollBarState, AButtonHeldElsewhereKeepsThePicture)
{
    BarWindow<QScrollBar> plain;
    BarWindow<kit::ScrollBar> kept;
    for (QWidget *w : {&plain.window, &kept.window}) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    EXPECT_EQ(picture(kept.bar), picture(plain.bar));
    const QPoint beside(3, 100), onPage(20, 170);
    QTest::mousePress(kept.window.windowHandle(), Qt::LeftButton, {}, beside);
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
    const int kept0 = kept.bar.keptPaints();
    EXPECT_EQ(picture(kept.bar), picture(plain.bar));
    EXPECT_EQ(kept.bar.keptPaints(), kept0 + 1) << "kept while a button is held beside the bar";
    QTest::mouseRelease(kept.window.windowHandle(), Qt::LeftButton, {}, beside);

    QTest::mousePress(plain.window.windowHandle(), Qt::LeftButton, {}, onPage);
    QTest::mousePress(kept.window.windowHandle(), Qt::LeftButton, {}, onPage);
    ASSERT_EQ(kept.bar.value(), plain.bar.value());
    const int kept1 = kept.bar.keptPaints();
    EXPECT_EQ(picture(kept.bar), picture(plain.bar)) << "pressed on its page";
    EXPECT_EQ(kept.bar.keptPaints(), kept1) << "a press on the bar is drawn as Qt draws it";
    QTest::mouseRelease(plain.window.windowHandle(), Qt::LeftButton, {}, onPage);
    QTest::mouseRelease(kept.window.windowHandle(), Qt::LeftButton, {}, onPage);
}

using testing_support::PaintCount;

TEST(BitmapButton, APressIsPaintedWithTheNextPassAndStillPresses)
{
    QWidget window;
    window.resize(200, 100);
    QPushButton *button = kit::layout::bitmapButton(&window, "bbTest", 10, 10, 100, 33, QStringLiteral("添加步骤"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintCount count;
    button->installEventFilter(&count);
    int pressed = 0, clicked = 0;
    QObject::connect(button, &QPushButton::pressed, [&] { ++pressed; });
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(count.paints, 0) << "no paint inside the press";
    EXPECT_TRUE(button->updatesEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(count.paints > 0, 5000);
    const QImage down = button->grab().toImage();

    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(button->isDown());
    EXPECT_NE(button->grab().toImage(), down) << "the pressed look differs from the released one";
}

} // namespace
