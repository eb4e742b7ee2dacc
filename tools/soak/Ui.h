#pragma once
// How the soak names the widgets it acts on, and finds them again in a replay.
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace soak {

// The window's object name and those of the widget's named ancestors below it, then the
// widget's own: "frmContent/palGP/palClock/anOn". The open popup is "@popup". Empty when the
// widget cannot be named so that `resolve` finds it again.
QString pathOf(QWidget *widget);
// The visible widget a path names, or nullptr.
QWidget *resolve(const QString &path);
// The window a path starts in (for keys), or nullptr.
QWidget *windowOf(const QString &path);

// The part of a widget the student can see and reach, in its own coordinates (empty when none).
QRect reachable(QWidget *widget);

} // namespace soak
