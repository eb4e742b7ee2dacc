#pragma once
// The handlers of the arc electrode panel: five hand wheels that turn while a button is held,
// the view switch, and the drawing of the electrode view and of the projection.
#include <QObject>
#include <Qt>

namespace app {
class TfrmContent;
}
namespace platform {
class ImageControl;
}

namespace apparatus {

struct ElectrodePictures;

class ElectrodePanel : public QObject {
    Q_OBJECT
public:
    // The window's one panel, created and wired on first use.
    static ElectrodePanel &attach(app::TfrmContent &window);

    void imgB1MouseDown(Qt::MouseButton b) { wheelMouseDown(1, b); }
    void imgB2MouseDown(Qt::MouseButton b) { wheelMouseDown(2, b); }
    void imgB3MouseDown(Qt::MouseButton b) { wheelMouseDown(3, b); }
    void imgB4MouseDown(Qt::MouseButton b) { wheelMouseDown(4, b); }
    void imgB6MouseDown(Qt::MouseButton b) { wheelMouseDown(6, b); }
    void imgB1MouseMove() { wheelMouseMove(1); }
    void imgB2MouseMove() { wheelMouseMove(2); }
    void imgB3MouseMove() { wheelMouseMove(3); }
    void imgB4MouseMove() { wheelMouseMove(4); }
    void imgB6MouseMove() { wheelMouseMove(6); }
    // All five wheels stop the same way.
    void imgBMouseUp();

    void tmrButtonTimer();
    void sbSwitchClick();
    void sbSwitchMouseMove();
    void sbSwitchMouseDown();
    void sbSwitchMouseUp();

    // Both views afresh from the geometry.
    void drawElectrodes();
    // False (after the warning) when the electrodes left their range.
    bool checkRange();
    void checkLevel();

    platform::ImageControl *wheelImage(int wheel) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ElectrodePanel(app::TfrmContent &window);
    void wheelMouseDown(int wheel, Qt::MouseButton button);
    void wheelMouseMove(int wheel);
    ElectrodePictures pictures() const;

    app::TfrmContent &m_window;
    // Compared without touching the window, which may already be half destroyed when its
    // children send their last events.
    QObject *m_switch = nullptr;
};

} // namespace apparatus
