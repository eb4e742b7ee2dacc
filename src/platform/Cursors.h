#pragma once
// The table of numbered screen cursors. 0 is the arrow; the program registers its hands at start.
#include <QCursor>

class QWidget;

namespace platform {

void setScreenCursor(int number, const QCursor &cursor);
QCursor screenCursor(int number);
bool hasScreenCursor(int number);
// Gives a widget screen cursor `number` at once; the number stays readable for tests.
void applyCursor(QWidget *widget, int number);
int cursorNumber(const QWidget *widget);
// Builds a cursor from a picture whose hot spot is stored in its "hotspot" text ("x,y").
QCursor cursorFromPicture(const QImage &picture);

} // namespace platform
