/*
 * Decides whether an exposure may start by comparing the apparatus with the plan row of the
 * current step, stopping at the first mismatch. Plan texts are first turned into list positions or
 * whole tenths, so that they compare exactly with the numbers in the state. The plate is handled
 * apart: bandsFree tests the bands the light would reach and markBands records them as exposed.
 * Both find the bands through forEachBand, so what is tested is also what is marked.
 */
#include "photographing/rules/Checks.h"

#include "apparatus/rules/Diaphragms.h"
#include "photographing/rules/Plate.h"

#include <string>

namespace photographing {

namespace {

QChar foldLatin(QChar c)
{
    // Only A to Z are folded; other characters, Chinese ones included, must match exactly.
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
}

bool equalIgnoringLatinCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldLatin(a[i]) != foldLatin(b[i]))
            return false;
    return true;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Anything beyond this cannot be an angle in tenths; it is refused rather than overflowed.
constexpr long long tenthsLimit = 1000000;

} // namespace

int listPosition(const QStringList &items, const QString &text)
{
    for (qsizetype i = 0; i < items.size(); ++i)
        if (equalIgnoringLatinCase(items[i], text))
            return int(i);
    // Callers rely on -1 for an unknown name.
    return -1;
}

// Reads a decimal number as whole tenths without floating point. "12.34" gives the digits 1234 and
// scale 0 + 1 - 2 = -1, so one digit is dropped and 123 remains. "1.5e1" gives 15 and scale 1, so
// 150. Extra digits are cut towards zero.
std::optional<int> planAngleTenths(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        negative = t[i++] == QLatin1Char('-');
    std::string digits; // integer and fraction digits, the point left out
    int fractionDigits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            digits.push_back(char(t[i].unicode()));
            if (point)
                ++fractionDigits;
        } else if (t[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits.empty())
        return std::nullopt;
    long long exponent = 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            negativeExponent = t[i++] == QLatin1Char('-');
        const qsizetype first = i;
        // The cap keeps a long exponent from overflowing while its digits are still consumed.
        for (; i < t.size() && isDigit(t[i]); ++i)
            exponent = std::min<long long>(exponent * 10 + (t[i].unicode() - '0'), 100000);
        if (i == first)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    // Text left over, as in "12a", refuses the whole entry.
    if (i != t.size())
        return std::nullopt;
    // value × 10 = digits × 10^scale; a negative scale drops digits, which truncates.
    const long long scale = exponent + 1 - fractionDigits;
    const auto nonZero = digits.find_first_not_of('0');
    // Zero is settled before the size limits, so "0e99" is 0 and not refused.
    if (nonZero == std::string::npos)
        return 0;
    digits.erase(0, nonZero);
    if (scale < 0) {
        if (-scale >= (long long)digits.size())
            return 0;
        digits.resize(digits.size() - std::size_t(-scale));
    } else {
        // Checked before the zeros are appended, so a huge exponent never builds a huge string.
        if (scale + (long long)digits.size() > 7)
            return std::nullopt;
        digits.append(std::size_t(scale), '0');
    }
    if (digits.size() > 7)
        return std::nullopt;
    // At most seven digits are left here, so the conversion cannot overflow.
    const long long magnitude = std::stoll(digits);
    if (magnitude > tenthsLimit)
        return std::nullopt;
    return int(negative ? -magnitude : magnitude);
}

std::optional<int> plannedSeconds(const QString &text)
{
    bool ok = false;
    const int seconds = text.trimmed().toInt(&ok, 10);
    if (!ok || seconds <= 0)
        return std::nullopt;
    return seconds;
}

const lab::PlanRow *planRow(const lab::ExperimentState &s, int step)
{
    // Steps count from 1, so index 0 is never handed out.
    if (step < 1 || step > lab::maxPlanSteps)
        return nullptr;
    return &s.plan[step];
}

Refusal planCheck(const lab::ExperimentState &s)
{
    if (s.planCount == 0)
        return Refusal::PlanFirst;
    // Finished once the next step lies past the last one.
    if (s.currentStep - 1 >= s.planCount)
        return Refusal::PlanDone;
    return Refusal::None;
}

Refusal exposureCheck(const lab::ExperimentState &s, int spectrum)
{
    // A step the plan cannot hold reads as an empty row, which matches nothing.
    static const lab::PlanRow emptyRow{};
    const lab::PlanRow *found = planRow(s, s.currentStep);
    const lab::PlanRow &row = found ? *found : emptyRow;
    if (s.electrodesLevel == 0)
        return Refusal::ElectrodesNotLevel;
    if (s.glCell != apparatus::correctStepDiaphragm)
        return Refusal::WrongStepDiaphragm;
    // Cells count from 1 and list positions from 0: the third name needs cell 3. An unknown name
    // gives 0.
    if (s.hdmCell != listPosition(apparatus::hdmNames(), row[lab::colHartmann]) + 1)
        return Refusal::HartmannNotPlanned;
    // Must precede the comparison below, where an unknown planned name also gives -1 and would
    // match.
    if (spectrum == -1)
        return Refusal::NoSpectrum;
    if (listPosition(apparatus::spectrumNames(), row[lab::colSpectrum]) != spectrum)
        return Refusal::SpectrumNotPlanned;
    const std::optional<int> angle = planAngleTenths(row[lab::colAngle]);
    // The count is compared in tenths: a planned 12.3 needs 123.
    if (!angle || *angle != s.gratingCount)
        return Refusal::AngleNotPlanned;
    if (listPosition(apparatus::filterNames(), row[lab::colFilter]) != s.filterIndex)
        return Refusal::FilterNotPlanned;
    return Refusal::None;
}

namespace {
template <typename Visit>
void forEachBand(const lab::ExperimentState &s, Visit visit)
{
    // A band outside the plate (a cassette or diaphragm out of its range) is no band.
    for (int hole : apparatus::plateBandOffsets(s.hdmCell)) {
        const int band = plateBand(hole, s.plateShift);
        if (band >= 1 && band <= lab::plateBands)
            visit(band);
    }
}
} // namespace

bool bandsFree(lab::ExperimentState &s)
{
    // The first and last bands are cleared before the test, so they never block an exposure; this
    // is why the state is not const.
    s.plateExposed[1] = 0;
    s.plateExposed[lab::plateBands] = 0;
    bool free = true;
    forEachBand(s, [&](int band) { free = free && s.plateExposed[band] == 0; });
    // Stays true when no band lies on the plate.
    return free;
}

void markBands(lab::ExperimentState &s)
{
    forEachBand(s, [&](int band) { s.plateExposed[band] = 1; });
}

} // namespace photographing
