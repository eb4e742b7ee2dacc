#pragma once

namespace app {

// Creates the windows in their order and runs the event loop until the main window closes.
int runProgram(int argc, char **argv);

} // namespace app
