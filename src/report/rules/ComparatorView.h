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
// How wide a line's image is in the view: 0.04 mm of plate (about a third of an ångström),
// at least one pixel.
constexpr double lineWidthMm = 0.04;
int strokeWidth(int magnification);
// Rows are magnified up to ×3 only, so that all the plate's bands stay in the field.
constexpr int maxRowScale = 3;
int rowScale(int magnification);

// Colours of the field.
constexpr platform::Color fieldStage = platform::rgb(58, 64, 70); // the stage around the plate
constexpr platform::Color plateGround = platform::clBlack;

// The field of view `size` with the plate under cross-hair column `crossColumn` (real plate
// column) at view column crossX, rows centred. The cross-hair itself is not drawn.
QImage renderField(const std::vector<PlateStroke> &strokes, double crossColumn, int magnification,
                   QSize size, int crossX);

// The stroke nearest the cross-hair within half a line's width (lineWidthMm) plus half a view
// pixel, or -1.
int strokeUnderCrossHair(const std::vector<PlateStroke> &strokes, double crossColumn, int magnification);

} // namespace report
