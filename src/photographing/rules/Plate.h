#pragma once
// The photographic plate: where the grating puts the spectrum on it, where and in which colour
// each line is drawn, and the spectrum record the finished plates are filed into.
#include "platform/Canvas.h"
#include "state/ExperimentState.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace photographing {

// The stretch of the spectrum on the plate, in ångström: `low` at the right edge, `high` at
// the left one.
struct PlateWindow {
    std::int16_t low, high;
    bool operator==(const PlateWindow &) const = default;
};
constexpr int plateWindowWidth = 1080;
// For the grating counter's number (the angle in tenths of a degree).
PlateWindow plateWindow(int counterNumber);

// Where a line falls on a plate `width` wide, as a real column: 0 at the left edge (the
// window's `high` end), `width` at the right one. It may lie off the plate on either side.
double lineColumn(int wavelength, const PlateWindow &window, int width = lab::plateWidth);
// The pixel column the line is drawn in: lineColumn truncated toward zero.
int lineX(int wavelength, const PlateWindow &window, int width = lab::plateWidth);
// A line's colour after the fraction `ratio` (0..1) of its exposure.
platform::Color lineColor(int wavelength, double ratio);
// The plate band 1..20 that hole `hole` (1..9) of the Hartmann diaphragm lights with the
// cassette at `place` (0..11). A higher cassette place is a lower plate, so the band moves up.
// Band b covers the plate rows 5(b - 2) .. 5(b - 2) + 4: bands 2..19 are the plate's 90 rows,
// and bands 1 and 20 are the two places where a hole falls off its top or its bottom.
constexpr int plateBand(int hole, int place)
{
    return hole - place + 11;
}
constexpr int bandRowHeight = 5;
constexpr int bandTopRow(int band)
{
    return bandRowHeight * (band - 2);
}
// The plate row where the Hartmann holes begin for a cassette position: the top of hole 1.
constexpr int bandOrigin(int plateShift)
{
    return bandTopRow(plateBand(1, plateShift));
}
static_assert(bandOrigin(0) == 50 && bandOrigin(10) == 0);

// What places an exposure's strokes: the window, the Hartmann band, the filter and the cassette.
struct StrokeSettings {
    PlateWindow window{0, 0};
    int hdmBandTop = 0, hdmBandHeight = 0; // top -1: the three holes of C258
    int filterLow = 0, filterHigh = 20000;
    int plateShift = 0;
};
// The settings the state holds now.
StrokeSettings strokeSettings(const lab::ExperimentState &s);

// The rows top..bottom-1 of one stroke.
struct RowSpan {
    int top, bottom;
    bool operator==(const RowSpan &) const = default;
};
// One line of an exposure: its column and its strokes, one or (C258) three.
struct LineStroke {
    int wavelength;
    int x;
    std::array<RowSpan, 3> spans;
    int spanCount;
};
// The strokes of every line of `table` that the filter passes, in table order, on a plate
// `width` wide. They may lie off the plate; with no window there are none.
std::vector<LineStroke> lineStrokes(const StrokeSettings &settings,
                                    std::span<const std::int16_t> table,
                                    int width = lab::plateWidth);
// Whether any of a line's strokes lands on a plate of the given size.
bool onPlate(const LineStroke &line, int width = lab::plateWidth, int height = lab::plateHeight);

// One drawing step of an exposure: every line of `table` that the filter passes, as a short
// stroke in the band of the current Hartmann diaphragm, at the brightness of `ratio`. Nothing is
// erased; strokes off the plate are clipped.
void drawLines(platform::Canvas &plate, const lab::ExperimentState &s,
               std::span<const std::int16_t> table, double ratio);

// The spectrum record: five places of 90 px plate and 20 px gap, from the top.
constexpr int recordPlaces = 5;
constexpr int recordPitch = lab::plateHeight + 20;
constexpr int recordWidth = 400, recordHeight = 625;
constexpr int recordPlateLeft = 2;
// Files a plate at the next place of the record; with all five taken the oldest is pushed out
// at the top and the others move up one place. `recordCount` stays within 0..5.
void fileIntoRecord(platform::Bitmap &record, const QImage &plate, std::int16_t &recordCount);

} // namespace photographing
