#pragma once
// The program's own picture containers hold pictures as plain 32-bit pixels behind a small
// header ("SPX1", width, height as little-endian 32-bit numbers), so that a picture costs
// nothing to read. Other formats (PNG for cursors) go through Qt's readers.
#include <QByteArray>
#include <QImage>

namespace platform {

QByteArray packPicture(const QImage &image);
// A picture over `data`: with `copy` false the image refers to the bytes, which must outlive it
// (compiled-in resources do); with `copy` true it owns a copy.
QImage unpackPicture(const uchar *data, qint64 size, bool copy);

} // namespace platform
