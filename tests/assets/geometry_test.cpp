// Where the drawn parts must stand so that the program's fixed coordinates meet them:
// electrode rods and holders, the diaphragm hole, the apparatus clear of the caption box, each
// part whole inside its highlight, the tube and the lenses on the arc's row, knob cells inside
// their panels, kit strips matching their controls, answer blanks free.
#include "Built.h"
#include "app/view/HotSpots.h"
#include "kit/AnNiu.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace assetstest;

namespace {

const QRgb kLightBlue = qRgb(128, 128, 255);

bool isBlack(QRgb c) { return (c & 0xFFFFFF) == 0; }

// Extent of the black (sprite) area of a mask.
QRect blackArea(const QImage &mask)
{
    QRect r;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (isBlack(mask.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

struct SpriteEdge {
    const char *mask;
    const char *edge;
    int expected;
};

class ElectrodeSprite : public ::testing::TestWithParam<SpriteEdge> {};

// Levelled: upper rod drawn at row 28 ends at row 134, lower rod drawn at row 140 starts
// there; the side-view holders drawn at x 0 and x -28 end at x 91 (meet at 92).
TEST_P(ElectrodeSprite, ReachesTheLevelledMeetingPoint)
{
    const SpriteEdge c = GetParam();
    const QImage mask = built(QString::fromLatin1(c.mask));
    ASSERT_FALSE(mask.isNull());
    const QRect r = blackArea(mask);
    const std::string edge = c.edge;
    const int value = edge == "bottom" ? r.bottom() : edge == "top" ? r.top() : r.right();
    EXPECT_EQ(value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Levelled, ElectrodeSprite,
    ::testing::Values(SpriteEdge{"imgBJF01", "bottom", 106}, SpriteEdge{"imgBJF02", "top", 0},
                      SpriteEdge{"imgBJFF01", "right", 91}, SpriteEdge{"imgBJFF21", "right", 119}),
    [](const ::testing::TestParamInfo<SpriteEdge> &info) { return std::string(info.param.mask); });

TEST(ElectrodeSprite, RodTipsStandOnTheRodAxis)
{
    // Both rods are drawn at the same x; their tips must face each other.
    for (const char *name : {"imgBJF01", "imgBJF02"}) {
        SCOPED_TRACE(name);
        const QImage mask = built(QString::fromLatin1(name));
        const int row = QString::fromLatin1(name) == "imgBJF01" ? mask.height() - 1 : 0;
        int first = -1, last = -1;
        for (int x = 0; x < mask.width(); ++x)
            if (isBlack(mask.pixel(x, row))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        ASSERT_GE(first, 0);
        EXPECT_NEAR((first + last) / 2.0, 12.5, 1.0);
        EXPECT_LE(last - first, 4) << "a tip, not a flat end";
    }
}

TEST(DiaphragmPicture, MiddleHoleIsTheLavenderBar)
{
    const QImage h = built(QStringLiteral("imgH"));
    ASSERT_FALSE(h.isNull());
    auto lavender = [](QRgb c) { return qBlue(c) > 200 && qRed(c) > qGreen(c) + 10 && qRed(c) < qBlue(c); };
    for (int y = 66; y <= 76; ++y)
        for (int x = 43; x <= 73; ++x)
            ASSERT_TRUE(lavender(h.pixel(x, y))) << x << "," << y;
    for (int y = 66; y <= 76; ++y) {
        EXPECT_FALSE(lavender(h.pixel(42, y)));
        EXPECT_FALSE(lavender(h.pixel(74, y)));
    }
    for (int x = 43; x <= 73; ++x) {
        EXPECT_FALSE(lavender(h.pixel(x, 64)));
        EXPECT_FALSE(lavender(h.pixel(x, 77)));
    }
}

TEST(ApparatusPicture, LeavesTheTitleRowAndCaptionBoxToTheView)
{
    const QImage vl = built(QStringLiteral("VL1"));
    ASSERT_FALSE(vl.isNull());
    const QPoint origin(view::pictureOrigin.x, view::pictureOrigin.y);
    EXPECT_LE(origin.x() + vl.width(), 632);
    EXPECT_LE(origin.y() + vl.height(), view::titleTop) << "the title row";
    const platform::Rect caption = view::captionBox;
    const QRect box = QRect(caption.left, caption.top, caption.right - caption.left,
                            caption.bottom - caption.top).translated(-origin);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ASSERT_EQ(vl.pixel(x, y) & 0xFFFFFF, kLightBlue & 0xFFFFFF) << x << "," << y;
    // The highlight pictures lie inside the apparatus and stay out of the caption box.
    for (int i = 0; i < view::hotSpotCount; ++i) {
        SCOPED_TRACE(i + 1);
        const QImage hl = built(QStringLiteral("mask0%1").arg(i + 1));
        ASSERT_FALSE(hl.isNull());
        const QRect r(view::highlightOffset(i + 1), hl.size());
        EXPECT_TRUE(vl.rect().contains(r));
        EXPECT_FALSE(r.intersects(box));
        // Hot spots sensitive only some way in from each side must keep some width.
        EXPECT_GE(hl.width() - 2 * view::sideInset(i + 1), 15);
        // The highlight shows the same place, lit: mostly like the apparatus, but not equal.
        const QImage under = vl.copy(r).convertToFormat(QImage::Format_RGB32);
        const QImage lit = hl.convertToFormat(QImage::Format_RGB32);
        int same = 0, alike = 0, total = r.width() * r.height();
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const QRgb a = under.pixel(x, y), b = lit.pixel(x, y);
                same += a == b;
                alike += std::abs(qRed(a) - qRed(b)) <= 64 && std::abs(qGreen(a) - qGreen(b)) <= 64 &&
                         std::abs(qBlue(a) - qBlue(b)) <= 64;
            }
        EXPECT_LT(same, total) << "nothing highlighted";
        EXPECT_GT(alike, total * 6 / 10) << "not the same place of the apparatus";
    }
}

// The columns, from the left, where row `y` of `picture` (placed at `at` in the apparatus
// picture) has a pixel that `wanted` accepts.
template <typename Pred>
QList<int> columnsOnRow(const QImage &picture, QPoint at, int y, int from, int to, Pred wanted)
{
    QList<int> found;
    for (int x = std::max(from, at.x()); x < std::min(to, at.x() + picture.width()); ++x)
        if (y >= at.y() && y < at.y() + picture.height() && wanted(picture.pixel(x - at.x(), y - at.y())))
            found << x;
    return found;
}

// What a highlight picture lights and outlines: where it differs from the apparatus under it.
QRect litArea(const QImage &vl1, const QImage &highlight, QPoint at)
{
    QRect lit;
    for (int y = 0; y < highlight.height(); ++y)
        for (int x = 0; x < highlight.width(); ++x)
            if ((highlight.pixel(x, y) & 0xFFFFFF) != (vl1.pixel(at + QPoint(x, y)) & 0xFFFFFF))
                lit |= QRect(x, y, 1, 1);
    return lit;
}

// Each highlight picture holds its part whole, outline and all: what it lights stays off its
// edges, so no part is cut where its highlight ends. Only the stand runs over three of them: its
// column and the arms that hold the rods over the arc reach above and to the right of its hot
// spot, and its base plate lies on the table along its lower edge.
TEST(ApparatusPicture, EachHighlightHoldsItsWholePart)
{
    const QImage vl1 = built(QStringLiteral("VL1")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(vl1.isNull());
    struct Row {
        int hotSpot;
        Qt::Edges runsOver;
    };
    const Row rows[] = {{view::electrodeStand, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge},
                        {view::slagTray, {}},
                        {view::lens, {}},
                        {view::stepDiaphragmLens, {}},
                        {view::hartmannDiaphragm, {}},
                        {view::gratingAdjustment, {}},
                        {view::plateCamera, {}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.hotSpot);
        const QImage hl = built(QStringLiteral("mask0%1").arg(row.hotSpot)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(hl.isNull());
        const QPoint at = view::highlightOffset(row.hotSpot);
        ASSERT_TRUE(vl1.rect().contains(QRect(at, hl.size())));
        const QRect lit = litArea(vl1, hl, at);
        ASSERT_FALSE(lit.isEmpty());
        EXPECT_GT(lit.left(), 0) << "cut on the left";
        EXPECT_TRUE(row.runsOver & Qt::TopEdge || lit.top() > 0) << "cut at the top";
        EXPECT_TRUE(row.runsOver & Qt::RightEdge || lit.right() < hl.width() - 1) << "cut on the right";
        EXPECT_TRUE(row.runsOver & Qt::BottomEdge || lit.bottom() < hl.height() - 1) << "cut at the bottom";
    }
}

// The discharge tube stands in front of the slit where the arc burns: its glowing capillary
// crosses the row of the arc, and along that row its light meets the glass of the lens, then of
// the lens with the transmission diaphragm, then the Hartmann diaphragm over the slit.
TEST(ApparatusPicture, TubeLensesAndSlitShareTheArcsRow)
{
    const QImage vl1 = built(QStringLiteral("VL1")).convertToFormat(QImage::Format_RGB32);
    const QImage tube = built(QStringLiteral("imgGuan")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(vl1.isNull());
    ASSERT_FALSE(tube.isNull());
    // The arc: the brightest spot above the slag tray.
    const QRect tray(view::highlightOffset(view::slagTray), built(QStringLiteral("mask02")).size());
    ASSERT_FALSE(tray.isEmpty());
    QPoint arc;
    int brightest = -1;
    for (int y = 0; y < tray.top(); ++y)
        for (int x = tray.left(); x <= tray.right(); ++x) {
            const QRgb c = vl1.pixel(x, y);
            if (qRed(c) + qGreen(c) + qBlue(c) > brightest) {
                brightest = qRed(c) + qGreen(c) + qBlue(c);
                arc = {x, y};
            }
        }
    ASSERT_GT(brightest, 3 * 220) << "no arc burning over the tray";

    const lab::Point16 origin = view::pictureOrigin;
    const QPoint tubeAt = view::tubePlace - QPoint(origin.x, origin.y);
    auto glow = [](QRgb c) { return qRed(c) > 150 && qBlue(c) > 150 && qGreen(c) + 40 < qRed(c); };
    const QList<int> capillary = columnsOnRow(tube, tubeAt, arc.y(), 0, vl1.width(), glow);
    ASSERT_FALSE(capillary.isEmpty()) << "the capillary does not cross the arc's row " << arc.y();

    auto glass = [](QRgb c) { return qBlue(c) > 180 && qGreen(c) > 150 && qRed(c) < qGreen(c); };
    int reached = capillary.last();
    for (int lens : {view::lens, view::stepDiaphragmLens}) {
        SCOPED_TRACE(lens);
        const QImage hl = built(QStringLiteral("mask0%1").arg(lens));
        ASSERT_FALSE(hl.isNull());
        const QPoint at = view::highlightOffset(lens);
        const int inset = view::sideInset(lens);
        const QList<int> found = columnsOnRow(vl1, {}, arc.y(), at.x() + inset, at.x() + hl.width() - inset, glass);
        ASSERT_FALSE(found.isEmpty()) << "no glass on the arc's row";
        EXPECT_GT(found.first(), reached) << "out of order along the light";
        reached = found.last();
    }
    const QImage hartmann = built(QStringLiteral("mask05")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(hartmann.isNull());
    const QPoint at = view::highlightOffset(view::hartmannDiaphragm);
    const QRect lit = litArea(vl1, hartmann, at).translated(at);
    EXPECT_TRUE(lit.top() < arc.y() && arc.y() < lit.bottom()) << "the diaphragm stands off the arc's row";
    EXPECT_GT(lit.left(), reached) << "the diaphragm before a lens";
}

// The knobs as the panels place them: each cell of the knob's strip fits inside the panel.
struct KnobFit : testing_support::NamedRow {
    kit::TLXuanNiu *(*knob)(app::TfrmContent &);
};

class KnobCell : public ::testing::TestWithParam<KnobFit> {};

TEST_P(KnobCell, FitsInsideItsPanel)
{
    testing_support::ContentFixture f;
    kit::TLXuanNiu *knob = GetParam().knob(*f.window);
    ASSERT_NE(knob, nullptr);
    const Picture *p = manifest().find(QString::fromLatin1(GetParam().name));
    ASSERT_NE(p, nullptr);
    const QSize cell(p->width / p->cells, p->height);
    const QWidget *panel = knob->parentWidget();
    EXPECT_EQ(knob->cellCount(), p->cells) << "one picture per knob position";
    EXPECT_LE(knob->x() + cell.width(), panel->width());
    EXPECT_LE(knob->y() + cell.height(), panel->height());
    EXPECT_GE(cell.width(), 40) << "big enough to grip";
}

INSTANTIATE_TEST_SUITE_P(
    Panels, KnobCell,
    ::testing::Values(KnobFit{{"GL"}, [](app::TfrmContent &w) { return testing_support::named<kit::TLXuanNiu>(w.stepDiaphragm(), "xuGL"); }},
                      KnobFit{{"HDM"}, [](app::TfrmContent &w) { return testing_support::named<kit::TLXuanNiu>(w.hartmann(), "HDM"); }},
                      KnobFit{{"XUAN"}, [](app::TfrmContent &w) { return testing_support::named<kit::TLXuanNiu>(w.grating(), "xuan"); }}),
    testing_support::RowName());

// The strips of the kit's controls give each control the size the panel lays out for it.
struct ControlFit : testing_support::NamedRow {
    int cellsShown; // cells side by side in the control
    QWidget *(*control)(app::TfrmContent &);
};

class KitStrip : public ::testing::TestWithParam<ControlFit> {};

TEST_P(KitStrip, GivesItsControlTheLaidOutSize)
{
    testing_support::ContentFixture f;
    const ControlFit c = GetParam();
    const Picture *p = manifest().find(QString::fromLatin1(c.name));
    ASSERT_NE(p, nullptr);
    const QWidget *control = c.control(*f.window);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(QSize(p->width / p->cells * c.cellsShown, p->height), control->size());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, KitStrip,
    ::testing::Values(
        // four digits and the decimal point
        ControlFit{{"digits"}, 5, [](app::TfrmContent &w) -> QWidget * { return testing_support::named<kit::TDCounter>(w.grating(), "dCount"); }},
        ControlFit{{"clockDigits"}, 8, [](app::TfrmContent &w) -> QWidget * { return testing_support::named<kit::TClock>(w.camera(), "clock"); }},
        ControlFit{{"anOn"}, 1, [](app::TfrmContent &w) -> QWidget * { return testing_support::named<kit::TAnNiu>(w.camera(), "anOn"); }},
        ControlFit{{"anSwitch"}, 1, [](app::TfrmContent &w) -> QWidget * { return testing_support::named<kit::TAnNiu>(w.camera(), "anSwitch"); }},
        ControlFit{{"anClear"}, 1, [](app::TfrmContent &w) -> QWidget * { return testing_support::named<kit::TAnNiu>(w.camera(), "anClear"); }},
        ControlFit{{"imgButtonArr"}, 1, [](app::TfrmContent &w) -> QWidget * { return testing_support::named<platform::ImageControl>(w.electrodes(), "imgB1"); }}),
    testing_support::RowName());

TEST(StopwatchStrip, LitCellsAreRedAndUnlitCellsGrey)
{
    const QImage s = built(QStringLiteral("clockDigits")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(s.isNull());
    const int cw = s.width() / 13;
    auto count = [&](int cell, auto pred) {
        int n = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = cell * cw; x < (cell + 1) * cw; ++x)
                n += pred(s.pixel(x, y));
        return n;
    };
    auto red = [](QRgb c) { return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90; };
    auto grey = [](QRgb c) { return qRed(c) > 50 && qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); };
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE(k);
        const bool lit = k < 10 || k == 11;
        EXPECT_EQ(count(k, red) > 0, lit);
        if (!lit) {
            EXPECT_GT(count(k, grey), 0);
        }
    }
    EXPECT_GT(count(8, red), count(1, red)) << "8 lights all seven segments, 1 only two";
    EXPECT_EQ(s.pixel(0, 0) & 0xFFFFFF, 0u) << "segments on black";
}

TEST(QuestionPage, AnswerFieldsSitInBlanks)
{
    const QImage q = built(QStringLiteral("imgQue")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(q.isNull());
    auto ink = [&](QRect r) {
        int n = 0;
        r &= q.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += qGray(q.pixel(x, y)) < 110;
        return n;
    };
    testing_support::ContentFixture window;
    const plan::NotebookPanel &notebook = window.window->notebook();
    for (int i = 1; i <= 7; ++i) {
        const QByteArray name = "me" + QByteArray::number(i);
        const QLineEdit *edit = testing_support::named<QLineEdit>(notebook, name.constData());
        ASSERT_NE(edit, nullptr);
        const QPoint f = edit->pos();
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(f.x()).arg(f.y()).toStdString());
        EXPECT_EQ(ink(QRect(f, QSize(20, 14))), 0) << "text under the answer field";
        EXPECT_GT(ink(QRect(f.x() - 8, f.y(), 8, 15)), 0) << "no opening bracket";
        EXPECT_GT(ink(QRect(f.x() + 20, f.y(), 8, 15)), 0) << "no closing bracket";
    }
    const QPushButton *check = testing_support::named<QPushButton>(notebook, "bbCheck");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(ink(check->geometry()), 0) << "the check button's place must stay clear";
}

} // namespace
