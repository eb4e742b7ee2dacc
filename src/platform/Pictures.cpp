#include "platform/Pictures.h"

#include "platform/PackedPicture.h"

#include <QFile>
#include <QResource>

static void initLayoutResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(layout);
        return true;
    }();
    (void)done;
}

namespace platform {

static QString pathOf(const QString &name)
{
    return QStringLiteral(":/layout/") + name;
}

QImage layoutPicture(const QString &name)
{
    initLayoutResources();
    const QResource resource(pathOf(name));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QImage(pathOf(name));
    // Compiled-in pictures stay where they are until someone draws on them.
    QImage image = unpackPicture(resource.data(), resource.size(), false);
    if (image.isNull() || image.hasAlphaChannel() || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

bool hasLayoutPicture(const QString &name)
{
    initLayoutResources();
    return QFile::exists(pathOf(name));
}

} // namespace platform
