#pragma once
// The keyboard routes of the main window, and what its apparatus picture tells an assistive
// technology. The mouse keeps every behaviour it has; the keys reach the same handlers:
// - Tab and Shift+Tab move through the hot spots of the picture. The focused one gets the
//   highlight and caption that the mouse draws, drawn by the mouse's own routine; Return opens
//   it as a click does, with the same refusal of the electrode stand, and the focus moves on to
//   the first control of the panel that opened.
// - The Menu key and Shift+F10 open the popup menu at the apparatus; in the Hartmann panel, the
//   filter menu of its housing, which the mouse opens there with the right button.
// - Escape hides the floating panel that holds the focus, as a double-click on its strip does,
//   and gives the focus back to the picture.
// The knobs and the push buttons of the panels take their own keys (kit), the hand wheels of
// the electrode stand theirs (apparatus/ElectrodePanel).
#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace app {

class TfrmContent;

class KeyboardRoutes : public QObject {
    Q_OBJECT
public:
    explicit KeyboardRoutes(TfrmContent &window);
    ~KeyboardRoutes() override;

    // The hot spot with the keyboard focus, 0 for none.
    int focusedHotSpot() const { return m_focused; }
    // The hot spots the mouse can reach (those whose pictures loaded), in Tab order.
    QList<int> reachableHotSpots() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QWidget *receiver, QKeyEvent *e);
    bool tabInPicture(bool forward);
    void focusHotSpot(int hotSpot);
    void openFocusedHotSpot();
    void openPopupMenu(QWidget *focus);
    bool hideFocusedPanel(QWidget *focus);
    // Another control that Tab would reach from the picture.
    bool otherTabStop() const;

    TfrmContent &m_window;
    // What the filter looks at: it may still see events while the window is taken down.
    QPointer<QWidget> m_top, m_picture;
    int m_focused = 0;
};

// Installs the routes on the main window; they live as long as it does.
KeyboardRoutes *installKeyboardRoutes(TfrmContent &window);

} // namespace app
