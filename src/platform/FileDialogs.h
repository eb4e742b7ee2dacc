#pragma once
// Asking where to save a file goes through one service: Qt's file dialog, or in tests a script
// of answers, so that nothing blocks.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

// What the dialog is opened with.
struct SaveRequest {
    QString caption;
    QString suggestedPath; // folder and default name
    QString filter;        // e.g. "PDF 文件 (*.pdf)"
    QString suffix;        // added to a name given without one, e.g. "pdf"
    bool operator==(const SaveRequest &) const = default;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or nothing when the student cancelled.
    virtual std::optional<QString> saveFileName(QWidget *parent, const SaveRequest &request) = 0;
};

// The service in use: Qt's dialog unless a test installed another.
FileDialogService &fileDialogs();
// Installs a service; nullptr goes back to the dialog. Returns the previous one (nullptr = dialog).
FileDialogService *setFileDialogService(FileDialogService *service);

std::optional<QString> askSaveFileName(QWidget *parent, const SaveRequest &request);

// The name a file of type `suffix` (e.g. "pdf") is written under when `path` was chosen: kept
// when it ends in that suffix (in any case); a suffix of another document or picture type
// ("png", "jpg", "pdf", "doc" …) or a bare dot is replaced; any other name gets the suffix
// appended ("第1组.张三" -> "第1组.张三.pdf"), so that a file never carries a type it is not.
QString pathWithSuffix(const QString &path, const QString &suffix);

// The desktop's own file dialog through the XDG desktop portal, where a session offers one:
// a session bus, the portal's service on it, a portal backend that shows file dialogs and Qt's
// portal theme installed. `busAddress` is DBUS_SESSION_BUS_ADDRESS, `runtimeDir`
// XDG_RUNTIME_DIR (whose "bus" is the default bus), `dataDirs` the folders whose
// dbus-1/services list the services the bus starts and whose xdg-desktop-portal/portals
// describe the backends.
bool desktopPortalOffered(const QString &busAddress, const QString &runtimeDir, const QStringList &dataDirs,
                          const QString &pluginFolder);
// Asks Qt for the portal's theme (QT_QPA_PLATFORMTHEME) when the session offers the portal and
// no theme was chosen; elsewhere Qt's own dialog is used. Called before the application object
// exists.
void useNativeFileDialogIfOffered();

// Answers every request from a list, in order (nothing = cancelled; when the list runs out,
// cancelled) and keeps the requests; installs itself while it lives.
class FileDialogScript : public FileDialogService {
public:
    explicit FileDialogScript(QList<std::optional<QString>> answers = {});
    ~FileDialogScript() override;
    FileDialogScript(const FileDialogScript &) = delete;
    FileDialogScript &operator=(const FileDialogScript &) = delete;

    std::optional<QString> saveFileName(QWidget *parent, const SaveRequest &request) override;
    void answer(std::optional<QString> path) { m_answers.append(std::move(path)); }
    const QList<SaveRequest> &requests() const { return m_requests; }

private:
    QList<std::optional<QString>> m_answers;
    QList<SaveRequest> m_requests;
    FileDialogService *m_previous = nullptr;
};

} // namespace platform
