#pragma once
// What Start checks before an exposure: the plan, the apparatus against the plan step, and the
// plate bands the Hartmann diaphragm would light. Nothing here shows or plays anything; the
// camera panel speaks the refusal.
#include "state/ExperimentState.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace photographing {

// Why Start is refused; each value is the number of the cue that announces it.
enum class Refusal : std::int16_t {
    None = 0,
    PlanFirst = 4,           // 请先制定摄谱计划。
    PlanDone = 5,            // 摄谱已完成。
    BandsExposed = 6,        // 此哈特曼光阑所对应位置以有谱线被拍摄过…
    ElectrodesNotLevel = 9,  // 电极没有调平。
    WrongStepDiaphragm = 10, // 所选透射光阑不对。
    HartmannNotPlanned = 11, // 所选用哈特曼光阑与计划不附。
    NoSpectrum = 12,         // 请选择所拍谱线。
    SpectrumNotPlanned = 13, // 所选谱线与计划不附。
    AngleNotPlanned = 14,    // 所选光栅转角与计划不附。
    FilterNotPlanned = 15,   // 所选用滤色镜与计划不符。
};

// The index of the first item equal to `text`, Latin letters compared without regard to case;
// -1 when there is none.
int listPosition(const QStringList &items, const QString &text);

// A plan angle in degrees read as a decimal number, times ten, truncated toward zero. The
// arithmetic is exact decimal, so "78.3" gives 783 and "78.35", "78.39" give 783 as well.
// Nothing for a text that is no decimal number (or too large to be an angle).
std::optional<int> planAngleTenths(const QString &text);

// The exposure time of a plan step in whole seconds, when the text is a positive integer.
std::optional<int> plannedSeconds(const QString &text);

// The plan row of a step, or nullptr for a step number the plan cannot hold.
const lab::PlanRow *planRow(const lab::ExperimentState &s, int step);

// Checks 1 and 2: a plan exists and is not yet photographed to its end.
Refusal planCheck(const lab::ExperimentState &s);

// Checks 3 to 9 of plan row `currentStep`, in order: the electrodes, the step diaphragm, the
// Hartmann diaphragm, that a spectrum is chosen, the spectrum, the grating angle, the filter.
// `spectrum` is the camera's selection (-1 none, 0 "氢氘谱", 1 "铁谱"). The first failure wins.
Refusal exposureCheck(const lab::ExperimentState &s, int spectrum);

// Check 10: the plate bands the current Hartmann diaphragm would light at the current cassette
// position are all unexposed. The outermost bands 1 and 20 are set free first, every time.
bool bandsFree(lab::ExperimentState &s);
// Marks those plate bands exposed.
void markBands(lab::ExperimentState &s);

} // namespace photographing
