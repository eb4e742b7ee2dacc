#pragma once
// The experiment report window: the report of the experiment so far, and the two ways of
// keeping it, as a PDF or as a picture. It shows a report built elsewhere.
#include "kit/Borderless.h"
#include "report/rules/ReportDocument.h"
#include "report/rules/ReportModel.h"

#include <QFont>

class QPushButton;
class QTextBrowser;

namespace lab {
class Services;
}
namespace platform {
class Panel;
}

namespace report {

class TfrmReport : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    static constexpr int clientWidth = 600, clientHeight = 440;

    TfrmReport(QWidget *parent, lab::Services &services);

    platform::Panel *Panel1 = nullptr, *palButtons = nullptr;
    QTextBrowser *tbReport = nullptr;
    QPushButton *bbPdf = nullptr, *bbPicture = nullptr;

    // Shows a report in place of the one shown before.
    void setReport(Model model);
    const Model &model() const { return m_model; }

    // Handlers: ask where, then write.
    void bbPdfClick();
    void bbPictureClick();

    // Where the file dialog opens: the home folder.
    QString defaultFolder() const;

private:
    using Writer = WriteResult (*)(const Model &, const QFont &, const QString &);
    void save(const QString &caption, const QString &filter, const QString &suffix, Writer write);
    lab::Services &m_services;
    QFont m_font;
    Model m_model;
};

} // namespace report
