/*
 * Turns a picture into one flat block of bytes and back. Packing chooses the layout from the
 * picture's alpha channel; unpacking chooses it from the four-byte magic. Both public unpackers
 * end in one helper, which checks magic, sizes and length first and then either wraps the given
 * bytes or copies them. Who keeps the bytes alive decides which of the two is allowed.
 */
#include "platform/PackedPicture.h"

#include <QStringList>
#include <QtEndian>
#include <cstring>

namespace platform {

static constexpr char opaqueMagic[4] = {'S', 'P', 'X', '1'};
static constexpr char alphaMagic[4] = {'S', 'P', 'X', 'A'};
static constexpr qint64 opaqueHeader = 12, alphaHeader = 20;

QByteArray packPicture(const QImage &image)
{
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const qint64 header = alpha ? alphaHeader : opaqueHeader;
    QByteArray out;
    // The width is widened to 64 bits first, so the product is not formed in int. An opaque
    // picture of 2 by 3 pixels takes 12 + 2 * 3 * 4 = 36 bytes.
    out.resize(header + qint64(pixels.width()) * pixels.height() * 4);
    char *p = out.data();
    std::memcpy(p, alpha ? alphaMagic : opaqueMagic, 4);
    qToLittleEndian<quint32>(quint32(pixels.width()), p + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), p + 8);
    if (alpha) {
        // Without a "hotspot" text the split gives a single empty part, so both numbers stay -1.
        // One part that does not parse also makes both -1: half a hot spot is not stored.
        const QStringList hot = image.text(QStringLiteral("hotspot")).split(QLatin1Char(','));
        bool okX = false, okY = false;
        const int x = hot.size() == 2 ? hot[0].trimmed().toInt(&okX) : -1;
        const int y = hot.size() == 2 ? hot[1].trimmed().toInt(&okY) : -1;
        qToLittleEndian<qint32>(okX && okY ? x : -1, p + 12);
        qToLittleEndian<qint32>(okX && okY ? y : -1, p + 16);
    }
    char *row = p + header;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x, row += 4)
            qToLittleEndian<quint32>(in[x], row);
    }
    return out;
}

namespace {

// QImage calls this when its last sharing copy goes; deleting the heap-held shared_ptr gives up
// that picture's share in the bytes.
void releaseOwner(void *owner)
{
    delete static_cast<std::shared_ptr<const void> *>(owner);
}

QImage unpack(const uchar *data, qint64 size, bool copy, const std::shared_ptr<const void> &owner)
{
    if (!data || size < opaqueHeader)
        return {};
    const bool alpha = std::memcmp(data, alphaMagic, 4) == 0;
    if (!alpha && std::memcmp(data, opaqueMagic, 4) != 0)
        return {};
    const qint64 header = alpha ? alphaHeader : opaqueHeader;
    const quint32 w = qFromLittleEndian<quint32>(data + 4);
    const quint32 h = qFromLittleEndian<quint32>(data + 8);
    // The length must match exactly. As both sides are at least 1 here, a block with the alpha
    // magic that passes has at least 24 bytes, so the hot spot can be read at 12 and 16. The limit
    // of 65535 also keeps int(w) * 4 within int.
    if (w == 0 || h == 0 || w > 65535 || h > 65535 || size != header + qint64(w) * h * 4)
        return {};
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // Pixels that do not start on a 4-byte boundary are copied: reading them in place would be
    // misaligned.
    const uchar *pixels = data + header;
    const bool aligned = reinterpret_cast<quintptr>(pixels) % alignof(QRgb) == 0;
    QImage image;
    if (!copy && aligned && owner) {
        // The constructor for const bytes makes the pixels read-only: drawing on the picture gives
        // it its own copy first.
        image = QImage(pixels, int(w), int(h), int(w) * 4, format, releaseOwner,
                       new std::shared_ptr<const void>(owner));
    } else if (!copy && aligned) {
        image = QImage(pixels, int(w), int(h), int(w) * 4, format);
    } else {
        image = QImage(int(w), int(h), format);
        for (quint32 y = 0; y < h; ++y)
            std::memcpy(image.scanLine(int(y)), pixels + qint64(y) * w * 4, std::size_t(w) * 4);
    }
    if (alpha) {
        const qint32 x = qFromLittleEndian<qint32>(data + 12), y = qFromLittleEndian<qint32>(data + 16);
        if (x >= 0 && y >= 0)
            image.setText(QStringLiteral("hotspot"), QStringLiteral("%1,%2").arg(x).arg(y));
    }
    return image;
}

} // namespace

QImage unpackPicture(const uchar *data, qint64 size, bool copy)
{
    return unpack(data, size, copy, {});
}

QImage unpackPicture(const uchar *data, qint64 size, std::shared_ptr<const void> owner)
{
    // With no owner nothing promises to keep the bytes, so they are copied.
    return unpack(data, size, !owner, owner);
}

} // namespace platform
