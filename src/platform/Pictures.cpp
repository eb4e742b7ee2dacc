/*
 * Finds pictures by name among the compiled-in resources and unpacks them. Both lookups register
 * the resource first, then use the same path.
 */
#include "platform/Pictures.h"

#include "platform/PackedPicture.h"

#include <QFile>
#include <QResource>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one; the static local
// runs it once.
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
    if (!resource.isValid())
        return {};
    QImage image;
    // Decompressed bytes live in a local array that ends with this block, so the picture must copy
    // them.
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        const QByteArray bytes = resource.uncompressedData();
        image = unpackPicture(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), true);
    } else {
        // Compiled-in pictures stay where they are until someone draws on them.
        image = unpackPicture(resource.data(), resource.size(), false);
    }
    return image;
}

bool hasLayoutPicture(const QString &name)
{
    initLayoutResources();
    return QFile::exists(pathOf(name));
}

} // namespace platform
