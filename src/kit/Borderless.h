#pragma once
// The program's borderless windows: a fixed client size, the yellow 10 px strip `MPanel1`
// along the top by which the window is dragged and which closes it on a double-click, and the
// two ways of showing one.
#include <QDialog>

namespace kit {

class TMPanel;

class TBorderlessWindow : public QDialog {
    Q_OBJECT
public:
    TBorderlessWindow(const char *name, int width, int height, QWidget *parent = nullptr);

    TMPanel *MPanel1 = nullptr;

    // Centred, modal; returns when the window has closed.
    void showModal();
    // Centred the first time it is shown, then where the student left it; brought to the front.
    void showModeless();

    // Creates the native window as a first showing would, transient for the main window (or its
    // parent's window), and leaves it hidden: the showing then finds it made.
    void prepareNativeWindow();

    // The main window, which every window without a parent stays above (is transient for), so
    // that a window manager keeps it in front and never loses it behind the main window. The
    // program sets it once the main window exists; nullptr: none.
    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();

    // Hides the window with the result, as QDialog::done does, but keeps its native window.
    void done(int r) override;
    // Hidden while it is the active window, it gives the activation back to the window it
    // belongs to (its parent's, else the main window), as a window manager would.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void stayAboveMainWindow();

    bool m_placed = false;
};

} // namespace kit
