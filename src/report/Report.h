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
class Experiment;
class Services;
} // namespace lab
namespace platform {
class Panel;
}

namespace report {

class TfrmComparator;

class TfrmReport : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    static constexpr int clientWidth = 600, clientHeight = 440;

    TfrmReport(QWidget *parent, lab::Experiment &experiment, lab::Services &services);

    platform::Panel *Panel1 = nullptr, *palButtons = nullptr;
    QTextBrowser *tbReport = nullptr;
    QPushButton *bbPdf = nullptr, *bbPicture = nullptr, *bbMeasure = nullptr;

    // Shows a report in place of the one shown before.
    void setReport(Model model);
    const Model &model() const { return m_model; }

    // Handlers: ask where, then write.
    void bbPdfClick();
    void bbPictureClick();

    // 测量底片…: opens the comparator on the run's plates.
    void bbMeasureClick();
    // The comparator window, once it was opened (nullptr before).
    TfrmComparator *comparator() const { return m_comparator; }

    // Where the file dialog opens: the home folder.
    QString defaultFolder() const;

private:
    using Writer = WriteResult (*)(const Model &, const QFont &, const QString &);
    void save(const QString &caption, const QString &filter, const QString &suffix, Writer write);
    // The comparator's readings changed: the report's measurement part follows them.
    void measurementChanged();
    lab::Experiment &m_experiment;
    lab::Services &m_services;
    TfrmComparator *m_comparator = nullptr;
    QFont m_font;
    Model m_model;
};

} // namespace report
