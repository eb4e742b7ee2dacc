#pragma once
// The arc electrodes: what each hand wheel moves, the allowed range, the levelled position, and
// where every piece of the three drawings lands. Nothing here needs a widget.
#include "state/ExperimentState.h"
#include "platform/Canvas.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>

namespace apparatus {

// The wheels are numbered as their images; there is no wheel 5.
constexpr std::array<int, 5> wheelNumbers = {1, 2, 3, 4, 6};
constexpr int wheelCells = 9;
constexpr int wheelSize = 42;

// What one tick of a wheel held with the right button adds; the left button subtracts it.
struct ElectrodeShift {
    int upperX = 0, upperY = 0, lowerX = 0, lowerY = 0, lowerZ = 0;
    bool operator==(const ElectrodeShift &) const = default;
};

// The change of a wheel (zero for a number that is no wheel).
ElectrodeShift wheelShift(int wheel);
// Applies a wheel's change once: sign +1 for the right button, -1 for the left (and to undo).
void shiftElectrodes(lab::ExperimentState &s, int wheel, int sign);
// The cell field of a wheel, or nullptr for a number that is no wheel.
std::int16_t *wheelCell(lab::ExperimentState &s, int wheel);
const std::int16_t *wheelCell(const lab::ExperimentState &s, int wheel);
// The hint line text over a wheel. Wheel 4 calls itself wheel 5, as on the real stand.
QString wheelHint(int wheel);

constexpr int nextWheelCell(int cell) { return (cell + 1) % wheelCells; }
constexpr int previousWheelCell(int cell) { return (cell + wheelCells - 1) % wheelCells; }

// Every step of a wheel must leave the electrodes inside this range.
bool electrodesInRange(const lab::ExperimentState &s);
// The position the levelling check accepts: the tips just clear of the middle hole, centred.
bool electrodesLevelled(const lab::ExperimentState &s);
// The first condition of the levelling that fails, in the checking order: 1 the gap, 2 the
// lower electrode along the axis, 3 the height, 4 one vertical line, 5 the axis; 0 when level.
int failingLevelCondition(const lab::ExperimentState &s);

// Projection onto the intermediate diaphragm, 125 × 142.
constexpr int projectionWidth = 125, projectionHeight = 142;
struct ProjectionLayout {
    QPoint upperTip, lowerTip;
};
ProjectionLayout projectionLayout(const lab::ExperimentState &s);

// The electrode view, 180 × 270.
constexpr int viewWidth = 180, viewHeight = 270;
constexpr platform::Color viewBackground = platform::rgb(128, 128, 255);
struct StandBand {
    platform::Rect source, destination;
};
struct FrontLayout {
    std::array<StandBand, 3> bands; // drawn in this order
    QPoint upperRod, lowerRod;
};
FrontLayout frontLayout(const lab::ExperimentState &s);
struct SideLayout {
    QPoint upperHolder, lowerHolder;
};
SideLayout sideLayout(const lab::ExperimentState &s);

// The pictures the drawings are made of. Each sprite is a mask (AND) and a picture (OR).
struct Sprite {
    QImage mask, picture;
};
struct ElectrodePictures {
    QImage diaphragm, upperTip, lowerTip; // projection
    QImage stand;                         // front view, 180 × 290
    Sprite upperRod, lowerRod;
    QImage housing;                       // side view, 180 × 270
    Sprite upperHolder, lowerHolder;
};

// The projection picture, 125 × 142: the diaphragm with both tips put on it opaquely.
QImage composeProjection(const ElectrodePictures &p, const lab::ExperimentState &s);
// Draws the front or the side view, as `electrodeView` says, onto a 180 × 270 buffer.
void composeElectrodeView(platform::Canvas &buffer, const ElectrodePictures &p,
                          const lab::ExperimentState &s);

} // namespace apparatus
