/*
 * Works out which wavelengths the grating puts on the plate, where each line falls and in which
 * colour, and files finished plates into the record picture. drawLines copies the settings out of
 * the state with strokeSettings, lets lineStrokes turn them into columns and row spans, and paints
 * those. It takes the window from the state and does not call plateWindow, so the state must hold
 * one first. fileIntoRecord is independent of the rest and keeps the caller's picture and count in
 * step.
 */
#include "photographing/rules/Plate.h"

#include <algorithm>
#include <cmath>

namespace photographing {

PlateWindow plateWindow(int counterNumber)
{
    // Counter number 783 gives 4455.5, cut to 4455, so the window is 4455 to 5535.
    const int low = int(std::trunc(counterNumber * 18.5 - 10030));
    return {std::int16_t(low), std::int16_t(low + plateWindowWidth)};
}

double lineColumn(int wavelength, const PlateWindow &window, int width)
{
    // The window must not be empty, as the span is the divisor; lineStrokes checks this before it
    // calls lineX.
    const double span = double(window.high - window.low);
    return (1 - (wavelength - window.low) / span) * width;
}

int lineX(int wavelength, const PlateWindow &window, int width)
{
    // A column between -1 and 0 becomes 0, so a line just past the left edge still lands in the
    // first column.
    return int(std::trunc(lineColumn(wavelength, window, width)));
}

platform::Color lineColor(int wavelength, double ratio)
{
    // Three cosine bells around red, green and blue; pi is taken as 3.14.
    const auto bell = [wavelength](int centre, int halfWidth) {
        // A bell falls to zero about half of halfWidth from its centre, for red some 2000 Å away;
        // max keeps the negative part of the cosine out.
        return std::max(0.0, std::cos((wavelength - centre) * 3.14 / halfWidth));
    };
    const auto byte = [ratio](double component) {
        return std::clamp(int(std::trunc(ratio * (component * 255))), 0, 255);
    };
    // At 5461 Å and ratio 1 this gives red 143, green 255 and blue 149.
    return platform::rgb(byte(bell(6700, 4000)), byte(bell(5461, 3500)), byte(bell(4558, 3000)));
}

StrokeSettings strokeSettings(const lab::ExperimentState &s)
{
    return {{s.plateLambdaLow, s.plateLambdaHigh}, s.hdmBandTop, s.hdmBandHeight,
            s.filterLow,   s.filterHigh,        s.plateShift};
}

std::vector<LineStroke> lineStrokes(const StrokeSettings &settings,
                                    std::span<const std::int16_t> table, int width)
{
    std::vector<LineStroke> lines;
    // No window yet (or a broken one): there is nowhere to put the lines.
    if (settings.window.high <= settings.window.low)
        return lines;
    const int y0 = bandOrigin(settings.plateShift);
    const int h = settings.hdmBandHeight;
    const int top = settings.hdmBandTop;
    for (const std::int16_t w : table) {
        // Both filter limits are exclusive: a line exactly on one is held back.
        if (!(settings.filterLow < w && w < settings.filterHigh))
            continue;
        LineStroke line{w, lineX(w, settings.window, width), {}, 0};
        if (top >= 0) {
            // Strokes hang from the top of hole 1, so a higher cassette place moves them up by 5
            // rows.
            line.spans[0] = {y0 + top, y0 + top + h};
            line.spanCount = 1;
        } else {
            // C258: holes 2, 5 and 8.
            for (int hole : {1, 4, 7})
                line.spans[std::size_t(line.spanCount++)] = {y0 + hole * h, y0 + (hole + 1) * h};
        }
        lines.push_back(line);
    }
    return lines;
}

bool onPlate(const LineStroke &line, int width, int height)
{
    if (line.x < 0 || line.x >= width)
        return false;
    for (int i = 0; i < line.spanCount; ++i) {
        const RowSpan &r = line.spans[std::size_t(i)];
        // The bottom row is exclusive, so a span from -5 to 0 misses the plate; an empty span
        // never counts.
        if (r.bottom > 0 && r.top < height && r.top < r.bottom)
            return true;
    }
    return false;
}

void drawLines(platform::Canvas &plate, const lab::ExperimentState &s,
               std::span<const std::int16_t> table, double ratio)
{
    plate.setPenWidth(1);
    for (const LineStroke &line : lineStrokes(strokeSettings(s), table, plate.width())) {
        plate.setPenColor(lineColor(line.wavelength, ratio));
        for (int i = 0; i < line.spanCount; ++i) {
            const RowSpan &r = line.spans[std::size_t(i)];
            plate.line(line.x, r.top, line.x, r.bottom);
        }
    }
}

void fileIntoRecord(platform::Bitmap &record, const QImage &plate, std::int16_t &recordCount)
{
    platform::Canvas r = record.canvas();
    // A count out of range is pulled back first, since it sets the row where the plate is drawn.
    recordCount = std::clamp<std::int16_t>(recordCount, 0, recordPlaces);
    if (recordCount == recordPlaces) {
        // The count drops to 4, so the new plate covers the last place and the increment below
        // brings it back to 5.
        recordCount = recordPlaces - 1;
        // Through a picture of its own: source and destination overlap.
        platform::Bitmap moved(recordWidth, recordPitch * 4);
        platform::Canvas m = moved.canvas();
        m.copyRect({0, 0, recordWidth, recordPitch * 4}, record.image(),
                   {0, recordPitch, recordWidth, recordPitch * 5});
        r.copyRect({0, 0, recordWidth, recordPitch * 4}, moved.image(),
                        {0, 0, recordWidth, recordPitch * 4});
    }
    r.draw(recordPlateLeft, recordPitch * recordCount, plate);
    ++recordCount;
}

} // namespace photographing
