#pragma once
// The notebook of the experiment: the purpose page with its narration, the photographing plan
// page with its grid and buttons, and the preview questions with their answer fields.
#include "state/ExperimentState.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace kit {
class TMPanel;
}
namespace lab {
class Services;
}
namespace platform {
class ImageControl;
}

namespace plan {

class NotebookPanel : public QWidget {
    Q_OBJECT
public:
    NotebookPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services);

    kit::TMPanel *MPanel6 = nullptr;
    QStackedWidget *nbPlan = nullptr;
    platform::ImageControl *Image1 = nullptr;
    QTableWidget *sgPlan = nullptr;
    QPushButton *bbAdd = nullptr, *bbInsert = nullptr, *bbEdit = nullptr, *bbDelete = nullptr;
    QScrollArea *sbQuestion = nullptr;
    platform::ImageControl *imgQue = nullptr;
    std::array<QLineEdit *, 7> answerEdits{}; // me1 … me7
    QPushButton *bbCheck = nullptr;
    QTabBar *sbPlan = nullptr;

    void MPanel6DblClick();
    void sbPlanChange(int tab);
    void bbCheckClick();

    // Opens the notebook at its place; on the purpose page the purpose is narrated.
    void open();
    // Column widths and headings of the plan grid, masks of the answer fields.
    void setUpPlanGrid();

private:
    lab::ExperimentState &m_state;
    lab::Services &m_services;
};

} // namespace plan
