#include "platform/Process.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace platform {

bool startProgram(const QString &path)
{
    const QFileInfo info(QDir::current(), path);
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

} // namespace platform
