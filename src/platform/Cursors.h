#pragma once
// The table of numbered screen cursors. 0 is the arrow; the program registers its hands at start.
#include <QCursor>

class QWidget;

namespace platform {

// The program's screen cursors by what they point at.
enum class ScreenCursor {
    Arrow = 0,  // the default
    Wheel = 1,  // hand wheels
    Button = 2, // buttons
    Hand = 3,   // hot spots and pressed buttons
    Knob = 4,   // knobs, the spectrum strip, the grating
};

void setScreenCursor(int number, const QCursor &cursor);
QCursor screenCursor(int number);
bool hasScreenCursor(int number);
// Gives a widget screen cursor `number` at once; the number stays readable for tests.
void applyCursor(QWidget *widget, int number);
void applyCursor(QWidget *widget, ScreenCursor cursor);
int cursorNumber(const QWidget *widget);
// Builds a cursor from a picture whose hot spot is stored in its "hotspot" text ("x,y").
QCursor cursorFromPicture(const QImage &picture);

} // namespace platform
