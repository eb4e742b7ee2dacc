#pragma once
// What the comparator's microscope shows: the strokes of a plate's exposures at the real columns
// the plate drawing gives them, magnified around a fixed cross-hair.
#include "photographing/rules/Plate.h"
#include "platform/Canvas.h"
#include "state/ExperimentState.h"

#include <QImage>
#include <array>
#include <vector>

namespace report {

// One line of one exposure on a plate.
struct PlateStroke {
    int exposure;     // index into the experiment's log of exposures
    int spectrum;     // 0 氢氘谱, 1 铁谱
    int wavelength;   // Å
    double column;    // the real plate column (photographing::lineColumn)
    int pixel;        // the column the plate picture has it in
    std::array<photographing::RowSpan, 3> spans;
    int spanCount;
    platform::Color colour; // as the plate picture shows it
};
// The strokes of plate `serial`'s exposures that fell on the plate, in the order of the log and
// of the line tables.
std::vector<PlateStroke> plateStrokes(const lab::ExperimentState &state, int serial);

// The magnifications the objective turret offers, lowest first.
constexpr std::array<int, 8> magnifications = {1, 2, 5, 10, 20, 30, 50, 100};
// The next step up (+1) or down (−1) from `magnification`, held at the ends.
int nextMagnification(int magnification, int step);

// The view maps plate column u to view column crossX + floor(u·m) − round(p·m), p being the
// plate column under the cross-hair: one plate pixel is m view pixels, and at ×1 every stroke
// lands in its plate picture column shifted by a whole number.
int viewColumn(double column, double crossColumn, int magnification, int crossX);
// The plate column at view column x (the inverse, to the left edge of the view pixel).
double plateColumnAt(int x, double crossColumn, int magnification, int crossX);
// How wide a line's image is in the view: 0.025 mm of plate (a fifth of an ångström), at least
// one pixel.
constexpr double lineWidthMm = 0.025;
int strokeWidth(int magnification);
// Rows are magnified up to ×12: at high power the field shows a few bands, and the plate is
// moved up and down under it as well.
constexpr int maxRowScale = 12;
int rowScale(int magnification);
// The plate row shown at the field's middle row: `wanted` while the plate is taller than the
// field, held so that the field stays on the plate; the plate's middle where it fits.
double shownRow(double wanted, int magnification, int fieldHeight);
// The field row of the top of plate row `row`, with plate row `crossRow` at field row crossY.
int viewRow(double row, double crossRow, int magnification, int crossY);

// Colours of the field.
constexpr platform::Color fieldStage = platform::rgb(58, 64, 70); // the stage around the plate
constexpr platform::Color plateGround = platform::clBlack;

// The field of view `size` with plate column `crossColumn` (a real one) at view column crossX
// and plate row `crossRow` (see shownRow) at view row crossY. The cross-hair is not drawn.
QImage renderField(const std::vector<PlateStroke> &strokes, double crossColumn, double crossRow,
                   int magnification, QSize size, int crossX, int crossY);

// The stroke nearest the cross-hair within half a line's width (lineWidthMm) plus half a view
// pixel, or -1.
int strokeUnderCrossHair(const std::vector<PlateStroke> &strokes, double crossColumn, int magnification);

} // namespace report
