#include "platform/PackedPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <cstring>

namespace platform {

static constexpr char magic[4] = {'S', 'P', 'X', '1'};
static constexpr qint64 headerSize = 12;

QByteArray packPicture(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    out.resize(headerSize + qint64(pixels.width()) * pixels.height() * 4);
    char *p = out.data();
    std::memcpy(p, magic, 4);
    qToLittleEndian<quint32>(quint32(pixels.width()), p + 4);
    qToLittleEndian<quint32>(quint32(pixels.height()), p + 8);
    char *row = p + headerSize;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x, row += 4)
            qToLittleEndian<quint32>(in[x], row);
    }
    return out;
}

QImage unpackPicture(const uchar *data, qint64 size, bool copy)
{
    if (!data || size < 4)
        return {};
    if (size >= headerSize && std::memcmp(data, magic, 4) == 0) {
        const quint32 w = qFromLittleEndian<quint32>(data + 4);
        const quint32 h = qFromLittleEndian<quint32>(data + 8);
        if (w == 0 || h == 0 || w > 65535 || h > 65535 || size != headerSize + qint64(w) * h * 4)
            return {};
        // The pixels are stored in the machine's little-endian QRgb order. Pixels that do not
        // start on a 4-byte boundary are copied: reading them in place would be misaligned.
        const uchar *pixels = data + headerSize;
        const bool aligned = reinterpret_cast<quintptr>(pixels) % alignof(QRgb) == 0;
        if (!copy && aligned)
            return QImage(pixels, int(w), int(h), int(w) * 4, QImage::Format_RGB32);
        QImage owned(int(w), int(h), QImage::Format_RGB32);
        for (quint32 y = 0; y < h; ++y)
            std::memcpy(owned.scanLine(int(y)), pixels + qint64(y) * w * 4, std::size_t(w) * 4);
        return owned;
    }
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), size);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    return image; // the reader always decodes into memory of its own
}

} // namespace platform
