#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

class QtDialogService : public FileDialogService {
public:
    std::optional<QString> saveFileName(QWidget *parent, const SaveRequest &request) override
    {
        // Qt's own dialog, labelled in Chinese like the rest of the program.
        QFileDialog dialog(parent, request.caption);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(request.filter);
        dialog.setDefaultSuffix(request.suffix);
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

} // namespace platform
