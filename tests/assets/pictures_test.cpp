// The built pictures against the picture table, and the rules the program's drawing relies
// on: opaque pictures, strict masks, cursors with hot spots, strips of distinct cells.
#include "Built.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace assetstest;

namespace {

// Checks names only; sizes and pixels are left to the tests below. A picture dropped from the
// table would otherwise go unnoticed, because those tests loop over the table itself.
TEST(PictureTable, NamesEveryPictureTheProgramLoads)
{
    const Manifest &m = manifest();
    ASSERT_TRUE(m.errors.isEmpty()) << qPrintable(m.errors.join(QLatin1Char('\n')));
    ASSERT_FALSE(m.pictures.isEmpty());
    QStringList required = {"VL1", "GL", "XUAN", "GP", "HDM", "imgTitle", "imgHint", "imgGuan", "imgMGuan",
                            "imgBJB01", "imgBJF21", "imgButtonArr", "imgH", "Image2", "imgHDM", "imgBack",
                            "imgClock", "Image1", "imgQue", "frmIntro_Image1", "frmTheory_imgSou",
                            "frmTheory_imgGS", "frmTheory_imgGP", "digits", "clockDigits", "anOn",
                            "anSwitch", "anClear", "sbSwitch", "sbUpArrow", "sbDownArrow"};
    // Gives mask01 to mask07; the zero is part of the literal, so this pattern holds for single
    // digits only.
    for (int i = 1; i <= 7; ++i)
        required << QStringLiteral("mask0%1").arg(i);
    for (int i = 200; i <= 203; ++i)
        required << QStringLiteral("cursor%1").arg(i);
    // EXPECT lets the loop go on, so one run lists all the missing names.
    for (const QString &name : required)
        EXPECT_NE(m.find(name), nullptr) << qPrintable(name);
}

// Compares two outputs with the table for each picture: the packed one and its PNG preview. The
// preview path is relative, so the test must run in the folder that holds pictures.
TEST(BuiltPictures, EveryPictureIsThereAtItsSize)
{
    for (const Picture &p : manifest().pictures) {
        SCOPED_TRACE(qPrintable(p.name));
        const QImage img = built(p.name);
        ASSERT_FALSE(img.isNull()) << "not in " << (p.group == Group::Library ? "vlres.dll" : ":/layout");
        EXPECT_EQ(img.size(), QSize(p.width, p.height));
        const QImage preview(QStringLiteral("pictures/%1.png").arg(p.name));
        // A preview that cannot be loaded is a null image of size 0x0, so this check also catches
        // a missing file.
        EXPECT_EQ(preview.size(), QSize(p.width, p.height)) << "preview";
    }
    EXPECT_FALSE(QImage(QStringLiteral("pictures/contact-sheet.png")).isNull());
}

// Three cases by group: icons are clear at the corners and solid in the middle, cursors have clear
// pixels and a hot spot, and the remaining groups must have no alpha channel at all.
TEST(BuiltPictures, AreOpaqueExceptCursorsWhichCarryTheirHotSpotAndIcons)
{
    for (const Picture &p : manifest().pictures) {
        SCOPED_TRACE(qPrintable(p.name));
        const QImage img = built(p.name);
        ASSERT_FALSE(img.isNull());
        if (p.group == Group::Icon) {
            // A tile with rounded corners: clear around it, solid inside.
            ASSERT_TRUE(img.hasAlphaChannel());
            const QImage a = img.convertToFormat(QImage::Format_ARGB32);
            for (QPoint corner : {QPoint(0, 0), QPoint(p.width - 1, 0), QPoint(0, p.height - 1),
                                  QPoint(p.width - 1, p.height - 1)})
                EXPECT_EQ(qAlpha(a.pixel(corner)), 0) << "corner must be transparent";
            EXPECT_EQ(qAlpha(a.pixel(p.width / 2, p.height / 2)), 255);
            continue;
        }
        if (p.group != Group::Cursor) {
            EXPECT_FALSE(img.hasAlphaChannel());
            continue;
        }
        ASSERT_TRUE(img.hasAlphaChannel());
        const QImage a = img.convertToFormat(QImage::Format_ARGB32);
        // The fixed 31 here and the limit of 32 below take cursors to be 32x32. Only the lower
        // left and upper right corners are tested.
        EXPECT_EQ(qAlpha(a.pixel(0, 31)), 0) << "corner must be transparent";
        EXPECT_EQ(qAlpha(a.pixel(31, 0)), 0) << "corner must be transparent";
        // The hot spot travels as image text in the form "x,y". The size is asserted first because
        // both parts are indexed next.
        const QStringList hot = img.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
        ASSERT_EQ(hot.size(), 2) << "hotspot text key";
        const int hx = hot[0].toInt(), hy = hot[1].toInt();
        ASSERT_TRUE(hx >= 0 && hx < 32 && hy >= 0 && hy < 32);
        // The hot spot lies on the hand (or its outline).
        int ink = 0;
        // Looks at the 3x3 block around the hot spot, so a point one pixel off the drawn shape
        // still passes. At (0, 0) the bounds check leaves four of the nine pixels.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (a.rect().contains(hx + dx, hy + dy) && qAlpha(a.pixel(hx + dx, hy + dy)) > 0)
                    ++ink;
        EXPECT_GT(ink, 0);
    }
}

// Black in the mask marks where the sprite shows, white where the background stays. With white
// over a black sprite pixel, ANDing the mask and then ORing the sprite leaves the background
// unchanged; a stray sprite colour there would tint it.
TEST(BuiltPictures, MasksAreTwoColouredAndSpritesBlackOutsideThem)
{
    const Manifest &m = manifest();
    // A minimum count keeps the loop from passing with no pairs to look at.
    ASSERT_GE(m.pairs.size(), 5);
    for (const auto &[maskName, spriteName] : m.pairs) {
        SCOPED_TRACE(qPrintable(maskName + " / " + spriteName));
        const QImage mask = built(maskName).convertToFormat(QImage::Format_RGB32);
        const QImage sprite = built(spriteName).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(mask.isNull());
        ASSERT_EQ(mask.size(), sprite.size());
        int black = 0, white = 0, other = 0, leaks = 0, visible = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                // Drops the alpha byte, which pixel() returns as 0xFF for RGB32, so that black
                // compares as 0 and white as 0xFFFFFF.
                const QRgb mp = mask.pixel(x, y) & 0xFFFFFF, sp = sprite.pixel(x, y) & 0xFFFFFF;
                if (mp == 0) {
                    ++black;
                    visible += sp != 0;
                } else if (mp == 0xFFFFFF) {
                    ++white;
                    leaks += sp != 0;
                } else {
                    ++other;
                }
            }
        EXPECT_EQ(other, 0) << "mask pixels neither black nor white";
        EXPECT_EQ(leaks, 0) << "sprite pixels outside the mask";
        EXPECT_GT(black, 0);
        EXPECT_GT(white, 0);
        // More than half of the black area must carry colour: with 101 black pixels the limit is
        // 50, so 51 are needed.
        EXPECT_GT(visible, black / 2) << "sprite mostly black inside its mask";
    }
}

// Cuts each strip as k * cw and counts the different cells in a set; a repeated cell makes the set
// smaller than the cell count.
TEST(BuiltPictures, StripsSplitIntoWholeDistinctCells)
{
    for (const Picture &p : manifest().pictures) {
        if (p.cells < 2)
            continue;
        SCOPED_TRACE(qPrintable(p.name));
        const QImage img = built(p.name);
        ASSERT_FALSE(img.isNull());
        const int cw = p.width / p.cells;
        QSet<QByteArray> cells;
        for (int k = 0; k < p.cells; ++k) {
            // RGB32 takes four bytes a pixel, so rows have no padding. Padding bytes could make
            // equal cells look different.
            const QImage cell = img.copy(k * cw, 0, cw, p.height).convertToFormat(QImage::Format_RGB32);
            // This constructor copies the bytes, which is necessary because cell is gone at the
            // end of the pass.
            cells.insert(QByteArray(reinterpret_cast<const char *>(cell.constBits()), cell.sizeInBytes()));
        }
        EXPECT_EQ(cells.size(), p.cells) << "two cells of the strip are the same picture";
    }
}

} // namespace
