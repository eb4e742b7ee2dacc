#pragma once
// The rotation of the reflection grating, animated.
#include <QDialog>

namespace kit {
class TMPanel;
}

namespace theory {

class TfrmTheory : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTheory(QWidget *parent = nullptr);

    kit::TMPanel *MPanel1 = nullptr;
};

} // namespace theory
