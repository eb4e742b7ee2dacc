#include "platform/Process.h"

#include "platform/DataFolder.h"

#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <iostream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define SPECTRO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define SPECTRO_LEAK_CHECK 1
#endif
#endif
#ifdef SPECTRO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

bool startProgram(const QString &path)
{
    const QFileInfo info(dataPath(path));
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

void endProcess(int status)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
#ifdef SPECTRO_LEAK_CHECK
    // The check a sanitized build makes at exit, made here since exit's handlers do not run.
    // What the libraries still hold is reachable from their globals and is no leak.
    __lsan_do_leak_check();
#endif
    _exit(status);
}

} // namespace platform
