#pragma once
// The program's own picture containers hold pictures as plain 32-bit pixels behind a small
// header, so that a picture costs nothing to read and no image reader is ever asked:
//   "SPX1" width height                 then RGB32 pixels (opaque pictures)
//   "SPXA" width height hotX hotY       then ARGB32 pixels (cursors; hotX = hotY = -1: none)
// all numbers little-endian 32-bit, the pixels in the machine's little-endian QRgb order.
#include <QByteArray>
#include <QImage>
#include <memory>

namespace platform {

// A picture with an alpha channel is packed with its alpha and the hot spot of its "hotspot"
// text ("x,y"), any other as opaque RGB32.
QByteArray packPicture(const QImage &image);
// A picture over `data`: with `copy` false the image refers to the bytes, which must outlive it
// (compiled-in resources do); with `copy` true it owns a copy. A cursor's hot spot comes back
// as its "hotspot" text. Anything but a packed picture gives a null image.
QImage unpackPicture(const uchar *data, qint64 size, bool copy);
// In place over bytes that `owner` keeps alive (a mapped file): the picture holds on to it until
// the picture and every copy of it are gone.
QImage unpackPicture(const uchar *data, qint64 size, std::shared_ptr<const void> owner);

} // namespace platform
