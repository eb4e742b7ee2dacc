#pragma once
// The program's push button: Qt's QPushButton, painted from a few kept faces, and painted once
// per paint pass when it is pressed and released.
#include "kit/KeptFaces.h"

#include <QFont>
#include <QPalette>
#include <QPushButton>
#include <QSize>
#include <QString>

class QStyle;

namespace kit {

// The style draws a button the same way for as long as what it reads of the button stays the
// same: its state and features, caption, icon, palette, font, direction and size. Drawing it
// again means shaping its Chinese caption again, so the button keeps the faces of the few looks
// it switches between (normal, under the pointer, pressed, with the focus, in an inactive
// window) and puts the kept one down over what lies under it, as the style would have drawn it.
//
// Qt's buttons also paint at once, outside the paint pass: on a press, and on the release, just
// before `clicked`, whose slot often changes the window (opens or hides a dialog) and has the
// window painted again right after. Here the press and the release only ask for the paint, so
// that one pass shows the button together with whatever its slot made of the window. The paint
// is held back only until Qt's own handling reaches `pressed` or `released`: a slot of those or
// of `clicked` that runs an event loop of its own (a modal dialog) finds the button painted as
// usual.
class BitmapButton : public QPushButton {
public:
    explicit BitmapButton(const QString &caption, QWidget *parent = nullptr);

    // How many faces have been drawn (for tests).
    int drawnFaces() const { return m_faces.drawn(); }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void nextCheckState() override;

private:
    // Everything the style reads when it draws the button, besides its size and ratio.
    struct Look {
        int state = 0;
        int features = 0;
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        qint64 palette = 0;
        int colorGroup = 0;
        QFont font;
        int direction = 0;
        const QStyle *style = nullptr;
        bool operator==(const Look &) const = default;
    };

    // Holds the button's paints back (its updates off) until `showPaint`.
    void holdPaint();
    void showPaint();

    KeptFaces<Look> m_faces{6};
    bool m_held = false;
};

} // namespace kit
