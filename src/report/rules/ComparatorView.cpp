/*
 * Turns the logged exposures of one plate into strokes and paints them as a magnified field around
 * a cross-hair. plateStrokes builds the list that renderField draws and strokeUnderCrossHair
 * searches. Drawing places everything through viewColumn and viewRow, so plate edges, strokes and
 * grain move together; columns take the full magnification, rows only what rowScale allows. The
 * functions keep no state: the caller passes the cross-hair position each time, with the row first
 * held to the plate by shownRow.
 */
#include "report/rules/ComparatorView.h"

#include "apparatus/rules/Diaphragms.h"
#include "report/rules/Measurement.h"
#include "report/rules/ReportModel.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace report {

std::vector<PlateStroke> plateStrokes(const lab::ExperimentState &s, int serial)
{
    std::vector<PlateStroke> out;
    // The strokes are computed with the band of no filter, so that linesOnPlate alone decides
    // which lines a filter lets through.
    const apparatus::FilterBand open = apparatus::filterBand(apparatus::noFilter);
    for (std::size_t i = 0; i < s.exposureLog.size(); ++i) {
        const lab::ExposureEntry &e = s.exposureLog[i];
        if (e.plate != serial)
            continue;
        const std::span<const std::int16_t> table =
            e.spectrum == 1 ? std::span<const std::int16_t>(s.feLineTable)
                            : std::span<const std::int16_t>(s.hdLineTable);
        const photographing::PlateWindow window{e.plateLambdaLow, e.plateLambdaHigh};
        const photographing::StrokeSettings settings{window, e.hdmBandTop, e.hdmBandHeight,
                                                     open.low, open.high, e.plateShift};
        // The report's lines are the ones the filters let through, with their colours; the
        // strokes give their rows.
        const std::vector<photographing::LineStroke> strokes = photographing::lineStrokes(settings, table);
        for (const LineEntry &line : linesOnPlate(e, s)) {
            // The two lists are joined by wavelength; a line without a stroke has no rows to draw
            // and is left out.
            const auto stroke = std::find_if(strokes.begin(), strokes.end(), [&](const auto &st) {
                return st.wavelength == line.wavelength;
            });
            if (stroke == strokes.end())
                continue;
            // The exposure number is the index in the whole log, not a count within this plate.
            out.push_back({int(i), e.spectrum, line.wavelength,
                           photographing::lineColumn(line.wavelength, window), line.x, stroke->spans,
                           stroke->spanCount, line.colour});
        }
    }
    return out;
}

int nextMagnification(int magnification, int step)
{
    // lower_bound finds the first step not below the current value, which need not be in the list.
    // From 10 the neighbours are 20 and 5; from 7 it finds 10, so up gives 10 and down gives 5. A
    // step of 0 counts as down.
    const auto at = std::lower_bound(magnifications.begin(), magnifications.end(), magnification);
    int index = int(at - magnifications.begin());
    if (step > 0)
        index = (at != magnifications.end() && *at == magnification) ? index + 1 : index;
    else
        index -= 1;
    index = std::clamp(index, 0, int(magnifications.size()) - 1);
    return magnifications[std::size_t(index)];
}

int viewColumn(double column, double crossColumn, int magnification, int crossX)
{
    // The two terms are rounded apart, so moving the cross-hair shifts all strokes by the same
    // whole number of pixels and their spacing does not flicker. Column 100.25 with 98.5 under the
    // cross-hair at 200 and ×10 gives 200 + 1002 − 985 = 217.
    return crossX + int(std::floor(column * magnification)) - int(std::lround(crossColumn * magnification));
}

double plateColumnAt(int x, double crossColumn, int magnification, int crossX)
{
    // Uses the same rounded cross-hair term as viewColumn: view column 217 in the example there
    // gives (217 − 200 + 985) / 10 = 100.2. The magnification must not be 0.
    return double(x - crossX + std::lround(crossColumn * magnification)) / magnification;
}

int strokeWidth(int magnification)
{
    return std::max(1, int(std::lround(mmToColumn(lineWidthMm) * magnification)));
}

int rowScale(int magnification)
{
    return std::clamp(magnification, 1, maxRowScale);
}

double shownRow(double wanted, int magnification, int fieldHeight)
{
    // Half the field's height in plate rows: 240 pixels at ×12 show 20 rows, so half is 10 and a
    // wanted row 3 becomes 10.
    const double half = fieldHeight / 2.0 / rowScale(magnification);
    // This case must come before the clamp, whose lower bound would otherwise exceed its upper
    // one.
    if (2 * half >= lab::plateHeight)
        return lab::plateHeight / 2.0;
    return std::clamp(wanted, half, lab::plateHeight - half);
}

int viewRow(double row, double crossRow, int magnification, int crossY)
{
    const int r = rowScale(magnification);
    return crossY + int(std::floor(row * r)) - int(std::lround(crossRow * r));
}

namespace {

// Emulsion grain: a fixed pattern on the plate, so it moves with it.
int grain(long long x, int y)
{
    // A hash of the position rather than a random number, so every repaint gives the same speck.
    // Unsigned arithmetic wraps without harm, and the low four bits give 0 to 15.
    std::uint32_t h = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return int(h & 15u);
}

QRgb toRgb(platform::Color c)
{
    // platform::Color has red in its lowest byte, whereas QRgb has blue there.
    return qRgb(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

QRgb scaled(platform::Color c, double f, int add)
{
    const auto ch = [&](int shift) { return std::clamp(int(((c >> shift) & 0xff) * f) + add, 0, 255); };
    return qRgb(ch(0), ch(8), ch(16));
}

} // namespace

QImage renderField(const std::vector<PlateStroke> &strokes, double crossColumn, double crossRow,
                   int magnification, QSize size, int crossX, int crossY)
{
    QImage field(size, QImage::Format_RGB32);
    field.fill(toRgb(fieldStage));
    const int m = std::max(1, magnification);
    // Left unclipped, and negative when the plate begins above the field, because y - top is the
    // row the grain is hashed by.
    const int top = viewRow(0, crossRow, m, crossY);
    const int left = std::max(0, viewColumn(0, crossColumn, m, crossX));
    const int right = std::min(size.width(), viewColumn(lab::plateWidth, crossColumn, m, crossX));
    const int rowsTop = std::max(0, top);
    const int rowsBottom = std::min(size.height(), viewRow(lab::plateHeight, crossRow, m, crossY));
    // Repeats viewColumn's rounding, which keeps the grain fixed to the strokes.
    const long long origin = std::lround(crossColumn * m) - crossX; // view x + origin: plate's own
    const bool grainy = m >= 5;
    for (int y = rowsTop; y < rowsBottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(field.scanLine(y));
        for (int x = left; x < right; ++x) {
            const int g = grainy ? grain(x + origin, y - top) / 3 : 0;
            line[x] = qRgb(g, g, g + 1 * (g > 0));
        }
    }
    const int w = strokeWidth(m);
    // From about ×5 the line's image has a soft edge on each side, as a real one has.
    const int edge = m >= 5 ? std::max(1, w / 3) : 0;
    for (const PlateStroke &s : strokes) {
        const int c = viewColumn(s.column, crossColumn, m, crossX);
        // An even width cannot be centred: a core of 4 covers c − 1 to c + 2, one of 5 covers c −
        // 2 to c + 2.
        const int coreLeft = c - (w - 1) / 2;
        for (int x = std::max(left, coreLeft - edge); x < std::min(right, coreLeft + w + edge); ++x) {
            double f = 1;
            // With a core of 9 the edge is 3 pixels, whose factors rise 0.1125, 0.225, 0.3375
            // towards the core and fall the same way on the other side.
            if (x < coreLeft)
                f = 0.45 * double(x - (coreLeft - edge) + 1) / (edge + 1);
            else if (x >= coreLeft + w)
                f = 0.45 * double(coreLeft + w + edge - x) / (edge + 1);
            for (int i = 0; i < s.spanCount; ++i) {
                const photographing::RowSpan &span = s.spans[std::size_t(i)];
                const int y0 = std::max(rowsTop, viewRow(std::max(0, span.top), crossRow, m, crossY));
                // The span's bottom row is exclusive; both ends are held to the plate first and
                // then to the field.
                const int y1 = std::min(rowsBottom, viewRow(std::min(lab::plateHeight, span.bottom), crossRow, m, crossY));
                for (int y = y0; y < y1; ++y) {
                    auto *line = reinterpret_cast<QRgb *>(field.scanLine(y));
                    if (!grainy) {
                        line[x] = toRgb(s.colour);
                        continue;
                    }
                    // Brighter than what is there already, never darker: strokes may overlap.
                    const QRgb under = line[x];
                    const QRgb mine = scaled(s.colour, f * (0.9 + grain(x + origin, y - top) / 80.0), 0);
                    line[x] = qRgb(std::max(qRed(under), qRed(mine)), std::max(qGreen(under), qGreen(mine)),
                                   std::max(qBlue(under), qBlue(mine)));
                }
            }
        }
    }
    return field;
}

int strokeUnderCrossHair(const std::vector<PlateStroke> &strokes, double crossColumn, int magnification)
{
    const double reach = mmToColumn(lineWidthMm) / 2 + 0.5 / std::max(1, magnification);
    int best = -1;
    double bestDistance = reach;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const double d = std::abs(strokes[i].column - crossColumn);
        // Starting from reach makes the limit inclusive, and on a tie the later stroke wins.
        if (d <= bestDistance) {
            bestDistance = d;
            best = int(i);
        }
    }
    return best;
}

} // namespace report
