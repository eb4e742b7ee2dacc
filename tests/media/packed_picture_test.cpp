// The program's own picture container: plain pixels behind a small header.
#include "platform/PackedPicture.h"

#include <QBuffer>
#include <gtest/gtest.h>

using platform::packPicture;
using platform::unpackPicture;

namespace {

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
    ASSERT_EQ(packed.size(), 12 + 3 * 2 * 4);
    // One byte of offset puts the pixels off their 4-byte boundary.
    QByteArray shifted(1, '\0');
    shifted += packed;
    for (const auto &[bytes, offset] : {std::pair{packed, 0}, std::pair{shifted, 1}}) {
        for (bool copy : {false, true}) {
            const auto *data = reinterpret_cast<const uchar *>(bytes.constData()) + offset;
            const QImage image = unpackPicture(data, bytes.size() - offset, copy);
            ASSERT_EQ(image.size(), QSize(3, 2)) << offset << copy;
            EXPECT_EQ(image.pixel(2, 1), qRgb(20, 20, 7));
            EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 7));
        }
    }
}

TEST(PackedPicture, DamagedDataGivesNoPicture)
{
    QByteArray packed = packPicture(sample());
    EXPECT_TRUE(unpackPicture(reinterpret_cast<const uchar *>(packed.constData()), packed.size() - 1, false).isNull());
    packed[4] = char(200); // width no longer matches the size
    EXPECT_TRUE(unpackPicture(reinterpret_cast<const uchar *>(packed.constData()), packed.size(), false).isNull());
    EXPECT_TRUE(unpackPicture(nullptr, 0, false).isNull());
}

TEST(PackedPicture, OtherFormatsGoThroughQtsReaders)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sample().save(&buffer, "PNG"));
    const QImage image = unpackPicture(reinterpret_cast<const uchar *>(png.constData()), png.size(), false);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 20, 7));
}

} // namespace
