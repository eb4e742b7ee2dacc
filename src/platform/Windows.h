#pragma once
// How the program's borderless windows are made, centred and shown modally.
#include <QDialog>
#include <functional>

class QWidget;

namespace platform {

// Borderless, fixed client size.
void makeBorderless(QWidget *window, int clientWidth, int clientHeight);
void centreOnScreen(QWidget *window);

// Shows a dialog modally, centred, and returns when it has closed. Tests replace the runner
// so that no test waits for a person.
using ModalRunner = std::function<void(QDialog &)>;
void runModal(QDialog &dialog);
ModalRunner setModalRunner(ModalRunner runner);

} // namespace platform
