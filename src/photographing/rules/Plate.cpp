#include "photographing/rules/Plate.h"

#include <algorithm>
#include <cmath>

namespace photographing {

PlateWindow plateWindow(int counterNumber)
{
    const int low = int(std::trunc(counterNumber * 18.5 - 10030));
    return {std::int16_t(low), std::int16_t(low + plateWindowWidth)};
}

int lineX(int wavelength, const PlateWindow &window, int width)
{
    const double span = double(window.high - window.low);
    return int(std::trunc((1 - (wavelength - window.low) / span) * width));
}

platform::Color lineColor(int wavelength, double ratio)
{
    // Three cosine bells around red, green and blue; pi is taken as 3.14.
    const auto bell = [wavelength](int centre, int halfWidth) {
        return std::max(0.0, std::cos((wavelength - centre) * 3.14 / halfWidth));
    };
    const auto byte = [ratio](double component) {
        return std::clamp(int(std::trunc(ratio * (component * 255))), 0, 255);
    };
    return platform::rgb(byte(bell(6700, 4000)), byte(bell(5461, 3500)), byte(bell(4558, 3000)));
}

void drawLines(platform::Canvas &plate, const lab::ExperimentState &s,
               std::span<const std::int16_t> table, double ratio)
{
    const PlateWindow window{s.plateLambdaLow, s.plateLambdaHigh};
    // No window yet (or a broken one): there is nowhere to put the lines.
    if (window.high <= window.low)
        return;
    plate.setPenWidth(1);
    const int y0 = bandOrigin(s.plateShift);
    const int h = s.hdmBandHeight;
    for (const std::int16_t w : table) {
        if (!(s.filterLow < w && w < s.filterHigh))
            continue;
        plate.setPenColor(lineColor(w, ratio));
        const int x = lineX(w, window, plate.width());
        if (s.hdmBandTop >= 0) {
            plate.line(x, y0 + s.hdmBandTop, x, y0 + s.hdmBandTop + h);
        } else {
            // C258: holes 2, 5 and 8.
            for (int hole : {1, 4, 7})
                plate.line(x, y0 + hole * h, x, y0 + (hole + 1) * h);
        }
    }
}

void fileIntoRecord(platform::Bitmap &record, const QImage &plate, std::int16_t &recordCount)
{
    platform::Canvas r = record.canvas();
    recordCount = std::clamp<std::int16_t>(recordCount, 0, recordPlaces);
    if (recordCount == recordPlaces) {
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
