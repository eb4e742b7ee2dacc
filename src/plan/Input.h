#pragma once
// The plan-step dialog: one step of the photographing plan is typed here and checked, then
// written into plan row `editRow` of the experiment state. It is created once and keeps what it
// last showed between uses.
#include "kit/Borderless.h"
#include "state/ExperimentState.h"

namespace lab {
class Experiment;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lab {
class Services;
}
namespace platform {
class Panel;
}

namespace plan {

class TfrmInput : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    // What the dialog first offers besides the iron spectrum: a Hartmann diaphragm and a filter
    // drawn at random when the program starts (positions in their lists).
    struct StartPicks {
        int hartmann = 0;
        int filter = 0;
    };
    static StartPicks drawStartPicks(lab::Services &services);

    // Draws its first choices as it is created.
    TfrmInput(lab::Experiment &experiment, lab::Services &services, QWidget *parent = nullptr);
    // Offers choices drawn before, so that the dialog can be created when it is first needed.
    TfrmInput(lab::Experiment &experiment, lab::Services &services, StartPicks picks,
              QWidget *parent = nullptr);

    platform::Panel *Panel1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr;
    QComboBox *cbPu = nullptr, *cbHDM = nullptr, *cbLv = nullptr;
    QLineEdit *edJiao = nullptr, *edTime = nullptr;
    QWidget *Bevel1 = nullptr;
    QPushButton *bbOK = nullptr, *bbCancel = nullptr;

    void FormCreate();
    void bbOKClick();
    void bbCancelClick();

    // Shows the dialog modally; true when a step was written.
    bool ask();
    // Fills the fields from a plan row, for editing it.
    void fill(const lab::PlanRow &row);

signals:
    void rowWritten(int row);

private:
    void build();
    void offer(StartPicks picks);
    void showFromStart();

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    bool m_written = false;
};

} // namespace plan
