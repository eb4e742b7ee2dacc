// Named bitmaps from the bitmap library and from loose files.
#include "media/Res2bmp.h"
#include "platform/ImageControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using media::TRes2Bmp;

namespace {

// Runs a test in a folder of its own and goes back afterwards.
class InFolder {
public:
    // Members are built in the order they are declared, so the temporary folder exists and the old
    // path is stored before the body changes folder.
    InFolder() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    // The body runs before the members go, so the process has already left the temporary folder
    // when QTemporaryDir removes it.
    ~InFolder() { QDir::setCurrent(m_previous); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Gives a 3 × 2 bitmap with one coloured pixel. After a failed load, width 3 and that colour at
// (1, 1) show that the target was neither emptied nor replaced.
platform::Bitmap marked()
{
    platform::Bitmap b(3, 2);
    b.canvas().pixel(1, 1, platform::rgb(10, 20, 30));
    return b;
}

TEST(Loader, EveryNamedBitmapIsInTheLibrary)
{
    TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    EXPECT_TRUE(loader.ResMode);
    for (const char *name : {"VL1", "GL", "XUAN", "GP", "HDM", "mask01", "mask02", "mask03", "mask04",
                             "mask05", "mask06", "mask07"}) {
        // Made anew for each name, so a picture left by the name before cannot satisfy the check
        // for a non-empty one.
        platform::Bitmap b;
        EXPECT_TRUE(loader.LoadToBitmap(b, QLatin1String(name))) << name;
        EXPECT_FALSE(b.isEmpty()) << name;
    }
}

TEST(Loader, LibraryIsReleasedAfterEveryBitmap)
{
    TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    platform::Bitmap b;
    ASSERT_TRUE(loader.LoadToBitmap(b, QStringLiteral("GL")));
    // A path starting with ":/" looks in Qt's resource system, where a file is found only while
    // its resource data is registered.
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/vlres/GL")));
}

// The pictures of the library are used where the mapped file holds them, not copied; they stay
// good after the library is released and until drawn on.
TEST(Loader, LibraryPicturesAreReadInPlaceFromTheMappedFile)
{
    TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    platform::Bitmap vl1, again;
    ASSERT_TRUE(loader.LoadToBitmap(vl1, QStringLiteral("VL1")));
    ASSERT_TRUE(loader.LoadToBitmap(again, QStringLiteral("VL1")));
    // constBits() does not detach. The non-const bits() could copy the pixels first, and the
    // address would then say nothing about the file.
    const auto at = reinterpret_cast<quintptr>(vl1.image().constBits());
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    // The kernel lists resolved paths, so the relative name is made canonical before the
    // comparison.
    const QString library = QFileInfo(QStringLiteral("vlres.dll")).canonicalFilePath();
    bool mapped = false;
    // A line of this Linux table holds the address range, permissions, offset, device, inode and
    // path. simplified() folds the padding into single spaces, which makes the path field 5; lines
    // with fewer than six fields name no file.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 6 || QString::fromLocal8Bit(f[5]) != library)
            continue;
        const QList<QByteArray> range = f[0].split('-');
        // Ranges are hexadecimal and exclude their end: 1000-3000 covers 1000 to 2fff. The file
        // may be mapped in several pieces, so one match is enough.
        mapped = mapped || (range[0].toULongLong(nullptr, 16) <= at && at < range[1].toULongLong(nullptr, 16));
    }
    EXPECT_TRUE(mapped) << "the pixels lie in the mapped library file";
    EXPECT_EQ(vl1.image(), again.image());
    platform::Canvas c = vl1.canvas();
    c.pixel(0, 0, platform::rgb(1, 2, 3));
    EXPECT_EQ(c.pixel(0, 0), platform::rgb(1, 2, 3)) << "drawing works on a copy of its own";
    EXPECT_NE(platform::pixelColor(again.image(), 0, 0), platform::rgb(1, 2, 3)) << "the other is untouched";
}

TEST(Loader, MissingLibraryGivesFalseAndLeavesTheBitmap)
{
    TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("no-such-library.dll"));
    platform::Bitmap b = marked();
    EXPECT_FALSE(loader.LoadToBitmap(b, QStringLiteral("VL1")));
    EXPECT_EQ(b.width(), 3);
    EXPECT_EQ(b.canvas().pixel(1, 1), platform::rgb(10, 20, 30));
}

TEST(Loader, NameMissingFromTheLibraryGivesFalseAndAnEmptyBitmap)
{
    TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    platform::Bitmap b = marked();
    EXPECT_FALSE(loader.LoadToBitmap(b, QStringLiteral("NOPE")));
    // Unlike a library that cannot be opened, a name the library lacks empties the target. Callers
    // can't count on the old picture after false.
    EXPECT_TRUE(b.isEmpty());
}

TEST(Loader, UnreadableLibraryGivesFalse)
{
    // From here the relative library name means the junk file written below.
    InFolder folder;
    QFile junk(QStringLiteral("vlres.dll"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture container");
    // Closing flushes QFile's buffer, so the loader finds the bytes on disk.
    junk.close();
    TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    platform::Bitmap b = marked();
    EXPECT_FALSE(loader.LoadToBitmap(b, QStringLiteral("VL1")));
    EXPECT_EQ(b.width(), 3);
}

TEST(Loader, FileModeReadsNameDotBmpFromTheCurrentFolder)
{
    InFolder folder;
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(QColor(1, 2, 3));
    ASSERT_TRUE(picture.save(QStringLiteral("GL.bmp"), "BMP"));
    TRes2Bmp loader;
    EXPECT_FALSE(loader.ResMode);
    platform::Bitmap b;
    EXPECT_TRUE(loader.LoadToBitmap(b, QStringLiteral("GL")));
    EXPECT_EQ(b.width(), 5);
    // (4, 3) is the last pixel of the 5 × 4 picture.
    EXPECT_EQ(b.canvas().pixel(4, 3), platform::rgb(1, 2, 3));

    platform::Bitmap kept = marked();
    EXPECT_FALSE(loader.LoadToBitmap(kept, QStringLiteral("XUAN")));
    EXPECT_EQ(kept.width(), 3);
    EXPECT_EQ(kept.canvas().pixel(1, 1), platform::rgb(10, 20, 30));
}

TEST(Loader, LoadToImageClearsThePictureOnFailure)
{
    platform::ImageControl image(nullptr, 0, 0, 10, 10);
    image.picture().setSize(10, 10);
    TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    EXPECT_TRUE(loader.LoadToImage(image, QStringLiteral("GP")));
    EXPECT_EQ(image.picture().width(), 467);
    // Follows a successful load on purpose, so that there is a picture to clear.
    EXPECT_FALSE(loader.LoadToImage(image, QStringLiteral("NOPE")));
    EXPECT_TRUE(image.picture().isEmpty());
}

} // namespace
