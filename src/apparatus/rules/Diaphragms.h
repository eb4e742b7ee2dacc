#pragma once
// The diaphragms and filters of the light path, and the name lists that the plan, the camera
// panel and the exposure check share. Positions are 1-based as on the knobs.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace apparatus {

constexpr int hartmannCount = 23;
constexpr int stepDiaphragmCells = 8;
constexpr int correctStepDiaphragm = 8;

// "C258" … "A2"; name k is item k - 1 of the plan dialog's list.
const QStringList &hdmNames();
// "氢氘谱", "铁谱".
const QStringList &spectrumNames();
// Filter captions by filterIndex 0..5 (5 = no filter).
const QStringList &filterNames();

struct FilterBand {
    std::int16_t low, high; // ångström, both limits exclusive
};
FilterBand filterBand(int filterIndex);
constexpr int noFilter = 5;

// The band of the plate picture that a Hartmann position lights: top -1 means the three
// separate windows 2, 5 and 8 of C258, each `height` high. u is the plate height div 18.
struct HartmannBand {
    std::int16_t top, height;
    bool operator==(const HartmannBand &) const = default;
};
HartmannBand hartmannBand(int position, int u);
// The holes 1..9 a Hartmann position opens; with the cassette place they give the plate bands
// an exposure lights (photographing::plateBand).
std::vector<int> plateBandOffsets(int position);

// The cell a knob with `cells` positions shows after one step, wrapping at both ends.
int nextCell(int cell, int cells);
int previousCell(int cell, int cells);

} // namespace apparatus
