#pragma once
// How the program's borderless windows are made, centred and shown modally.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace platform {

// Borderless, fixed client size.
void makeBorderless(QWidget *window, int clientWidth, int clientHeight);
void centreOnScreen(QWidget *window);

// Where a window of `size` stands centred over `over`, kept inside `available` (the screen's
// area less its panels) where it fits; its top-left corner.
QPoint centredIn(const QSize &size, const QRect &over, const QRect &available);
// The window the program's boxes belong to: the modal window in front, else the active window
// of the program, else its first visible top-level window; nullptr when none is shown.
QWidget *ownerWindow();
// Moves `window` centred over `owner`'s window (the screen where there is none). Done by the
// program, not left to a window manager, which may put a window in a corner; moved before it
// is mapped, so the manager takes it as the program's position.
void centreOver(QWidget *window, const QWidget *owner);
// Hides or shows `window` through `setVisible` (its own), and when the window that was active
// goes, activates `owner`'s window as a window manager does when a window above another closes:
// on a bare X server nobody does, and the owner would be activated only by the next click on
// it, which then waits for the server first.
void setVisibleHandingBack(QWidget *window, bool visible, QWidget *owner, const std::function<void(bool)> &setVisible);

// Shows a dialog modally, centred, and returns when it has closed. Tests replace the runner
// so that no test waits for a person.
using ModalRunner = std::function<void(QDialog &)>;
void runModal(QDialog &dialog);
ModalRunner setModalRunner(ModalRunner runner);

} // namespace platform
