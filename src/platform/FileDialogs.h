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
