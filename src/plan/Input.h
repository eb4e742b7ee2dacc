#pragma once
// The plan-step dialog: one step of the photographing plan is typed here and checked, then
// written into plan row `editRow` of the experiment state. It is created once and keeps what it
// last showed between uses.
#include "kit/Borderless.h"
#include "state/ExperimentState.h"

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
    TfrmInput(lab::ExperimentState &state, lab::Services &services, QWidget *parent = nullptr);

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
    void showFromStart();

    lab::ExperimentState &m_state;
    lab::Services &m_services;
    bool m_written = false;
};

} // namespace plan
