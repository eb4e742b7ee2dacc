// A panel keeps its drawn face and copies it on every paint; the copy must always be the face the
// panel's settings give now, at the resolution of whatever it is painted on, and a picture
// control repainted over a region of several rectangles must show what a whole repaint shows.
#include "platform/ImageControl.h"
#include "support/NamedRows.h"
#include "support/PaintCount.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using platform::Bevel;
using platform::Panel;
using testing_support::NamedRow;
using testing_support::RowName;

namespace {

QImage rendered(QWidget &w, int k, const QRegion &region = QRegion())
{
    QImage out(w.size() * k, QImage::Format_RGB32);
    out.setDevicePixelRatio(k);
    out.fill(Qt::magenta);
    // A region's rendering starts at its bounding rectangle's corner; it is put back in place.
    w.render(&out, region.isEmpty() ? QPoint() : region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    return out;
}

// The classic face drawn straight onto an image: the colour, each bevel as light and dark
// lines, the border, and the caption centred in the panel's font.
QImage classicFace(QSize size, int k, platform::Color colour, Bevel outer, int border, Bevel inner,
                   const QString &caption, const QFont &font)
{
    QImage out(size * k, QImage::Format_RGB32);
    out.setDevicePixelRatio(k);
    QPainter p(&out);
    QRect r(QPoint(), size);
    p.fillRect(r, platform::toQColor(colour));
    const auto bevel = [&](Bevel b) {
        if (b == Bevel::None)
            return;
        const QColor light(255, 255, 255), dark(128, 128, 128);
        p.fillRect(r.left(), r.top(), r.width(), 1, b == Bevel::Raised ? light : dark);
        p.fillRect(r.left(), r.top(), 1, r.height(), b == Bevel::Raised ? light : dark);
        p.fillRect(r.left(), r.bottom(), r.width(), 1, b == Bevel::Raised ? dark : light);
        p.fillRect(r.right(), r.top(), 1, r.height(), b == Bevel::Raised ? dark : light);
        r.adjust(1, 1, -1, -1);
    };
    bevel(outer);
    r.adjust(border, border, -border, -border);
    bevel(inner);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(QPoint(), size), Qt::AlignCenter, caption);
    return out;
}

TEST(PanelFace, IsTheClassicFaceAtEveryResolution)
{
    QWidget parent;
    parent.resize(300, 100);
    Panel panel(&parent, 10, 10, 206, 30);
    panel.setBevelOuter(Bevel::Raised);
    panel.setBevelInner(Bevel::Lowered);
    panel.setBorderWidth(1);
    panel.setCaption(QStringLiteral("单击鼠标左、右键调节阶梯光阑"));
    for (int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rendered(panel, k), classicFace(panel.size(), k, platform::clSilver, Bevel::Raised, 1,
                                                  Bevel::Lowered, panel.caption(), panel.font()));
    }
    // Back at the first resolution after the others: the kept face follows the target.
    EXPECT_EQ(rendered(panel, 1), classicFace(panel.size(), 1, platform::clSilver, Bevel::Raised, 1,
                                              Bevel::Lowered, panel.caption(), panel.font()));
}

struct Change : NamedRow {
    std::function<void(Panel &)> apply;
};

class PanelChange : public ::testing::TestWithParam<Change> {};

// A panel painted once and then changed looks exactly like a new panel made with the change.
TEST_P(PanelChange, ShowsTheNewFaceNotTheKeptOne)
{
    const auto make = [](QWidget &parent) {
        auto *p = new Panel(&parent, 0, 0, 120, 40);
        p->setBevelInner(Bevel::Lowered);
        p->setBorderWidth(2);
        p->setCaption(QStringLiteral("电源"));
        return p;
    };
    QWidget before, fresh;
    Panel *changed = make(before);
    // Painted twice, so that its face is kept.
    (void)rendered(*changed, 1);
    (void)rendered(*changed, 1);
    GetParam().apply(*changed);
    Panel *made = make(fresh);
    GetParam().apply(*made);
    const QImage a = rendered(*changed, 1), b = rendered(*made, 1);
    EXPECT_EQ(a, b);
    // And the change did show: the face is not the one painted before it.
    Panel *plain = make(*new QWidget(&fresh));
    EXPECT_NE(a, rendered(*plain, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PanelChange,
    ::testing::Values(Change{{"caption"}, [](Panel &p) { p.setCaption(QStringLiteral("复位")); }},
                      Change{{"no_caption"}, [](Panel &p) { p.setCaption(QString()); }},
                      Change{{"caption_colour"}, [](Panel &p) { p.setCaptionColor(platform::clYellow); }},
                      Change{{"colour"}, [](Panel &p) { p.setColor(platform::clGray); }},
                      Change{{"outer_bevel"}, [](Panel &p) { p.setBevelOuter(Bevel::Lowered); }},
                      Change{{"inner_bevel"}, [](Panel &p) { p.setBevelInner(Bevel::None); }},
                      Change{{"border"}, [](Panel &p) { p.setBorderWidth(5); }},
                      Change{{"bevel_width"}, [](Panel &p) { p.setBevelWidth(3); }},
                      Change{{"size"}, [](Panel &p) { p.resize(90, 60); }},
                      Change{{"font"}, [](Panel &p) {
                                 QFont f = p.font();
                                 f.setPixelSize(20);
                                 p.setFont(f);
                             }}),
    RowName());

// A repaint of a few separate rectangles shows, inside them, what a whole repaint shows, and
// leaves the rest as it was: for the picture control, for a panel, and for a panel over a picture.
TEST(RegionRepaint, OfSeveralRectanglesMatchesAWholeRepaint)
{
    QWidget window;
    window.resize(200, 150);
    platform::ImageControl picture(&window, 0, 0, 200, 150);
    picture.ensurePicture();
    {
        platform::Canvas c = picture.canvas();
        for (int i = 0; i < 10; ++i) {
            c.setBrushColor(platform::rgb(20 * i, 255 - 20 * i, 7 * i));
            c.setPenColor(platform::rgb(20 * i, 255 - 20 * i, 7 * i));
            c.rectangle(i * 20, i * 10, i * 20 + 30, i * 10 + 60);
        }
    }
    Panel panel(&window, 40, 30, 120, 80);
    panel.setCaption(QStringLiteral("光阑"));
    QRegion region(10, 5, 50, 40);
    region += QRect(100, 60, 90, 80);
    region += QRect(30, 100, 20, 45);
    ASSERT_GT(region.rectCount(), 1);
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        const QImage whole = rendered(window, k), part = rendered(window, k, region);
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const bool inside = region.contains(QPoint(x / k, y / k));
                const QRgb expected = inside ? whole.pixel(x, y) : QColor(Qt::magenta).rgb();
                ASSERT_EQ(part.pixel(x, y), expected) << "device pixel " << x << "," << y;
            }
    }
}

} // namespace

namespace {

// A picture repaints on a change of focus only when it marks its focus, and then its mark
// follows the focus.
TEST(PictureFocus, RepaintsOnlyWhenTheFocusIsMarked)
{
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        QWidget window;
        window.resize(200, 100);
        platform::ImageControl picture(&window, 0, 0, 100, 100);
        picture.ensurePicture();
        picture.setFocusPolicy(Qt::StrongFocus);
        picture.setFocusMarked(marked);
        QWidget other(&window);
        other.setGeometry(100, 0, 100, 100);
        other.setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other.setFocus();
        QTRY_VERIFY(other.hasFocus());
        const QImage unfocused = picture.grab().toImage();
        testing_support::PaintCount counter;
        picture.installEventFilter(&counter);
        QCoreApplication::processEvents();
        counter.paints = 0;
        picture.setFocus();
        QTRY_VERIFY(picture.hasFocus());
        if (marked)
            QTRY_VERIFY(counter.paints > 0);
        QCoreApplication::processEvents();
        if (!marked) {
            EXPECT_EQ(counter.paints, 0);
        }
        EXPECT_EQ(picture.grab().toImage() != unfocused, marked);
    }
}

} // namespace
