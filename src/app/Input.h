#pragma once
namespace kit {
class TMPanel;
}
// The plan-step dialog: one step of the photographing plan is written here.
#include <QDialog>

namespace app {

class TfrmInput : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInput(QWidget *parent = nullptr);

    kit::TMPanel *MPanel1 = nullptr;
};

} // namespace app
