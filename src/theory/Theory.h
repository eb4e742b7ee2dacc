#pragma once
// The rotation of the reflection grating, animated.
#include <QDialog>

namespace theory {

class TfrmTheory : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTheory(QWidget *parent = nullptr);

    QWidget *MPanel1 = nullptr;
};

} // namespace theory
