#pragma once
// How the program's borderless windows are made, centred and shown modally.
#include <QDialog>
#include <functional>

class QWidget;
namespace kit {
class TMPanel;
}

namespace app {

// Borderless, fixed client size, centred on the screen when shown.
void makeBorderless(QWidget *window, int clientWidth, int clientHeight);
void centreOnScreen(QWidget *window);

// Shows a dialog modally and returns when it has closed. Tests replace the runner so that
// no test waits for a person.
using ModalRunner = std::function<void(QDialog &)>;
void runModal(QDialog &dialog);
ModalRunner setModalRunner(ModalRunner runner);

// The yellow 10 px title strip along the top of a window; a double-click closes the window.
kit::TMPanel *windowStrip(QWidget *window, int width);

} // namespace app
