#pragma once
// Where the program's data lies: the bitmap library "vlres.dll", the "sound" folder and, one
// level up, the report program. The program keeps using their relative names; only the folder
// they are taken from is found at start, so the program runs from any working folder.
#include <QString>
#include <QStringList>

namespace platform {

// The environment variable that names a data folder; it is looked at first.
inline constexpr char dataFolderVariable[] = "SPECTROGRAPH_DATA";

// The folders looked at, in this order: the one named by the environment (if set), the folder
// of the executable (a build folder), the installed data folder <prefix>/share/spectrograph
// found from the executable's folder (so an unpacked or moved installation works), and the
// installed data folder of the configured prefix.
QStringList dataFolderCandidates(const QString &fromEnvironment, const QString &executableFolder);
// The same for this process: its environment and its executable.
QStringList dataFolderCandidates();

// A folder holds the data when the bitmap library or the sound folder is in it.
bool holdsData(const QString &folder);
// The first candidate that holds the data, as an absolute path; empty when none does.
QString findDataFolder(const QStringList &candidates);

// The folder the relative data names are taken from; empty (the start value) means the
// current directory.
void setDataFolder(const QString &folder);
QString dataFolder();
// `name` taken from the data folder; an absolute name stays as it is.
QString dataPath(const QString &name);

} // namespace platform
