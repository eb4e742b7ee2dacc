#pragma once
#include "support/NamedRows.h"
// Synthetic strips whose every pixel tells its cell, column and row, so that a shifted,
// stretched or wrong cell cannot match by accident; and a log of a control's events.
#include "kit/KitControl.h"
#include "support/QtPrint.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <concepts>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace platform {
class MessageRecorder;
}

namespace kittest {

// The base of every table row: its name names the test case and is what a failure prints.
using Case = testing_support::NamedRow;
using CaseName = testing_support::RowName;

// Pixel (x, y) of cell c (counted from 0) is rgb(19 c, 7 * column-in-cell, 9 y), all mod 256.
// Columns past the last whole cell get their own, never-shown cell number.
QImage makeStrip(int width, int height, int cells);

// The strip's cell `cell` (counted from 0) for a given number of cells.
QImage stripCell(const QImage &strip, int cells, int cell);

// What the control paints, on a background of `fill` (the control's own erasing is off).
QImage rendered(QWidget &control, QRgb fill = qRgb(255, 0, 255));

// Compares `area` of `shown` with `expected` pixel by pixel.
::testing::AssertionResult samePixels(const QImage &shown, const QRect &area, const QImage &expected);

// The recorded messages as "error: text", "information: text" or "plain: text".
QStringList messageLog(const platform::MessageRecorder &recorder);

QString buttonName(Qt::MouseButton b);

// Records the standard mouse and click events of a kit control, with where they happened.
void logMouseEvents(kit::KitControl &control, QStringList &log);

} // namespace kittest
