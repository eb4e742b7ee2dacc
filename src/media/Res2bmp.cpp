#include "media/Res2bmp.h"

#include "platform/DataFolder.h"
#include "platform/ImageControl.h"
#include "platform/PackedPicture.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>
#include <QSet>
#include <QtEndian>
#include <cstring>
#include <memory>

namespace media {

static const QString libraryRoot = QStringLiteral("/vlres");

TRes2Bmp::TRes2Bmp(QObject *parent)
    : QObject(parent)
{
}

void TRes2Bmp::UseLibrary(const QString &fileName)
{
    ResMode = true;
    ResFileName = fileName.left(255);
}

namespace {

// Qt reads a resource library in place and trusts every offset in it: a library cut short (a
// broken copy or download) would be read past its end. So the whole tree is walked once, when
// the file is mapped, and a library any of whose names, nodes or data lie outside the file is
// not used at all, as if it were missing.
//   header: "qres", version (1..3), tree, data and names offsets, [version 3: flags]
//   node:   name offset, flags, then children count and first child, or locale and data offset;
//           [version 2 and later: modification time]
//   name:   length, hash, UTF-16 characters;  data: size, bytes
// all numbers big-endian.
bool isWholeLibrary(const uchar *data, qint64 size)
{
    auto fits = [size](qint64 at, qint64 length) { return at >= 0 && length >= 0 && at <= size - length; };
    auto u16 = [data](qint64 at) { return qint64(qFromBigEndian<quint16>(data + at)); };
    auto u32 = [data](qint64 at) { return qint64(qFromBigEndian<quint32>(data + at)); };
    if (!data || !fits(0, 20) || std::memcmp(data, "qres", 4) != 0)
        return false;
    const qint64 version = u32(4), tree = u32(8), bytes = u32(12), names = u32(16);
    if (version < 1 || version > 3 || (version >= 3 && !fits(0, 24)))
        return false;
    const qint64 nodeSize = version >= 2 ? 22 : 14;
    if (!fits(tree, nodeSize))
        return false;
    const qint64 nodes = (size - tree) / nodeSize;
    auto nameFits = [&](qint64 node) {
        const qint64 at = names + u32(tree + node * nodeSize);
        return fits(at, 6) && fits(at + 6, u16(at) * 2);
    };
    constexpr quint16 directory = 0x02;
    // From the root, every node once.
    QList<qint64> pending{0};
    QSet<qint64> seen{0};
    while (!pending.isEmpty()) {
        const qint64 node = pending.takeLast();
        const qint64 at = tree + node * nodeSize;
        if (node != 0 && !nameFits(node))
            return false;
        if (u16(at + 4) & directory) {
            const qint64 count = u32(at + 6), first = u32(at + 10);
            if (first > nodes || count > nodes - first)
                return false;
            for (qint64 child = first; child < first + count; ++child)
                if (!seen.contains(child)) {
                    seen.insert(child);
                    pending.append(child);
                }
        } else {
            if (node == 0)
                return false;
            const qint64 entry = bytes + u32(at + 10);
            if (!fits(entry, 4) || !fits(entry + 4, u32(entry)))
                return false;
        }
    }
    return true;
}

// The library file mapped into memory. Pictures read from it point into the mapping and keep it
// until the last of them is gone; while any is alive, the same mapping serves the next bitmap
// (one mapping of the file, not one a picture), unless the file has changed meanwhile.
struct MappedLibrary {
    QFile file;
    const uchar *data = nullptr;
    qint64 size = 0;
    QDateTime modified;
    ~MappedLibrary()
    {
        if (data)
            file.unmap(const_cast<uchar *>(data));
    }
};

std::shared_ptr<MappedLibrary> mapLibrary(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return {};
    static QHash<QString, std::weak_ptr<MappedLibrary>> mapped;
    std::weak_ptr<MappedLibrary> &slot = mapped[info.canonicalFilePath()];
    if (std::shared_ptr<MappedLibrary> held = slot.lock();
        held && held->size == info.size() && held->modified == info.lastModified())
        return held;
    auto library = std::make_shared<MappedLibrary>();
    library->file.setFileName(fileName);
    if (!library->file.open(QIODevice::ReadOnly) || library->file.size() == 0)
        return {};
    library->size = info.size();
    library->modified = info.lastModified();
    library->data = library->file.map(0, library->file.size());
    library->file.close(); // the mapping stays
    if (!library->data || !isWholeLibrary(library->data, library->size))
        return {};
    slot = library;
    return library;
}

} // namespace

bool TRes2Bmp::LoadToBitmap(platform::Bitmap &bitmap, const QString &name)
{
    if (ResMode) {
        // The library is opened and released again for every bitmap; only the pixels of the
        // picture read stay mapped, as long as the picture is in use.
        const std::shared_ptr<MappedLibrary> library = mapLibrary(platform::dataPath(ResFileName));
        if (!library || !QResource::registerResource(library->data, libraryRoot))
            return false;
        QImage image;
        {
            const QResource entry(QStringLiteral(":") + libraryRoot + QStringLiteral("/") + name);
            if (entry.isValid() && entry.compressionAlgorithm() == QResource::NoCompression) {
                image = platform::unpackPicture(entry.data(), entry.size(), library);
            } else if (entry.isValid()) {
                const QByteArray bytes = entry.uncompressedData();
                image = platform::unpackPicture(reinterpret_cast<const uchar *>(bytes.constData()),
                                                bytes.size(), true);
            }
        }
        QResource::unregisterResource(library->data, libraryRoot);
        bitmap.assign(image);
        return !bitmap.isEmpty();
    }
    // Loose files are bitmaps by name; no other reader is asked.
    const QString file = platform::dataPath(name + QStringLiteral(".bmp"));
    if (!QFileInfo(file).isFile())
        return false;
    QImageReader reader(file, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    bitmap.assign(image);
    return true;
}

bool TRes2Bmp::LoadToImage(platform::ImageControl &image, const QString &name)
{
    platform::Bitmap temporary;
    const bool ok = LoadToBitmap(temporary, name);
    if (ok)
        image.picture().assign(temporary.image());
    else
        image.picture().clear();
    return ok;
}

} // namespace media
