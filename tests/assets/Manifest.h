#pragma once
// The picture table of the build (pictures/manifest.txt in the build folder) and access to
// the built pictures: the bitmap library vlres.dll and the layout pictures in the program.
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

namespace assetstest {

struct Picture {
    QString name;
    int width = 0;
    int height = 0;
    QString group; // library, layout, cursor
    int cells = 1;
};

struct Manifest {
    QList<Picture> pictures;
    QList<QPair<QString, QString>> pairs; // (mask, sprite)
    const Picture *find(const QString &name) const;
};

const Manifest &manifest();
// A picture as the program gets it: from vlres.dll for the library, else from ":/layout".
QImage built(const QString &name);

} // namespace assetstest
