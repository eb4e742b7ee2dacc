#include "platform/Process.h"

#include "platform/DataFolder.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

bool startProgram(const QString &path)
{
    const QFileInfo info(dataPath(path));
    if (!info.isFile() || !info.isExecutable())
        return false;
    return QProcess::startDetached(info.absoluteFilePath(), {}, info.absolutePath());
}

} // namespace platform
