#pragma once
// The spectrum record window: the filed plates, one below the other.
#include <QWidget>

namespace kit {
class TMPanel;
}

class QScrollArea;
namespace platform {
class ImageControl;
class Panel;
}

namespace app {

class TfrmRecord : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRecord(QWidget *parent = nullptr);

    kit::TMPanel *MPanel1 = nullptr;
    platform::Panel *Panel1 = nullptr;
    QScrollArea *sbPic = nullptr;
    platform::ImageControl *imgRecord = nullptr;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_placed = false;
};

} // namespace app
