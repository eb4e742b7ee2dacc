#include "platform/Pictures.h"

#include <QFile>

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
    return QStringLiteral(":/layout/") + name + QStringLiteral(".png");
}

QImage layoutPicture(const QString &name)
{
    initLayoutResources();
    QImage image(pathOf(name));
    if (image.isNull())
        return image;
    if (image.hasAlphaChannel())
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

bool hasLayoutPicture(const QString &name)
{
    initLayoutResources();
    return QFile::exists(pathOf(name));
}

} // namespace platform
