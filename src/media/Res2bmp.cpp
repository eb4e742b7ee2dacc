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
    if (!library->data)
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
