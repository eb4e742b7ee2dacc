#pragma once
#include <QString>
#include <QStringList>

namespace app {

// What the command line asks for. The program has no options of its own besides these two;
// Qt's standard options (-platform, -display, -style …) are left to Qt.
struct CommandLine {
    enum Action { Run, Help, Version, Wrong };
    Action action = Run;
    QString wrongArgument; // the first argument that is not understood
    bool missingValue = false; // it is a Qt option whose value is missing
};

// `arguments` without the program's name.
CommandLine parseCommandLine(const QStringList &arguments);
QString usageText();
// The version and the licence.
QString versionText();
// The one line that refuses a wrong command line and points at --help.
QString refusalText(const CommandLine &command);

// Finds the data folder among `candidates` (platform/DataFolder.h) and takes the relative data
// names from it. When no candidate holds the data, says so once in a message box and leaves
// the names to the current directory, so the program still starts. Returns the folder found.
QString locateData(const QStringList &candidates);
QString missingDataMessage(const QStringList &candidates);

// Reads the command line; for --help, --version or a wrong argument prints and returns without
// opening a window (status 0, 0 and 2; 1 when the answer to --help or --version could not be
// written). Otherwise creates the windows in their order and runs
// the event loop until the main window closes.
int runProgram(int argc, char **argv);

} // namespace app
