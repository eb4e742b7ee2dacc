#pragma once
// The plan-step dialog: one step of the photographing plan is written here.
#include <QDialog>

namespace kit {
class TMPanel;
}

namespace app {

class TfrmInput : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInput(QWidget *parent = nullptr);

    kit::TMPanel *MPanel1 = nullptr;
};

} // namespace app
