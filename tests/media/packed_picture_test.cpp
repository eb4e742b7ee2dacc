// The program's own picture container: plain pixels behind a small header.
#include "platform/PackedPicture.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <memory>

using platform::packPicture;
using platform::unpackPicture;

namespace {

// Red is 10·x, green 20·y and blue 7, so no two pixels are equal and mixed-up rows or columns
// would show. Pixel (2, 1), for example, is (20, 20, 7).
QImage sample()
{
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(10 * x, 20 * y, 7));
    return image;
}

TEST(PackedPicture, RoundTripsAlignedAndMisalignedBytes)
{
    const QByteArray packed = packPicture(sample());
    // A picture without alpha takes a 12-byte header and 4 bytes per pixel: 12 + 24 = 36.
    ASSERT_EQ(packed.size(), 12 + 3 * 2 * 4);
    // One byte of offset puts the pixels off their 4-byte boundary.
    QByteArray shifted(1, '\0');
    shifted += packed;
    for (const auto &[bytes, offset] : {std::pair{packed, 0}, std::pair{shifted, 1}}) {
        for (bool copy : {false, true}) {
            const auto *data = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
            // Without a copy the picture may point into `bytes`, which the loop's list keeps alive
            // for long enough. The length drops by the offset too, 37 - 1 = 36, since a size that
            // doesn't fit the header is refused.
            const QImage image = unpackPicture(data, bytes.size() - offset, copy);
            ASSERT_EQ(image.size(), QSize(3, 2)) << offset << copy;
            // The last pixel and the first one together show that the pixels start right after the
            // header and that the row length is right.
            EXPECT_EQ(image.pixel(2, 1), qRgb(20, 20, 7));
            EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 7));
        }
    }
}

TEST(PackedPicture, DamagedDataGivesNoPicture)
{
    QByteArray packed = packPicture(sample());
    // 35 bytes where the header calls for 36.
    EXPECT_TRUE(unpackPicture(reinterpret_cast<const uchar *>(packed.constData()), packed.size() - 1, false).isNull());
    packed[4] = char(200); // width no longer matches the size
    // The pointer is taken afresh, because writing through operator[] may give the array a new
    // buffer.
    EXPECT_TRUE(unpackPicture(reinterpret_cast<const uchar *>(packed.constData()), packed.size(), false).isNull());
    EXPECT_TRUE(unpackPicture(nullptr, 0, false).isNull());
}

TEST(PackedPicture, CursorsKeepTheirAlphaAndHotSpot)
{
    QImage cursor(4, 3, QImage::Format_ARGB32);
    cursor.fill(Qt::transparent);
    cursor.setPixel(2, 1, qRgba(10, 20, 30, 255));
    // Half-transparent, so an alpha reduced to on or off would be noticed.
    cursor.setPixel(3, 2, qRgba(0, 0, 0, 128));
    cursor.setText(QStringLiteral("hotspot"), QStringLiteral("2,1"));
    const QByteArray packed = packPicture(cursor);
    // Here 20 bytes come before the pixels, 8 more than for the plain sample: 20 + 48 = 68.
    ASSERT_EQ(packed.size(), 20 + 4 * 3 * 4);
    for (bool copy : {false, true}) {
        const QImage image = unpackPicture(reinterpret_cast<const uchar *>(packed.constData()), packed.size(), copy);
        ASSERT_TRUE(image.hasAlphaChannel()) << copy;
        EXPECT_EQ(image.pixel(2, 1), qRgba(10, 20, 30, 255));
        EXPECT_EQ(qAlpha(image.pixel(3, 2)), 128);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(image.text(QStringLiteral("hotspot")), QStringLiteral("2,1"));
    }
    // An empty text counts as no hot spot when packing.
    cursor.setText(QStringLiteral("hotspot"), QString());
    const QByteArray plain = packPicture(cursor);
    EXPECT_TRUE(unpackPicture(reinterpret_cast<const uchar *>(plain.constData()), plain.size(), false)
                    .text(QStringLiteral("hotspot"))
                    .isEmpty())
        << "no hot spot, no text";
}

TEST(PackedPicture, OtherFormatsAreNotRead)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sample().save(&buffer, "PNG"));
    EXPECT_TRUE(unpackPicture(reinterpret_cast<const uchar *>(png.constData()), png.size(), false).isNull());
}

// A picture over a mapped file keeps the mapping until the picture and all its copies are gone;
// drawing on it gives it pixels of its own.
TEST(PackedPicture, InPlacePicturesHoldOnToTheirBytes)
{
    const QByteArray packed = packPicture(sample());
    bool released = false;
    // The deleter frees nothing, as `packed` owns the bytes; it just records when the last holder
    // lets go.
    std::shared_ptr<const void> owner(packed.constData(), [&](const void *) { released = true; });
    const auto *data = reinterpret_cast<const uchar *>(packed.constData());
    QImage image = unpackPicture(data, packed.size(), owner);
    // Drops the test's own share, which leaves the picture as the holder.
    owner.reset();
    ASSERT_FALSE(released) << "the picture holds the bytes";
    EXPECT_EQ(image.constBits(), data + 12) << "in place, no copy";
    QImage copy = image;
    image = QImage();
    EXPECT_FALSE(released) << "a copy holds them too";
    // QImage copies pixels it was given as read-only before the first write, even with no other
    // image sharing them. That lets go of the old data and with it the last share of the owner.
    copy.setPixel(0, 0, qRgb(1, 2, 3));
    EXPECT_TRUE(released) << "drawing detached the copy";
    // Byte 12 is the blue of pixel (0, 0) in little-endian order. A write in place would have
    // turned 7 into 3.
    EXPECT_EQ(packed.constData()[12], char(7)) << "the bytes themselves are never written";
}

} // namespace
