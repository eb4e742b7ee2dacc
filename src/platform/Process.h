#pragma once
#include <QString>

namespace platform {

// Starts a program by its fixed path, without a shell and without waiting for it.
// A relative path is taken from the data folder (platform/DataFolder.h). Returns false when it
// could not start.
bool startProgram(const QString &path);

} // namespace platform
