#pragma once
// Measuring a plate: the comparator's millimetres on the plate, the wavelengths of the hydrogen
// and deuterium lines by linear interpolation between the iron lines read on each side of them,
// and from those the isotope shift, the Rydberg constants of H and D and the mass ratio M_H/m_e.
#include "photographing/rules/Plate.h"
#include "state/ExperimentState.h"

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace report {

// The plate scale of a 1 m plane-grating spectrograph in the first order: 0.8 nm per mm, so the
// 1080 Å window is 135 mm of plate.
constexpr double angstromPerMm = 8.0;
constexpr double plateLengthMm = photographing::plateWindowWidth / angstromPerMm;
static_assert(plateLengthMm == 135.0);

// A plate column (as lineColumn gives it) in millimetres from the plate's left edge, and back.
constexpr double columnToMm(double column, int width = lab::plateWidth)
{
    return column * plateLengthMm / width;
}
constexpr double mmToColumn(double mm, int width = lab::plateWidth)
{
    return mm * width / plateLengthMm;
}

// The accepted values the results are set beside (wavelengths in vacuum).
constexpr double acceptedRH = 10967758;      // m⁻¹
constexpr double acceptedRD = 10970743;      // m⁻¹
constexpr double acceptedMassRatio = 1836.15; // m_p/m_e
// M_D/M_H: the deuteron's mass over the proton's, and the textbook's round 2.
constexpr double exactMassQuotient = 1.99901;
constexpr double textbookMassQuotient = 2.0;
// Air's refractive index near 4860 Å: an air wavelength is this much shorter than in vacuum.
constexpr double airIndex = 1.000278;

// The Balmer line of upper level n as a Greek letter: 3 α, 4 β, 5 γ, 6 δ ("" otherwise).
QString balmerLetter(int n);
// "Fe 4871 Å", "Hβ", "Dβ".
QString lineName(const lab::MeasuredLine &line);

// A reading of an iron line of known wavelength.
struct IronPoint {
    double x;      // mm
    double lambda; // Å
    bool operator==(const IronPoint &) const = default;
};
// λ at reading x from the nearest iron reading at or below x and the nearest above it:
// λ = λ1 + (λ2 − λ1)(x − x1)/(x2 − x1). Nothing when either side has none.
struct Interpolation {
    std::optional<IronPoint> below, above; // the iron readings used, where there are any
    std::optional<double> lambda;
};
Interpolation interpolate(double x, std::span<const IronPoint> iron);

// 1/λ = R(1/4 − 1/n²), λ in Å, R in m⁻¹; 0 for n outside 3..6 or λ <= 0.
double rydberg(double lambdaAngstrom, int n);
// From ρ = λ_H/λ_D and k = M_D/M_H: M_H/m_e = (1 − ρ/k)/(ρ − 1). Nothing when ρ <= 1 (the
// deuterium line must be the shorter).
std::optional<double> massRatio(double lambdaH, double lambdaD, double k);
// (value − accepted)/accepted.
double relativeDifference(double value, double accepted);

// A reading with what the measurement makes of it.
struct ReadingRow {
    int plate;        // serial number
    QString plateName;
    double x;         // mm
    lab::MeasuredLine line;
    std::optional<double> lambda; // iron: its table value; H and D: interpolated
    Interpolation interpolation;  // H and D only
    // How λ was found, or why it could not be: which iron lines, or which side had none.
    QString note;
};

// One Balmer line with both its components measured or not.
struct BalmerRow {
    int n;
    int readingsH = 0, readingsD = 0;       // readings with a wavelength
    std::optional<double> lambdaH, lambdaD; // the mean of those readings
    std::optional<double> shift;            // λ_H − λ_D
    std::optional<double> rH, rD;           // m⁻¹
    std::optional<double> mass;             // M_H/m_e with the analysis' k
};

struct Analysis {
    double k = exactMassQuotient;
    std::vector<ReadingRow> readings; // in the order they were taken
    std::vector<BalmerRow> balmer;    // the lines with at least one H or D wavelength, n ascending
    bool empty() const { return readings.empty(); }
};
// Each H or D reading is interpolated between the iron readings of the same plate.
Analysis analyse(std::span<const lab::PlateReading> readings,
                 const std::function<QString(int serial)> &plateName,
                 double k = exactMassQuotient);

// What the window and the report say with the results, one sentence each.
QString airVacuumNote();
QString massQuotientNote(double k);
QString simulatedPlateNote();

// Numbers as the tables show them.
QString formatMm(double mm);          // "83.000"
QString formatAngstrom(double lambda); // "4862.00"
QString formatRelative(double relative); // "+2.8×10⁻⁴", "−1.2 %"

} // namespace report
