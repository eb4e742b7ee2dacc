/*
 * Finds the folder with the program's data and turns relative names into paths inside it. The
 * intended order is dataFolderCandidates, findDataFolder, setDataFolder, then dataPath for each
 * name. The chosen folder is one process-wide string, and while it is empty names resolve against
 * the current directory.
 */
#include "platform/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Set by the build from its install folders (GNUInstallDirs).
#ifndef SPECTRO_DATA_FROM_BINDIR
#define SPECTRO_DATA_FROM_BINDIR "../share/spectrograph"
#endif
#ifndef SPECTRO_DATA_INSTALLED
#define SPECTRO_DATA_INSTALLED "/usr/local/share/spectrograph"
#endif

namespace platform {

namespace {
QString &folderSlot()
{
    static QString folder;
    return folder;
}
} // namespace

QStringList dataFolderCandidates(const QString &fromEnvironment, const QString &executableFolder)
{
    QStringList out;
    auto add = [&out](const QString &folder) {
        if (folder.isEmpty())
            return;
        // Made absolute and cleaned first, so that two spellings of one folder count as a
        // duplicate; the earlier place in the order is kept.
        const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
        if (!out.contains(clean))
            out << clean;
    };
    add(fromEnvironment);
    if (!executableFolder.isEmpty()) {
        add(executableFolder);
        // With the default macro, /opt/x/bin leads to /opt/x/share/spectrograph.
        add(QDir(executableFolder).filePath(QStringLiteral(SPECTRO_DATA_FROM_BINDIR)));
    }
    add(QStringLiteral(SPECTRO_DATA_INSTALLED));
    return out;
}

QStringList dataFolderCandidates()
{
    // applicationDirPath needs an application object; without one the two executable-based folders
    // are left out.
    const QString executableFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return dataFolderCandidates(qEnvironmentVariable(dataFolderVariable), executableFolder);
}

bool holdsData(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    // Either one is enough, but the kind must match: a plain file named "sound" does not count.
    return QFileInfo(dir.filePath(QStringLiteral("vlres.dll"))).isFile() ||
           QFileInfo(dir.filePath(QStringLiteral("sound"))).isDir();
}

QString findDataFolder(const QStringList &candidates)
{
    for (const QString &folder : candidates)
        if (holdsData(folder))
            return QDir::cleanPath(QDir(folder).absolutePath());
    return {};
}

void setDataFolder(const QString &folder)
{
    folderSlot() = folder;
}

QString dataFolder()
{
    // The current directory is read at each call, so it follows later changes until a folder is
    // set.
    return folderSlot().isEmpty() ? QDir::currentPath() : folderSlot();
}

QString dataPath(const QString &name)
{
    // An empty name stays empty instead of turning into the data folder itself.
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return name;
    // Cleaning resolves steps upwards: "../a" in /d/data becomes /d/a. The result need not exist.
    return QDir::cleanPath(QDir(dataFolder()).filePath(name));
}

} // namespace platform
