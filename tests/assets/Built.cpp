/*
 * Looks a name up in the build's picture table and lets the entry's group choose between the
 * bitmap library and the layout pictures.
 */
#include "Built.h"

#include "media/Res2bmp.h"
#include "platform/Pictures.h"

namespace assetstest {

const Manifest &manifest()
{
    static const Manifest m = assets::readManifest(QStringLiteral("pictures/manifest.txt"));
    return m;
}

QImage built(const QString &name)
{
    // A name missing from the table gives a null image, as does a library picture that fails to
    // load.
    const Picture *p = manifest().find(name);
    if (!p)
        return {};
    if (p->group == Group::Library) {
        // Read the way the program reads it, through the bitmap loader.
        media::TRes2Bmp loader;
        loader.UseLibrary(QStringLiteral("vlres.dll"));
        platform::Bitmap bitmap;
        if (!loader.LoadToBitmap(bitmap, name))
            return {};
        return bitmap.image();
    }
    return platform::layoutPicture(name);
}

} // namespace assetstest
