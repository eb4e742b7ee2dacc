#pragma once
// The plan-step dialog: one step of the photographing plan is written here.
#include <QDialog>

namespace app {

class TfrmInput : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInput(QWidget *parent = nullptr);

    QWidget *MPanel1 = nullptr;
};

} // namespace app
