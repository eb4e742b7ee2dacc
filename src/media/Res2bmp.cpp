#include "media/Res2bmp.h"

#include "platform/DataFolder.h"
#include "platform/ImageControl.h"
#include "platform/PackedPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QResource>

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

bool TRes2Bmp::LoadToBitmap(platform::Bitmap &bitmap, const QString &name)
{
    if (ResMode) {
        // The library is opened and released again for every bitmap.
        const QString library = platform::dataPath(ResFileName);
        if (!QFileInfo(library).isFile() || !QResource::registerResource(library, libraryRoot))
            return false;
        QImage image;
        {
            const QResource entry(QStringLiteral(":") + libraryRoot + QStringLiteral("/") + name);
            if (entry.isValid())
                image = entry.compressionAlgorithm() == QResource::NoCompression
                            ? platform::unpackPicture(entry.data(), entry.size(), true)
                            : QImage(entry.absoluteFilePath());
        }
        // The library is released again: the picture must own its pixels by now.
        QResource::unregisterResource(library, libraryRoot);
        bitmap.assign(image);
        return !bitmap.isEmpty();
    }
    QImageReader reader(platform::dataPath(name + QStringLiteral(".bmp")));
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
