// On a screen of device pixel ratio 2 or 3 every picture is drawn by whole pixels: each picture
// pixel becomes a k x k block of its own colour, never a smoothed blend.
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "platform/HighDpi.h"
#include "platform/Pictures.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QToolButton>
#include <gtest/gtest.h>

using testing_support::ContentFixture;
using testing_support::NamedRow;
using testing_support::named;

namespace {

// `widget` rendered at device pixel ratio k (1: as it is).
QImage renderedAt(QWidget &widget, int k)
{
    QImage out(widget.size() * k, QImage::Format_RGB32);
    out.setDevicePixelRatio(k);
    out.fill(Qt::magenta);
    widget.render(&out, QPoint(), QRegion(), QWidget::DrawChildren);
    return out;
}

// Whether `big` is `small` with every pixel repeated k times across and down; the first
// difference otherwise.
::testing::AssertionResult wholePixels(const QImage &small, const QImage &big, int k)
{
    if (big.size() != small.size() * k)
        return ::testing::AssertionFailure() << "size " << big.width() << "x" << big.height();
    const QImage s = small.convertToFormat(QImage::Format_RGB32), b = big.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != s.pixel(x / k, y / k))
                return ::testing::AssertionFailure()
                       << "device pixel " << x << "," << y << " is " << std::hex << b.pixel(x, y) << ", picture pixel "
                       << std::dec << x / k << "," << y / k << " is " << std::hex << s.pixel(x / k, y / k);
    return ::testing::AssertionSuccess();
}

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
    const QImage at1 = renderedAt(w, 1);
    EXPECT_TRUE(wholePixels(at1, renderedAt(w, k), k));
}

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
    for (int k = 1; k <= platform::largestPixelRatio; ++k) {
        SCOPED_TRACE(k);
        const QPixmap shown = button->icon().pixmap(button->iconSize(), qreal(k));
        EXPECT_EQ(shown.devicePixelRatio(), k);
        EXPECT_TRUE(wholePixels(glyph, shown.toImage(), k));
    }
}

} // namespace
