// Where the drawn parts must stand so that the program's fixed coordinates meet them:
// electrode rods and holders, the diaphragm hole, the apparatus clear of the caption box,
// knob cells inside their panels, kit strips matching their controls, answer blanks free.
#include "Built.h"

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
    const QPoint origin(100, 20);
    EXPECT_LE(origin.x() + vl.width(), 632);
    EXPECT_LE(origin.y() + vl.height(), 380) << "title row starts at 380";
    const QRect box = QRect(QPoint(300, 300), QPoint(499, 349)).translated(-origin);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ASSERT_EQ(vl.pixel(x, y) & 0xFFFFFF, kLightBlue & 0xFFFFFF) << x << "," << y;
    // The highlight pictures lie inside the apparatus and stay out of the caption box.
    const QPoint at[7] = {{2, 167}, {148, 204}, {210, 155}, {258, 144}, {291, 129}, {333, 159}, {390, 126}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        const QImage hl = built(QStringLiteral("mask0%1").arg(i + 1));
        ASSERT_FALSE(hl.isNull());
        const QRect r(at[i], hl.size());
        EXPECT_TRUE(vl.rect().contains(r));
        EXPECT_FALSE(r.intersects(box));
        // Hot spots 3 and 4 are sensitive 15 px in from each side: leave them some width.
        if (i == 2 || i == 3) {
            EXPECT_GE(hl.width() - 30, 15);
        }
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

struct Fit {
    const char *strip;
    QPoint at;     // place of the control in its panel
    QSize panel;   // the panel it sits in
};

class KnobCell : public ::testing::TestWithParam<Fit> {};

TEST_P(KnobCell, FitsInsideItsPanel)
{
    const Fit f = GetParam();
    const Picture *p = manifest().find(QString::fromLatin1(f.strip));
    ASSERT_NE(p, nullptr);
    const QSize cell(p->width / p->cells, p->height);
    EXPECT_LE(f.at.x() + cell.width(), f.panel.width());
    EXPECT_LE(f.at.y() + cell.height(), f.panel.height());
    EXPECT_GE(cell.width(), 40) << "big enough to grip";
}

INSTANTIATE_TEST_SUITE_P(Panels, KnobCell,
                         ::testing::Values(Fit{"GL", {3, 3}, {206, 195}}, Fit{"HDM", {54, 49}, {182, 198}},
                                           Fit{"XUAN", {85, 30}, {176, 144}}),
                         [](const ::testing::TestParamInfo<Fit> &info) { return std::string(info.param.strip); });

struct ControlSize {
    const char *strip;
    int cellsShown; // cells side by side in the control
    QSize control;
};

class KitStrip : public ::testing::TestWithParam<ControlSize> {};

TEST_P(KitStrip, GivesItsControlTheLaidOutSize)
{
    const ControlSize c = GetParam();
    const Picture *p = manifest().find(QString::fromLatin1(c.strip));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(QSize(p->width / p->cells * c.cellsShown, p->height), c.control);
}

INSTANTIATE_TEST_SUITE_P(Controls, KitStrip,
                         ::testing::Values(ControlSize{"digits", 5, {60, 24}}, ControlSize{"clockDigits", 8, {128, 27}},
                                           ControlSize{"anOn", 1, {33, 17}}, ControlSize{"anSwitch", 1, {34, 20}},
                                           ControlSize{"anClear", 1, {34, 19}},
                                           ControlSize{"imgButtonArr", 1, {42, 42}}),
                         [](const ::testing::TestParamInfo<ControlSize> &info) { return std::string(info.param.strip); });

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
    const QPoint fields[7] = {{272, 70}, {40, 154}, {325, 208}, {129, 223}, {309, 238}, {227, 309}, {201, 369}};
    for (const QPoint f : fields) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(f.x()).arg(f.y()).toStdString());
        EXPECT_EQ(ink(QRect(f, QSize(20, 14))), 0) << "text under the answer field";
        EXPECT_GT(ink(QRect(f.x() - 8, f.y(), 8, 15)), 0) << "no opening bracket";
        EXPECT_GT(ink(QRect(f.x() + 20, f.y(), 8, 15)), 0) << "no closing bracket";
    }
    EXPECT_EQ(ink(QRect(184, 426, 89, 33)), 0) << "the check button's place must stay clear";
}

} // namespace
