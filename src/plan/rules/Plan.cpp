/*
 * Checks typed steps, writes them into the plan and keeps its rows in order while steps are added,
 * inserted, edited or deleted. Row 0 holds the headings and steps count from row 1. Typed texts go
 * through checkStep, whose formatted angle is meant for writeStep; that writes to editRow, which
 * startAdd, startInsert or startEdit sets beforehand. Here planCount rises only in finishAdd and
 * finishInsert, so a step given up before them is not counted.
 */
#include "plan/rules/Plan.h"

#include "apparatus/rules/Diaphragms.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace plan {

using lab::ExperimentState;
using lab::PlanRow;

// The order of the texts is that of the columns, the same in which writeStep fills a row.
const PlanRow &planHeadings()
{
    static const PlanRow headings = {QStringLiteral("序号"),         QStringLiteral("所摄谱"),
                                     QStringLiteral("哈特曼光阑"),   QStringLiteral("  所加滤色镜"),
                                     QStringLiteral("光栅转角(度)"), QStringLiteral("摄谱时间(秒)")};
    return headings;
}

void setUpPlan(ExperimentState &s)
{
    s.plan[0] = planHeadings();
}

// ---- One step ----

QString faultMessage(StepFault fault)
{
    switch (fault) {
    case StepFault::None:
        break;
    case StepFault::NoSpectrum:
        return QStringLiteral("请输入所摄光谱。");
    case StepFault::NoHartmann:
        return QStringLiteral("请输入所用哈特曼光阑。");
    case StepFault::NoFilter:
        return QStringLiteral("请输入所用滤色镜。");
    case StepFault::AngleNotANumber:
        return QStringLiteral("输入的角度不合法，请重新输入。");
    case StepFault::AngleOutOfRange:
        return QStringLiteral("光栅转角应在73.5、87,5之间。");
    case StepFault::TimeNotANumber:
        return QStringLiteral("输入的时间不合法，请重新输入。");
    case StepFault::TimeTooLong:
        return QStringLiteral("摄谱时间应小于900秒。");
    case StepFault::TimeNotPositive:
        return QStringLiteral("摄谱时间应大于0秒。");
    }
    return {};
}

static bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Strips spaces at both ends, then scans for an optional sign, digits and at most one point.
// "1.2.3" stops at its second point, and "-." fails for want of a digit. A negative number passes
// here and is left to the range test in checkStep.
std::optional<double> parseAngle(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    qsizetype i = begin;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0, points = 0;
    for (; i < end; ++i) {
        if (isAsciiDigit(text[i]))
            ++digits;
        else if (text[i] == QLatin1Char('.') && points == 0)
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    // Only a plain decimal reaches the conversion, so "inf", "nan" and exponents never do.
    // Too many digits overflow to infinity or underflow to zero: both are out of range.
    return QLocale::c().toDouble(QStringView(text).mid(begin, end - begin));
}

// Takes whole numbers only and, unlike parseAngle, strips no spaces, so " 60" and "12.5" both give
// nothing, as do an empty text and a lone sign.
std::optional<qint64> parseTime(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Long inputs stop growing here instead of overflowing: ten times this value plus nine still
    // fits in 64 bits, and it stays far above the 900 limit, so checkStep reports them as too
    // long.
    constexpr qint64 saturated = qint64(1) << 40;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
        value = std::min(saturated, value * 10 + (text[i].unicode() - '0'));
    }
    return negative ? -value : value;
}

QString formatGeneral(double value, int precision)
{
    if (!std::isfinite(value))
        return QLocale::c().toString(value);
    if (value == 0)
        return QStringLiteral("0");
    // Round to the significant digits first: the exponent is that of the rounded value.
    const QString e = QLocale::c().toString(value, 'e', precision - 1);
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    const int exponent = e.mid(at + 1).toInt();
    auto trimZeros = [](QString digits) {
        // Zeros go only after a point, so "80.0" becomes "80" while "100" stays whole.
        if (digits.contains(QLatin1Char('.'))) {
            while (digits.endsWith(QLatin1Char('0')))
                digits.chop(1);
            if (digits.endsWith(QLatin1Char('.')))
                digits.chop(1);
        }
        return digits;
    };
    if (exponent >= precision || exponent < -5)
        return trimZeros(e.left(at)) + QLatin1Char('E') + QString::number(exponent);
    return trimZeros(QLocale::c().toString(value, 'f', std::max(0, precision - 1 - exponent)));
}

// Returns the first fault in field order, with an empty angle text. The range is tested before
// rounding, so 87.54 is refused although it would be shown as 87.5; both limits themselves pass.
StepCheck checkStep(const StepTexts &step)
{
    if (step.spectrum.isEmpty())
        return {StepFault::NoSpectrum, {}};
    if (step.hartmann.isEmpty())
        return {StepFault::NoHartmann, {}};
    if (step.filter.isEmpty())
        return {StepFault::NoFilter, {}};
    const std::optional<double> angle = parseAngle(step.angle);
    if (!angle)
        return {StepFault::AngleNotANumber, {}};
    if (*angle < 73.5 || *angle > 87.5)
        return {StepFault::AngleOutOfRange, {}};
    const std::optional<qint64> time = parseTime(step.time);
    if (!time)
        return {StepFault::TimeNotANumber, {}};
    if (*time > 900)
        return {StepFault::TimeTooLong, {}};
    if (*time <= 0)
        return {StepFault::TimeNotPositive, {}};
    return {StepFault::None, formatGeneral(*angle, 3)};
}

bool writeStep(ExperimentState &s, const StepTexts &step, const QString &angle)
{
    // Row 0 is shut out so that a step cannot overwrite the headings.
    if (s.editRow < 1 || s.editRow > lab::maxPlanSteps)
        return false;
    s.plan[s.editRow] = {QString::number(s.editRow), step.spectrum, step.hartmann, step.filter, angle,
                         step.time};
    return true;
}

// ---- Plan edits ----

Refusal startAdd(ExperimentState &s)
{
    if (s.planCount >= lab::maxPlanSteps)
        return Refusal::NineStepsOnAdd;
    // Only the target row is chosen here; finishAdd counts it once the step is confirmed.
    s.editRow = std::int16_t(s.planCount + 1);
    return Refusal::None;
}

void finishAdd(ExperimentState &s, bool confirmed)
{
    if (confirmed && s.planCount < lab::maxPlanSteps)
        ++s.planCount;
}

// Steps before the returned row can no longer be moved. With currentStep 3 it is 3, or 4 while
// step 3 is being exposed.
int firstMovableStep(const ExperimentState &s)
{
    return s.currentStep + (s.exposing ? 1 : 0);
}

InsertStart startInsert(ExperimentState &s, int selectedRow)
{
    // A selection below the plan means its last step. With 4 steps, currentStep 5 and row 6
    // selected, row is 4: 5 is not above 6 but is above 4, so the insert is refused.
    const int row = s.planCount == 0 ? 1 : std::min<int>(s.planCount, selectedRow);
    // With every step photographed and the selection below them, the new step would land
    // before the last photographed step; that is refused as any insert among them.
    const int first = firstMovableStep(s);
    if (first > selectedRow || first > row)
        return {Refusal::InsertPhotographed, {}};
    if (s.planCount >= lab::maxPlanSteps)
        return {Refusal::NineStepsOnInsert, {}};
    s.editRow = std::int16_t(row);
    // The old texts of the row go to the caller, because finishInsert needs them after the new
    // step has taken their place.
    return {Refusal::None, s.plan[row]};
}

// Expects the new step already in editRow and the row's former texts in `kept`. With 4 steps and
// row 2, rows 4, 3 and 2 are copied to 5, 4 and 3, then row 3 gets `kept` in place of the copied
// new step.
void finishInsert(ExperimentState &s, const PlanRow &kept)
{
    const int row = s.editRow;
    if (row < 1 || s.planCount >= lab::maxPlanSteps)
        return;
    // Runs from the bottom up so that each row is copied before it is overwritten.
    for (int e = s.planCount + 1; e >= row + 1; --e) {
        s.plan[e][lab::colNumber] = QString::number(e);
        for (int c = lab::colSpectrum; c <= lab::colTime; ++c)
            s.plan[e][std::size_t(c)] = s.plan[e - 1][std::size_t(c)];
    }
    s.plan[row + 1][lab::colNumber] = s.planCount > 0 ? QString::number(row + 1) : QString();
    for (int c = lab::colSpectrum; c <= lab::colTime; ++c)
        s.plan[row + 1][std::size_t(c)] = kept[std::size_t(c)];
    ++s.planCount;
}

Refusal startEdit(ExperimentState &s, int selectedRow)
{
    if (selectedRow < 1 || selectedRow > s.planCount)
        return Refusal::NoRowChosen;
    s.editRow = std::int16_t(selectedRow);
    return Refusal::None;
}

Refusal deleteStep(ExperimentState &s, int selectedRow)
{
    // With 3 steps and row 5 selected, r is 3: the loop below moves nothing and the last step is
    // cleared. An empty plan gives 0 and so NoPlan.
    const int r = std::min<int>(selectedRow, s.planCount);
    if (r < firstMovableStep(s) || r <= 0)
        return r > 0 ? Refusal::DeletePhotographed : Refusal::NoPlan;
    // Column 0 is not copied, so the numbers stay in sequence while the texts move up.
    for (int i = selectedRow; i <= s.planCount - 1; ++i)
        for (int c = lab::colSpectrum; c <= lab::colTime; ++c)
            s.plan[i][std::size_t(c)] = s.plan[i + 1][std::size_t(c)];
    s.plan[s.planCount] = {};
    --s.planCount;
    return Refusal::None;
}

void spaceKey(ExperimentState &s, int column, int row)
{
    constexpr int filledRows = 6;
    if (row >= 1 && row <= filledRows) {
        switch (column) {
        case lab::colSpectrum:
            // Each counter runs in a circle from 1: here 1, 2, 1.
            s.rowSpectrum[row] = std::int16_t(s.rowSpectrum[row] % 2 + 1);
            break;
        case lab::colHartmann:
            s.rowHdm[row] = std::int16_t(s.rowHdm[row] % apparatus::hartmannCount + 1);
            break;
        case lab::colFilter:
            s.rowFilter[row] = std::int16_t(s.rowFilter[row] % 6 + 1);
            break;
        default:
            break;
        }
    }
    // The Space key's filter order puts "no filter" first, then the filters by filterIndex.
    for (int r = 1; r <= filledRows; ++r) {
        s.plan[r][lab::colSpectrum] = apparatus::spectrumNames().value(s.rowSpectrum[r] - 1);
        s.plan[r][lab::colHartmann] = apparatus::hdmNames().value(s.rowHdm[r] - 1);
        // Counter 1 gives index 5, the last name; counters 2 to 6 give 0 to 4.
        s.plan[r][lab::colFilter] = apparatus::filterNames().value((s.rowFilter[r] + 4) % 6);
    }
}

} // namespace plan
