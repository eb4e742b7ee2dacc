#pragma once
// The notebook of the experiment: the purpose page with its narration, the photographing plan
// page (its own class) and the preview questions with their answer fields.

#include <QString>
#include <QWidget>
#include <functional>
#include <array>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;

namespace kit {
class TMPanel;
}
namespace lab {
class Experiment;
class Services;
}
namespace platform {
class ImageControl;
}

namespace plan {

class PlanPage;
class TfrmInput;

class NotebookPanel : public QWidget {
    Q_OBJECT
public:
    NotebookPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services);

    PlanPage &planPage() const { return *m_planPage; }
    void setStepDialog(TfrmInput *dialog);
    // A dialog that is made when it is first needed.
    void setStepDialogSource(std::function<TfrmInput *()> source);

    void MPanel6DblClick();
    void sbPlanChange(int tab);
    void bbCheckClick();

    // Opens the notebook at its place; on the purpose page the purpose is narrated.
    void open();
    // Column widths and headings of the plan grid, masks of the answer fields.
    void setUpPlanGrid();
    // The answers of the preview questions as typed, me1 … me7.
    std::array<QString, 7> answers() const;

private:
    void describeQuestions();

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    kit::TMPanel *MPanel6 = nullptr;
    QStackedWidget *nbPlan = nullptr;
    platform::ImageControl *Image1 = nullptr;
    QScrollArea *sbQuestion = nullptr;
    platform::ImageControl *imgQue = nullptr;
    std::array<QLineEdit *, 7> answerEdits{}; // me1 … me7
    QPushButton *bbCheck = nullptr;
    QTabBar *sbPlan = nullptr;
    PlanPage *m_planPage = nullptr;
};

} // namespace plan
