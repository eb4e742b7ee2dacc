// On a screen of device pixel ratio 2 or 3 every picture is drawn by whole pixels: each picture
// pixel becomes a k x k block of its own colour, never a smoothed blend.
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "platform/HighDpi.h"
#include "platform/Pictures.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QCoreApplication>
#include <QTest>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using testing_support::ContentFixture;
using testing_support::NamedRow;
using testing_support::named;

namespace {

// `widget` rendered at device pixel ratio k (1: as it is).
QImage renderedAt(QWidget &widget, int k)
{
    // The image holds size * k device pixels, and the ratio set on it lets the widget go on
    // painting in its own units: 100 x 50 at k = 2 fills 200 x 100 pixels.
    QImage out(widget.size() * k, QImage::Format_RGB32);
    out.setDevicePixelRatio(k);
    // Every rendering starts from the same magenta, so parts the widget leaves unpainted still
    // compare equal between ratios. DrawChildren alone leaves out the widget's own window
    // background.
    out.fill(Qt::magenta);
    widget.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

// Whether `big` is `small` with every pixel repeated k times across and down; the first
// difference otherwise.
::testing::AssertionResult wholePixels(const QImage &small, const QImage &big, int k)
{
    // The sizes must agree before the loop, because x / k and y / k are used as coordinates in the
    // small picture without a further range check.
    if (big.size() != small.size() * k)
        return ::testing::AssertionFailure() << "size " << big.width() << "x" << big.height();
    // One common format without alpha, so that pixel() compares colours only, whatever format each
    // picture came in.
    const QImage s = small.convertToFormat(QImage::Format_RGB32), b = big.convertToFormat(QImage::Format_RGB32);
    // Integer division leads each device pixel back to its source: at k = 3, columns 3, 4 and 5
    // all read picture column 1. A smoothed edge fails at its first blended pixel.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != s.pixel(x / k, y / k))
                return ::testing::AssertionFailure()
                       << "device pixel " << x << "," << y << " is " << std::hex << b.pixel(x, y) << ", picture pixel "
                       << std::dec << x / k << "," << y / k << " is " << std::hex << s.pixel(x / k, y / k);
    return ::testing::AssertionSuccess();
}

// The widget is given as a function, not a pointer to it, because the window it belongs to exists
// only after the test has built its fixture.
struct Drawn : NamedRow {
    QWidget *(*widget)(app::TfrmContent &);
    int ratio;
};

class HighDpi : public ::testing::TestWithParam<Drawn> {};

TEST_P(HighDpi, PicturesAreDrawnByWholePixels)
{
    ContentFixture f;
    f.window->camera().anOnClick(); // the stopwatch shows its digits
    ASSERT_TRUE(f.window->camera().clockPowered());
    QWidget &w = *GetParam().widget(*f.window);
    const int k = GetParam().ratio;
    // The same widget at ratio 1 is the reference, so no stored image is needed. Nothing may
    // change the widget between the two renderings.
    const QImage at1 = renderedAt(w, 1);
    EXPECT_TRUE(wholePixels(at1, renderedAt(w, k), k));
}

// The functions the rows choose from: each takes the test's own window and returns the one widget
// to render.
QWidget *apparatus(app::TfrmContent &w) { return w.imgShow; }
QWidget *plateCamera(app::TfrmContent &w) { return named(w.camera(), "imgGP"); }
QWidget *stopwatch(app::TfrmContent &w) { return named(w.camera(), "clock"); }
QWidget *counter(app::TfrmContent &w) { return named(w.grating(), "dCount"); }

INSTANTIATE_TEST_SUITE_P(
    Ratios, HighDpi,
    ::testing::Values(Drawn{{"ApparatusAtTwo"}, apparatus, 2}, Drawn{{"ApparatusAtThree"}, apparatus, 3},
                      Drawn{{"PlateCameraAtTwo"}, plateCamera, 2}, Drawn{{"StopwatchAtTwo"}, stopwatch, 2},
                      Drawn{{"StopwatchAtThree"}, stopwatch, 3}, Drawn{{"CounterAtTwo"}, counter, 2}),
    testing_support::RowName());

TEST(HighDpiIcons, ButtonGlyphsKeepTheirPixelsAtEveryRatio)
{
    ContentFixture f;
    auto *button = named<QToolButton>(f.window->camera(), "sbUpArrow");
    ASSERT_NE(button, nullptr);
    const QImage glyph = platform::layoutPicture(QStringLiteral("sbUpArrow"));
    ASSERT_FALSE(glyph.isNull());
    // The icon is asked for its usual size at ratio k, and the pixmap must carry that ratio
    // itself; one still at ratio 1 would be stretched by the painter.
    for (int k = 1; k <= platform::largestPixelRatio; ++k) {
        SCOPED_TRACE(k);
        const QPixmap shown = button->icon().pixmap(button->iconSize(), qreal(k));
        EXPECT_EQ(shown.devicePixelRatio(), k);
        EXPECT_TRUE(wholePixels(glyph, shown.toImage(), k));
    }
}

// The notebook's tabs stand inside their 20 px bar with their captions whole; the style's own
// padding made them 28 px tall, and the bar cut the captions off at the bottom at every scale.
TEST(NotebookTabs, CaptionsFitInsideTheBar)
{
    ContentFixture f;
    auto *bar = named<QTabBar>(f.window->notebook(), "sbPlan");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 3);
    // The limits come from the bar's own font, so the check holds for whichever font the machine
    // supplies.
    const int text = bar->fontMetrics().height();
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        const QRect tab = bar->tabRect(i);
        // Contains asks for the whole tab rectangle, so a tab that overhangs the bar by one pixel
        // fails.
        EXPECT_TRUE(bar->rect().contains(tab)) << tab.y() << "+" << tab.height() << " in " << bar->height();
        EXPECT_GE(tab.height(), text);
        EXPECT_GE(tab.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
    }
}

// How Qt's scale variables are rewritten before the application starts.
struct Rounded : NamedRow {
    const char *value;
    const char *scaleFactor;   // QT_SCALE_FACTOR rewritten to, or nullptr: left alone
    const char *screenFactors; // QT_SCREEN_SCALE_FACTORS rewritten to, or nullptr: left alone
};

class ScaleVariables : public ::testing::TestWithParam<Rounded> {};

TEST_P(ScaleVariables, AreRewrittenToWholeFactors)
{
    const Rounded &t = GetParam();
    const QString value = QString::fromUtf8(t.value);
    // Both functions get the same text but read different grammars. "1.5;1;2.25" is no single
    // number, so the first leaves it alone, while the second rounds each entry and gives "2;1;2".
    const std::optional<QString> scale = platform::roundedScaleFactor(value);
    const std::optional<QString> screens = platform::roundedScreenScaleFactors(value);
    // An empty optional means that the variable is not touched. It is compared as "(kept)", which
    // no rewritten value can equal.
    EXPECT_EQ(scale.value_or(QStringLiteral("(kept)")), t.scaleFactor ? QString::fromUtf8(t.scaleFactor) : QStringLiteral("(kept)"));
    EXPECT_EQ(screens.value_or(QStringLiteral("(kept)")),
              t.screenFactors ? QString::fromUtf8(t.screenFactors) : QStringLiteral("(kept)"));
}

// The decision goes by the text as well as the value: "2" is kept, but "3.0" becomes "3". In a
// named list the names, order and separators survive, and only the factors change.
INSTANTIATE_TEST_SUITE_P(
    Values, ScaleVariables,
    ::testing::Values(Rounded{{"OneAndAHalfUp"}, "1.5", "2", "2"}, Rounded{{"OneAndAQuarterDown"}, "1.25", "1", "1"},
                      Rounded{{"OneAndThreeQuartersUp"}, "1.75", "2", "2"}, Rounded{{"TwoAndAHalfUp"}, "2.5", "3", "3"},
                      Rounded{{"WholeKept"}, "2", nullptr, nullptr}, Rounded{{"WholeWithPointRewritten"}, "3.0", "3", "3"},
                      Rounded{{"BelowOneIsOne"}, "0.5", "1", "1"}, Rounded{{"ZeroIsOne"}, "0", "1", "1"},
                      Rounded{{"NotANumberKept"}, "big", nullptr, nullptr},
                      Rounded{{"ScreenList"}, "1.5;1;2.25", nullptr, "2;1;2"},
                      Rounded{{"NamedScreens"}, "HDMI-1=1.5;DP-1=2;eDP-1=1.25", nullptr, "HDMI-1=2;DP-1=2;eDP-1=1"},
                      Rounded{{"NamedScreensWhole"}, "HDMI-1=2;DP-1=1", nullptr, nullptr}),
    testing_support::RowName());

TEST(WholeScale, RoundsHalfUpAndNeverBelowOne)
{
    // 2.5 going to 3 shows that a half goes up and not to the even neighbour. NaN is listed
    // because it compares false with every number, so a plain "less than 1" test would let it
    // through.
    for (const auto &[factor, whole] : std::initializer_list<std::pair<double, int>>{
             {1.0, 1}, {1.49, 1}, {1.5, 2}, {2.0, 2}, {2.49, 2}, {2.5, 3}, {0.9, 1}, {-2.0, 1}, {std::nan(""), 1}})
        EXPECT_EQ(platform::wholeScale(factor), whole) << factor;
}

// The factor a program started with these variables really draws at: this test program is
// started again with them (it starts as the program does) and reports the device pixel ratio
// of a window of the program's size.
constexpr char scaleChildVariable[] = "SPECTRO_SCALE_CHILD";

// This also runs in the ordinary pass, where it only checks that the ratio is whole. The line for
// the parent is printed just when the child variable is set, and its wording must match the
// pattern in EffectiveScale.
TEST(ScaleProbe, ReportsTheWindowsDevicePixelRatio)
{
    QWidget window;
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.windowHandle()->devicePixelRatio();
    if (qEnvironmentVariableIsSet(scaleChildVariable))
        std::printf("device pixel ratio: %g\n", ratio);
    EXPECT_EQ(ratio, std::round(ratio)) << "a fractional ratio in this run";
}

// The variables to set for one child process, and the ratio its window must report.
struct Setting : NamedRow {
    const char *scaleFactor;   // QT_SCALE_FACTOR, or nullptr
    const char *screenFactors; // QT_SCREEN_SCALE_FACTORS, or nullptr
    const char *policy;        // QT_SCALE_FACTOR_ROUNDING_POLICY, or nullptr
    int ratio;
};

class EffectiveScale : public ::testing::TestWithParam<Setting> {};

// Qt takes its scale settings when the application object is created, so this running process
// can't try them; each row needs a process of its own.
TEST_P(EffectiveScale, IsWholeHoweverItIsSet)
{
    const Setting &t = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(scaleChildVariable), QStringLiteral("1"));
    // The offscreen platform needs no display and has a plain ratio of 1, so the result depends on
    // the variables under test.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Clears what the child would inherit from the caller; otherwise a nullptr row would test the
    // settings of the machine.
    for (const char *name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        env.remove(QLatin1String(name));
    if (t.scaleFactor)
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromUtf8(t.scaleFactor));
    if (t.screenFactors)
        env.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QString::fromUtf8(t.screenFactors));
    if (t.policy)
        env.insert(QStringLiteral("QT_SCALE_FACTOR_ROUNDING_POLICY"), QString::fromUtf8(t.policy));
    QProcess child;
    child.setProcessEnvironment(env);
    // Error output is merged in, so the assertions below can print why a child ended early.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The filter is essential: without it the child would run EffectiveScale too and start
    // children of its own.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ScaleProbe.*")});
    // False covers a child that could not be started as well as one still running after 60
    // seconds.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("device pixel ratio: (\\S+)")).match(output);
    ASSERT_TRUE(m.hasMatch()) << output.toStdString();
    // Compared as text: %g prints a whole ratio without a point, so 2 gives "2", while 1.5 would
    // give "1.5" and fail.
    EXPECT_EQ(m.captured(1), QString::number(t.ratio)) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EffectiveScale,
    ::testing::Values(Setting{{"Unset"}, nullptr, nullptr, nullptr, 1},
                      Setting{{"ScaleFactorOneAndAHalf"}, "1.5", nullptr, nullptr, 2},
                      Setting{{"ScaleFactorOneAndAQuarter"}, "1.25", nullptr, nullptr, 1},
                      Setting{{"ScreenFactorOneAndAHalf"}, nullptr, "1.5", nullptr, 2},
                      Setting{{"BothOneAndAHalf"}, "1.5", "1.5", nullptr, 4},
                      Setting{{"ScaleFactorThree"}, "3", nullptr, nullptr, 3},
                      Setting{{"PassThroughPolicyIgnored"}, "1.5", nullptr, "PassThrough", 2},
                      Setting{{"ScreenFactorTwoAndAHalfWithThePolicyFloor"}, nullptr, "2.5", "Floor", 3}),
    testing_support::RowName());

} // namespace
