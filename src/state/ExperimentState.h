#pragma once
// The state of the simulated laboratory at any moment, as plain fields with their widths. The
// experiment model keeps the one instance and is the only writer; the rules read and change
// a state handed to them. Nothing here is saved between runs.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace lab {

struct Point16 {
    std::int16_t x = 0, y = 0;
    bool operator==(const Point16 &) const = default;
};

struct Rect16 {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect16 &) const = default;
};

// Arrays indexed from 1 as the laboratory counts them; index 0 is never used.
template <typename T, int First, int Last>
struct Indexed {
    std::array<T, Last - First + 1> items{};
    T &operator[](int i) { return items.at(std::size_t(i - First)); }
    const T &operator[](int i) const { return items.at(std::size_t(i - First)); }
    static constexpr int first = First;
    static constexpr int last = Last;
    void fill(const T &v) { items.fill(v); }
};

// The photographic plate picture, and the twenty 5 px bands an exposure can light.
constexpr int plateWidth = 398, plateHeight = 90;
constexpr int plateBands = 20;

// The photographing plan as the student wrote it: step k is row k of six texts, as the plan
// grid shows them. Row 0 holds the headings. At most nine steps; steps below `currentStep`
// have been photographed.
constexpr int maxPlanSteps = 9;
enum PlanColumn { colNumber = 0, colSpectrum, colHartmann, colFilter, colAngle, colTime };
using PlanRow = std::array<QString, 6>;

// How an exposure in the log ended.
enum class ExposureEnd : std::uint8_t {
    Running,     // its stopwatch still runs
    Completed,   // its planned time ran out
    Interrupted, // Reset or the power stopped it first; its strokes stay on the plate
};

// One exposure, as the camera exposed it: the plan step's texts at its Start, the plate it went
// onto and the settings its strokes were drawn with. The report reads these, never a plan row.
struct ExposureEntry {
    std::int16_t plate = 0;        // serial number of the plate it lies on (see plateSerial)
    std::int16_t step = 0;         // the plan row it photographed, as numbered at its Start
    PlanRow planned;               // that row's texts at its Start
    ExposureEnd end = ExposureEnd::Running;
    std::uint8_t spectrum = 0;     // 0 "氢氘谱", 1 "铁谱"
    std::uint8_t hdmCell = 1;      // 1..23
    std::uint8_t filterIndex = 5;  // 0..5, the filter of the last drawing step
    // The last drawing step's ratio under each filter, -1 for a filter never in effect while
    // strokes were drawn. More than one entry >= 0: the filter was changed during the exposure.
    std::array<double, 6> filterRatio{-1, -1, -1, -1, -1, -1};
    std::int16_t gratingCount = 0; // tenths of a degree, as the window was set from
    std::int16_t plateLambdaLow = 0, plateLambdaHigh = 0;
    std::int16_t hdmBandTop = 0, hdmBandHeight = 0;
    std::int16_t filterLow = 0, filterHigh = 20000;
    std::int16_t plateShift = 0;
    std::int16_t seconds = 0;      // exposure time, whole seconds (planned, or as far as it ran)
    double ratio = 0;              // brightness of the last drawing step, 0..1
    bool filterChanged() const
    {
        int used = 0;
        for (double r : filterRatio)
            used += r >= 0 ? 1 : 0;
        return used > 1;
    }
    bool operator==(const ExposureEntry &) const = default;
};

// A line the student names at a comparator reading: an iron line by its wavelength, or a
// Balmer line of hydrogen or of deuterium by its upper level n (3 Hα … 6 Hδ).
struct MeasuredLine {
    enum class Kind : std::uint8_t { Iron, Hydrogen, Deuterium };
    Kind kind = Kind::Iron;
    std::int16_t value = 0; // iron: Å; hydrogen and deuterium: n, 3..6
    bool operator==(const MeasuredLine &) const = default;
};

// One reading of the comparator: the plate, where its cross-hair stood and the line named.
struct PlateReading {
    std::int16_t plate = 0;  // serial number of the plate (see plateSerial)
    double millimetres = 0;  // the comparator's reading, to 0.001 mm
    MeasuredLine line;
    bool operator==(const PlateReading &) const = default;
};

struct ExperimentState {
    std::int16_t electrodeView = 1; // 1 front view, -1 side view
    std::int16_t b1Cell = 0, b2Cell = 0, b3Cell = 0, b4Cell = 0, b6Cell = 0;
    std::int16_t upperX = 0, upperY = 15, upperZ = 0;
    std::int16_t lowerX = 0, lowerY = 161, lowerZ = 0;
    std::int16_t recordCount = 0;
    std::uint8_t electrodesLevel = 0;
    std::uint8_t glCell = 1;  // 1..8
    std::uint8_t hdmCell = 1; // 1..23
    std::int16_t gratingCount = 783;
    std::uint8_t filterIndex = 5; // 0 BB3, 1 BB1, 2 BB6, 3 JB6, 4 ZWB, 5 none
    std::int16_t muWindowX = 0;
    std::int16_t currentStep = 1;
    Indexed<std::int16_t, 1, 6> rowSpectrum, rowHdm, rowFilter;
    // These four are handed together to the plate drawing, in this order.
    std::int16_t plateLambdaHigh = 0;
    std::int16_t plateLambdaLow = 0;
    std::int16_t hdmBandTop = 0;
    std::int16_t hdmBandHeight = 0;
    std::int16_t filterLow = 0;
    std::int16_t filterHigh = 20000;
    std::int16_t plateShift = 0; // 0..11
    Indexed<std::uint8_t, 1, 20> plateExposed;
    // 1 from a Start that set the stopwatch running until that exposure's natural end: the
    // current step is then being photographed, and the plan may not move it.
    std::uint8_t exposing = 0;
    Indexed<PlanRow, 0, maxPlanSteps> plan;
    std::int16_t planCount = 0;
    std::int16_t editRow = 0;

    // The plate in the camera is plate number `plateSerial` of this run; a new plate files it
    // and the next one is counted. The plates the record holds are then the `recordCount`
    // numbers below it.
    std::int16_t plateSerial = 1;
    // The exposures of the plate in the camera and of those the record holds, in order; the
    // last one may still be running.
    std::vector<ExposureEntry> exposureLog;
    // The spectrum chosen on the camera: -1 none, 0 "氢氘谱", 1 "铁谱".
    std::int8_t spectrum = -1;
    // 1 once an exposure of the plate in the camera has ended, until a new plate is taken.
    std::uint8_t plateToFile = 0;
    // Correct answers at the last check of the preview questions; -1 before the first.
    std::int8_t quizScore = -1;
    // The comparator's readings of this run's plates, in the order they were taken.
    std::vector<PlateReading> plateReadings;

    // Spectral lines in ångström, in H/D pairs and for iron. The start-up replaces the first
    // H/D pair, so each experiment holds its own writable copy.
    std::array<std::int16_t, 8> hdLineTable = hdLineTableStored;
    std::array<std::int16_t, 22> feLineTable = feLineTableStored;

    static constexpr std::array<std::int16_t, 8> hdLineTableStored = {
        6564, 6562, 4862, 4861, 4341, 4340, 4102, 4101};
    static constexpr std::array<std::int16_t, 22> feLineTableStored = {
        6559, 6546, 4892, 4877, 4871, 4859, 4358, 4352, 4351, 4337, 4326,
        4308, 4118, 4110, 4107, 4104, 4102, 4101, 4098, 4096, 4085, 4076};
};

} // namespace lab
