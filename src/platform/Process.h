#pragma once
#include <QString>

namespace platform {

// Starts a program by its fixed path, without a shell and without waiting for it.
// A relative path is taken from the data folder (platform/DataFolder.h). Returns false when it
// could not start.
bool startProgram(const QString &path);

// Ends this process with `status`, once the program has taken down everything of its own (its
// windows, the application object, its files): the standard streams are flushed, the leak check
// of a sanitized build is made, and the process goes without running the libraries' teardown at
// exit. Qt Multimedia's PulseAudio engine frees its server connection there without holding its
// loop's lock; when the sound server has news for it at that moment (another program starting a
// sound changes the sink), libpulse finds its loop half freed and aborts the program.
[[noreturn]] void endProcess(int status);

} // namespace platform
