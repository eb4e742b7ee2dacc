#pragma once
// Loads named bitmaps, from the bitmap library (a container of named pictures) or from loose
// NAME.bmp files; both names are taken from the data folder (platform/DataFolder.h).
#include "platform/Canvas.h"

#include <QObject>
#include <QString>

namespace platform {
class ImageControl;
}

namespace media {

class TRes2Bmp : public QObject {
    Q_OBJECT
public:
    explicit TRes2Bmp(QObject *parent = nullptr);

    bool ResMode = false;
    QString ResFileName;

    void UseLibrary(const QString &fileName);
    // Library mode: a library that cannot be opened gives false and leaves the bitmap alone;
    // a name missing from it leaves the bitmap empty. File mode: a missing or unreadable file
    // gives false and leaves the bitmap alone.
    bool LoadToBitmap(platform::Bitmap &bitmap, const QString &name);
    // On failure the image's picture is cleared.
    bool LoadToImage(platform::ImageControl &image, const QString &name);
};

} // namespace media
