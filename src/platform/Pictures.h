#pragma once
// The pictures attached to the window layouts, compiled into the program.
#include <QImage>
#include <QString>

namespace platform {

// The layout picture called `name` (RGB32, or ARGB for cursors); a null image if there is none.
QImage layoutPicture(const QString &name);
bool hasLayoutPicture(const QString &name);

} // namespace platform
