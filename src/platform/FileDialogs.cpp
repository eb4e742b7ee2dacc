#include "platform/FileDialogs.h"

#include "platform/Windows.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QShowEvent>

namespace platform {

namespace {

// Qt's widget dialog corrects the name's suffix before it asks whether to replace a file, so
// that the question is about the file that will be written.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget *parent, const QString &caption, const QString &suffix)
        : QFileDialog(parent, caption), m_suffix(suffix)
    {
    }

    void accept() override
    {
        // The name as typed is corrected (the dialog does not take a new selection while its
        // name field has the focus); the folder it names stays.
        auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QStringList files = selectedFiles();
        if (name && !m_suffix.isEmpty() && !files.isEmpty() && !QFileInfo(files.constFirst()).isDir() &&
            pathWithSuffix(files.constFirst(), m_suffix) != files.constFirst())
            name->setText(pathWithSuffix(name->text(), m_suffix));
        QFileDialog::accept();
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QFileDialog::showEvent(e);
        if (!e->spontaneous())
            centreOver(this, parentWidget() ? parentWidget() : ownerWindow());
    }

private:
    QString m_suffix;
};

class QtDialogService : public FileDialogService {
public:
    std::optional<QString> saveFileName(QWidget *parent, const SaveRequest &request) override
    {
        // The desktop's dialog where Qt's theme offers one (the portal's); otherwise Qt's
        // own, labelled in Chinese like the rest of the program.
        SaveDialog dialog(parent, request.caption, request.suffix);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.suffix);
        // The folder on its own as well: the desktop's dialog takes only the name from it.
        dialog.setDirectory(QFileInfo(request.suggestedPath).absolutePath());
        dialog.selectFile(request.suggestedPath);
        dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("保存在："));
        dialog.setLabelText(QFileDialog::FileName, QStringLiteral("文件名："));
        dialog.setLabelText(QFileDialog::FileType, QStringLiteral("保存类型："));
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("保存"));
        dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

QtDialogService g_dialog;
FileDialogService *g_service = nullptr;

} // namespace

FileDialogService &fileDialogs()
{
    return g_service ? *g_service : static_cast<FileDialogService &>(g_dialog);
}

FileDialogService *setFileDialogService(FileDialogService *service)
{
    FileDialogService *previous = g_service;
    g_service = service;
    return previous;
}

std::optional<QString> askSaveFileName(QWidget *parent, const SaveRequest &request)
{
    return fileDialogs().saveFileName(parent, request);
}

FileDialogScript::FileDialogScript(QList<std::optional<QString>> answers)
    : m_answers(std::move(answers)), m_previous(setFileDialogService(this))
{
}

FileDialogScript::~FileDialogScript()
{
    setFileDialogService(m_previous);
}

std::optional<QString> FileDialogScript::saveFileName(QWidget *, const SaveRequest &request)
{
    m_requests.append(request);
    if (m_answers.isEmpty())
        return std::nullopt;
    return m_answers.takeFirst();
}

QString pathWithSuffix(const QString &path, const QString &suffix)
{
    if (suffix.isEmpty() || path.isEmpty())
        return path;
    const QString wanted = QLatin1Char('.') + suffix;
    // Types a student might pick by habit; their suffix is wrong for this file and is replaced.
    static const QStringList otherTypes = {
        QStringLiteral("pdf"),  QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("bmp"),  QStringLiteral("gif"),  QStringLiteral("tif"),  QStringLiteral("tiff"),
        QStringLiteral("webp"), QStringLiteral("svg"),  QStringLiteral("ps"),   QStringLiteral("eps"),
        QStringLiteral("txt"),  QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt"),  QStringLiteral("rtf"),  QStringLiteral("xps")};
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the name makes a hidden file, not a suffix.
    if (dot > 0) {
        const QString current = name.mid(dot + 1);
        if (current.compare(suffix, Qt::CaseInsensitive) == 0)
            return path;
        if (current.isEmpty() || otherTypes.contains(current, Qt::CaseInsensitive))
            return path.left(slash + 1 + dot) + wanted;
    }
    return path + wanted;
}

bool desktopPortalOffered(const QString &busAddress, const QString &runtimeDir, const QStringList &dataDirs,
                          const QString &pluginFolder)
{
    const bool bus = !busAddress.isEmpty() ||
                     (!runtimeDir.isEmpty() && QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus"))));
    if (!bus)
        return false;
    if (!QFileInfo::exists(QDir(pluginFolder).filePath(QStringLiteral("platformthemes/libqxdgdesktopportal.so"))))
        return false;
    bool service = false, chooser = false;
    for (const QString &folder : dataDirs) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        service = service || QFileInfo::exists(dir.filePath(QStringLiteral("dbus-1/services/org.freedesktop.portal.Desktop.service")));
        // The portal only passes the request on: a desktop's backend shows the dialog, and
        // without one that offers it Qt's request fails and the dialog never opens.
        const QDir portals(dir.filePath(QStringLiteral("xdg-desktop-portal/portals")));
        for (const QString &name : portals.entryList({QStringLiteral("*.portal")}, QDir::Files)) {
            QFile file(portals.filePath(name));
            if (!chooser && file.open(QIODevice::ReadOnly))
                chooser = file.readAll().contains("org.freedesktop.impl.portal.FileChooser");
        }
    }
    return service && chooser;
}

void useNativeFileDialogIfOffered()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME"))
        return;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    const QStringList folders = QStringList{dataHome} + dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (desktopPortalOffered(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                             folders, QLibraryInfo::path(QLibraryInfo::PluginsPath)))
        qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");
}

} // namespace platform
