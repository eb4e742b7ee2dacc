#pragma once
// The picture table of the build (pictures/manifest.txt in the build folder, written by the
// renderer) and the built pictures: the bitmap library vlres.dll and the layout pictures.
#include "Manifest.h"

#include <QImage>
#include <QString>

namespace assetstest {

using assets::Group;
using assets::Manifest;
using assets::Picture;

const Manifest &manifest();
// A picture as the program gets it: from vlres.dll for the library, else from ":/layout".
QImage built(const QString &name);

} // namespace assetstest
