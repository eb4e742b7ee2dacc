#pragma once
// The three-lens illumination system in front of the slit, animated.
#include <QDialog>

namespace kit {
class TMPanel;
}

namespace theory {

class TfrmMirrowSystem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMirrowSystem(QWidget *parent = nullptr);

    kit::TMPanel *MPanel1 = nullptr;
};

} // namespace theory
