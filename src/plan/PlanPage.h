#pragma once
// The plan page of the notebook: the plan grid, which shows the plan rows of the experiment
// state, and the four buttons that add, insert, edit and delete steps through the step dialog.

#include <QWidget>
#include <functional>

class QPushButton;

namespace lab {
class Experiment;
class Services;
}
namespace platform {
class Panel;
}

namespace plan {

class PlanGrid;
class TfrmInput;
enum class Refusal;

class PlanPage : public QWidget {
    Q_OBJECT
public:
    PlanPage(QWidget *parent, lab::Experiment &experiment, lab::Services &services);

    // The dialog through which steps are written; without one, every step is cancelled.
    void setStepDialog(TfrmInput *dialog);
    // A dialog that is made when it is first needed.
    void setStepDialogSource(std::function<TfrmInput *()> source);
    // Column widths and the headings of a fresh plan.
    void setUpPlanGrid();
    // The grid shows the plan rows as they stand.
    void showPlan();

    void bbAddClick();
    void bbInsertClick();
    void bbEditClick();
    void bbDeleteClick();
    void sgPlanKeyPress(QChar key);

protected:
    void showEvent(QShowEvent *e) override;

private:
    TfrmInput *dialog();
    bool askStep();
    void refuse(Refusal refusal);

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    platform::Panel *Panel2 = nullptr;
    PlanGrid *sgPlan = nullptr;
    QPushButton *bbAdd = nullptr, *bbInsert = nullptr, *bbEdit = nullptr, *bbDelete = nullptr;
    TfrmInput *m_dialog = nullptr;
    std::function<TfrmInput *()> m_dialogSource;
};

} // namespace plan
