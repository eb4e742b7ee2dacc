/*
 * Reads the picture table once, on first use, and serves pictures by name: the entry found decides
 * whether the bitmap library or the layout pictures supply the pixels.
 */
#include "Manifest.h"

#include "media/Res2bmp.h"
#include "platform/Pictures.h"

#include <QFile>
#include <QTextStream>

namespace assetstest {

// The first of duplicate names wins; the pointer leads into the list, so it lasts only while the
// list is unchanged.
const Picture *Manifest::find(const QString &name) const
{
    for (const Picture &p : pictures)
        if (p.name == name)
            return &p;
    return nullptr;
}

const Manifest &manifest()
{
    static const Manifest m = [] {
        Manifest r;
        QFile file(QStringLiteral("pictures/manifest.txt"));
        // The empty table is kept for the whole run, so built() then returns null images.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return r;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (f[0] == QLatin1String("pair") && f.size() == 3) {
                r.pairs.append({f[1], f[2]});
            } else if (f.size() >= 4) {
                // "a 120 40 library 3" gives width 120, height 40 and 3 cells; without the fifth
                // field, 1 cell. Shorter lines are dropped.
                r.pictures.append({f[0], f[1].toInt(), f[2].toInt(), f[3], f.size() > 4 ? f[4].toInt() : 1});
            }
        }
        return r;
    }();
    return m;
}

QImage built(const QString &name)
{
    const Picture *p = manifest().find(name);
    if (!p)
        return {};
    if (p->group == QLatin1String("library")) {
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
