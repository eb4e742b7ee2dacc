// What a student must be able to read and see on the pictures: captions that stand out from
// their ground (a contrast of at least 4.5 : 1), a nameplate in letters of a readable size, and
// the apparatus balanced in its window.
#include "Built.h"
#include "app/view/HotSpots.h"
#include "state/ExperimentState.h"
#include "support/NamedRows.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace assetstest;

namespace {

// Relative luminance of a colour, as the contrast of text is measured for the web (WCAG 2).
double luminance(QRgb c)
{
    auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// Contrast of the letters in `box` with their ground: the ground is the commonest shade of the
// box, the letters the shade at the far end from it that the cores of their strokes reach
// (past the antialiased edges).
double letterContrast(const QImage &picture, const QRect &box)
{
    std::vector<double> shades;
    int counts[64] = {};
    const QImage p = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const double l = luminance(p.pixel(x, y));
            shades.push_back(l);
            ++counts[std::min(63, int(l * 64))];
        }
    if (shades.empty())
        return 0;
    std::sort(shades.begin(), shades.end());
    const int commonest = int(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
    const double ground = (commonest + 0.5) / 64;
    const double dark = shades[shades.size() * 3 / 100], light = shades[shades.size() * 97 / 100];
    const double letters = std::abs(light - ground) > std::abs(ground - dark) ? light : dark;
    return (std::max(ground, letters) + 0.05) / (std::min(ground, letters) + 0.05);
}

struct Caption : testing_support::NamedRow {
    const char *picture;
    QRect box; // around the letters, inside their ground
};

class CaptionContrast : public ::testing::TestWithParam<Caption> {};

TEST_P(CaptionContrast, IsAtLeastFourAndAHalfToOne)
{
    const Caption &c = GetParam();
    const QImage picture = built(QString::fromLatin1(c.picture));
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.rect().contains(c.box));
    EXPECT_GE(letterContrast(picture, c.box), 4.5);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CaptionContrast,
    ::testing::Values(Caption{{"HartmannTitle"}, "imgHDM", QRect(60, 4, 73, 14)},
                      Caption{{"HartmannFilterHint"}, "imgHDM", QRect(58, 175, 76, 11)},
                      // The numbers of the nine places, in the first setting's window.
                      Caption{{"HartmannPlaces"}, "HDM", QRect(17, 14, 10, 72)},
                      Caption{{"Nameplate"}, "VL1", QRect(324, 242, 97, 12)},
                      Caption{{"HotSpotCaption"}, "imgHint", QRect(30, 14, 140, 22)},
                      Caption{{"StepDiaphragmTitle"}, "GL", QRect(60, 162, 78, 16)}),
    testing_support::RowName());

TEST(Nameplate, IsWrittenInLettersOfAReadableSize)
{
    const QImage vl1 = built(QStringLiteral("VL1")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(vl1.isNull());
    // The brass plate at the foot of the spectrograph's body, and the dark letters on it.
    const QRect foot(318, 230, 108, 30);
    auto brass = [](QRgb c) { return qRed(c) > 170 && qGreen(c) > 140 && qBlue(c) < 160 && qRed(c) > qBlue(c) + 50; };
    QRect plate;
    for (int y = foot.top(); y <= foot.bottom(); ++y)
        for (int x = foot.left(); x <= foot.right(); ++x)
            if (brass(vl1.pixel(x, y)))
                plate |= QRect(x, y, 1, 1);
    ASSERT_FALSE(plate.isEmpty()) << "no brass nameplate";
    QRect ink;
    const QRect inside = plate.adjusted(2, 2, -2, -2);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (luminance(vl1.pixel(x, y)) < 0.05)
                ink |= QRect(x, y, 1, 1);
    EXPECT_GE(ink.height(), 10) << "letters at least 10 px high";
    EXPECT_GE(ink.width(), 7 * 12) << "seven letters side by side";
}

TEST(ApparatusPicture, StandsBalancedInTheView)
{
    const QImage vl1 = built(QStringLiteral("VL1")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(vl1.isNull());
    QRect drawn;
    for (int y = 0; y < vl1.height(); ++y)
        for (int x = 0; x < vl1.width(); ++x)
            if ((vl1.pixel(x, y) & 0xFFFFFF) != 0x8080FF)
                drawn |= QRect(x, y, 1, 1);
    const lab::Point16 origin = view::pictureOrigin;
    const int left = origin.x + drawn.left(), right = 632 - (origin.x + drawn.right() + 1);
    EXPECT_GE(std::min(left, right), 24) << "clear of the frame";
    EXPECT_LE(std::abs(left - right), 8) << "left margin " << left << ", right margin " << right;
}

TEST(ApparatusPicture, TheDischargeTubeStandsOnTheBenchAtTheArc)
{
    // The tube's glass across row 30 of its mask, and the foot it stands on (its lowest row).
    const QImage mask = built(QStringLiteral("imgMGuan")).convertToFormat(QImage::Format_RGB32);
    const QImage vl1 = built(QStringLiteral("VL1")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(mask.isNull());
    ASSERT_FALSE(vl1.isNull());
    auto black = [&](int x, int y) { return (mask.pixel(x, y) & 0xFFFFFF) == 0; };
    int first = -1, last = -1, bottom = -1;
    for (int x = 0; x < mask.width(); ++x)
        if (black(x, 30)) {
            if (first < 0)
                first = x;
            last = x;
        }
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (black(x, y))
                bottom = y;
    ASSERT_GE(first, 0);
    const lab::Point16 origin = view::pictureOrigin;
    const QPoint at = view::tubePlace - QPoint(origin.x, origin.y); // in the picture
    const int glass = at.x() + (first + last) / 2;
    // Over the slag tray, where the arc burns when the iron spectrum is taken.
    const QPoint tray = view::highlightOffset(view::slagTray);
    const QImage trayPicture = built(QStringLiteral("mask02"));
    EXPECT_GE(glass, tray.x());
    EXPECT_LT(glass, tray.x() + trayPicture.width());
    // The row under its foot is the bench, not the light-blue ground.
    EXPECT_NE(vl1.pixel(glass, at.y() + bottom + 1) & 0xFFFFFF, 0x8080FFu);
}

} // namespace
