/*
 * Works out wavelengths, Rydberg constants and mass ratios from comparator readings, and words
 * them for display. analyse does the main work: it gathers the iron readings by plate,
 * interpolates each hydrogen or deuterium reading between them, averages the wavelengths by n, and
 * passes the means to rydberg and massRatio. A value that cannot be found stays an empty optional,
 * and the reading's note says which side lacked an iron line. The remaining functions supply
 * names, notes and number formats, and nothing here keeps state.
 */
#include "report/rules/Measurement.h"

#include <cmath>
#include <map>

namespace report {

QString balmerLetter(int n)
{
    switch (n) {
    case 3: return QStringLiteral("α");
    case 4: return QStringLiteral("β");
    case 5: return QStringLiteral("γ");
    case 6: return QStringLiteral("δ");
    // For any other n, lineName is left with a bare "H" or "D".
    default: return {};
    }
}

QString lineName(const lab::MeasuredLine &line)
{
    using Kind = lab::MeasuredLine::Kind;
    switch (line.kind) {
    case Kind::Iron: return QStringLiteral("Fe %1 Å").arg(line.value);
    case Kind::Hydrogen: return QStringLiteral("H") + balmerLetter(line.value);
    case Kind::Deuterium: return QStringLiteral("D") + balmerLetter(line.value);
    }
    return {};
}

Interpolation interpolate(double x, std::span<const IronPoint> iron)
{
    Interpolation out;
    for (const IronPoint &p : iron) {
        // The points may come in any order. One exactly at x counts as below, so x then gets that
        // line's own wavelength; of several at the same x the first is kept.
        if (p.x <= x) {
            if (!out.below || p.x > out.below->x)
                out.below = p;
        } else if (!out.above || p.x < out.above->x) {
            out.above = p;
        }
    }
    if (out.below && out.above) {
        const IronPoint &a = *out.below, &b = *out.above;
        // Here a.x <= x < b.x, so the divisor is positive. With 4860 at 80 mm and 4880 at 82.5 mm,
        // x = 81 gives 4860 + 20 · 1 / 2.5 = 4868.
        out.lambda = a.lambda + (b.lambda - a.lambda) * (x - a.x) / (b.x - a.x);
    }
    return out;
}

double rydberg(double lambdaAngstrom, int n)
{
    // The lower limit also keeps out n = 2, for which the term below would be zero.
    if (n < 3 || n > 6 || lambdaAngstrom <= 0)
        return 0;
    const double term = 0.25 - 1.0 / (n * n);
    // The factor 1e-10 turns ångströms into metres. For n = 4 the term is 0.1875, and 4862 Å gives
    // about 1.09694×10⁷ m⁻¹.
    return 1.0 / (lambdaAngstrom * 1e-10 * term);
}

std::optional<double> massRatio(double lambdaH, double lambdaD, double k)
{
    if (lambdaD <= 0 || k <= 0)
        return std::nullopt;
    const double rho = lambdaH / lambdaD;
    // Written as a negation so that NaN is refused too; equal wavelengths would divide by zero
    // below.
    if (!(rho > 1))
        return std::nullopt;
    // Equals (λD − λH/k)/(λH − λD), so a small error in the splitting changes it greatly: 4862 and
    // 4861 with k = 2 give (4861 − 2431)/1 = 2430.
    return (1 - rho / k) / (rho - 1);
}

double relativeDifference(double value, double accepted)
{
    return (value - accepted) / accepted;
}

Analysis analyse(std::span<const lab::PlateReading> readings,
                 const std::function<QString(int serial)> &plateName, double k)
{
    using Kind = lab::MeasuredLine::Kind;
    Analysis a;
    a.k = k;
    std::map<int, std::vector<IronPoint>> iron; // by plate
    // A pass of its own before any interpolation, so an iron line read after a hydrogen line still
    // serves it.
    for (const lab::PlateReading &r : readings)
        if (r.line.kind == Kind::Iron)
            iron[r.plate].push_back({r.millimetres, double(r.line.value)});

    struct Sum {
        double h = 0, d = 0;
        int nh = 0, nd = 0;
    };
    std::map<int, Sum> sums; // by n
    for (const lab::PlateReading &r : readings) {
        ReadingRow row{r.plate, plateName ? plateName(r.plate) : QString(), r.millimetres, r.line, {}, {}, {}};
        if (r.line.kind == Kind::Iron) {
            row.lambda = double(r.line.value);
            row.note = QStringLiteral("铁谱表值");
        } else {
            const auto found = iron.find(r.plate);
            // A plate without iron readings gets an empty interpolation, which leads to the first
            // of the failure notes below.
            row.interpolation = found == iron.end() ? Interpolation{} : interpolate(r.millimetres, found->second);
            const Interpolation &i = row.interpolation;
            const auto pointName = [](const IronPoint &p) {
                return QStringLiteral("Fe %1").arg(p.lambda, 0, 'f', 0);
            };
            if (i.lambda) {
                row.lambda = i.lambda;
                row.note = QStringLiteral("由 %1 与 %2 内插").arg(pointName(*i.below), pointName(*i.above));
            } else if (!i.below && !i.above) {
                row.note = QStringLiteral("无法内插：这块底片上还没有铁谱线读数");
            } else if (!i.below) {
                row.note = QStringLiteral("无法内插：读数较小的一侧没有铁谱线读数");
            } else {
                row.note = QStringLiteral("无法内插：读数较大的一侧没有铁谱线读数");
            }
            // A reading with another n keeps its wavelength in the readings but enters no Balmer
            // row.
            if (row.lambda && r.line.value >= 3 && r.line.value <= 6) {
                Sum &s = sums[r.line.value];
                if (r.line.kind == Kind::Hydrogen) {
                    s.h += *row.lambda;
                    ++s.nh;
                } else {
                    s.d += *row.lambda;
                    ++s.nd;
                }
            }
        }
        a.readings.push_back(std::move(row));
    }
    // An entry exists only once a wavelength was added, so each row has at least one component;
    // the map's order gives n ascending.
    for (const auto &[n, s] : sums) {
        BalmerRow b{n, s.nh, s.nd, {}, {}, {}, {}, {}, {}};
        if (s.nh > 0) {
            b.lambdaH = s.h / s.nh;
            b.rH = rydberg(*b.lambdaH, n);
        }
        if (s.nd > 0) {
            b.lambdaD = s.d / s.nd;
            b.rD = rydberg(*b.lambdaD, n);
        }
        if (b.lambdaH && b.lambdaD) {
            b.shift = *b.lambdaH - *b.lambdaD;
            // Empty when λH is not the longer, although the shift is still given, zero or
            // negative.
            b.mass = massRatio(*b.lambdaH, *b.lambdaD, k);
        }
        a.balmer.push_back(b);
    }
    return a;
}

QString airVacuumNote()
{
    return QStringLiteral(
        "波长按空气中的波长计（铁谱线表为空气波长）。1/λ = R(1/4 − 1/n²) 中的 λ 应为真空波长，"
        "空气波长短约 2.8×10⁻⁴（空气折射率 n ≈ 1.00028），由它算出的 R 便偏大约 3×10⁻⁴，"
        "恰与氢、氘的同位素效应同一量级；在比值 ρ = λH/λD 中它相消，质量比不受影响。");
}

QString massQuotientNote(double k)
{
    // The exact comparison works because analyse passes k on unchanged; another value is shown
    // with up to six significant digits.
    if (k == exactMassQuotient)
        return QStringLiteral("质量比 MH/me = (1 − ρ/k)/(ρ − 1)，ρ = λH/λD，"
                              "取 k = MD/MH = 1.99901（氘核与质子的质量比，精确值；教材常取 2）。");
    return QStringLiteral("质量比 MH/me = (1 − ρ/k)/(ρ − 1)，ρ = λH/λD，取 k = MD/MH = %1。")
        .arg(k, 0, 'g', 6);
}

QString simulatedPlateNote()
{
    // The separations are fixed text, not taken from the line tables, so a change to the tables
    // has to be repeated here.
    return QStringLiteral(
        "注意：本程序的谱线表中，Hβ、Hγ、Hδ 的氢氘双线相距 1 Å（实际约为 1.3、1.2、1.1 Å），"
        "Hα 的双线相距 23 Å（实际约 1.8 Å），是为了在底片的比例尺上能看出分开；"
        "因此由各对谱线算得的质量比与真值相差较大，Hα 尤甚。");
}

QString formatMm(double mm)
{
    return QString::number(mm, 'f', 3);
}

QString formatAngstrom(double lambda)
{
    return QString::number(lambda, 'f', 2);
}

QString formatRelative(double relative)
{
    const double percent = relative * 100;
    // Below one percent three decimals are shown, otherwise one: 0.00028 becomes "+0.028 %" and
    // −0.012 becomes "−1.2 %". The sign is added apart from the digits, and zero gets a plus.
    const int decimals = std::abs(percent) < 1 ? 3 : 1;
    QString text = QString::number(std::abs(percent), 'f', decimals) + QStringLiteral(" %");
    return (percent < 0 ? QStringLiteral("−") : QStringLiteral("+")) + text;
}

} // namespace report
