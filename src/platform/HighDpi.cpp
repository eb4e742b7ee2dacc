#include "platform/HighDpi.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

QImage enlarged(const QImage &picture, int k)
{
    if (picture.isNull() || k <= 1)
        return picture;
    QImage out = picture.scaled(picture.width() * k, picture.height() * k, Qt::IgnoreAspectRatio,
                                Qt::FastTransformation);
    out.setDevicePixelRatio(k);
    return out;
}

QIcon pixelIcon(const QImage &picture)
{
    QIcon icon;
    if (picture.isNull())
        return icon;
    for (int k = 1; k <= largestPixelRatio; ++k)
        icon.addPixmap(QPixmap::fromImage(enlarged(picture, k)));
    return icon;
}

void copyWholePixels(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

} // namespace platform
