#pragma once
// The one table of spoken cues: number, wave file below the data folder, and the message
// box that follows the cue (if any).
#include "platform/Messages.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace media {

struct Cue {
    std::int16_t number;
    QString file;
    std::optional<platform::MessageKind> kind; // no box for the narrations
    QString message;
};

// The warnings and announcements 1..18, named for what they say.
enum class Warning : std::int16_t {
    Levelled = 1,           // 调节成功！
    OutOfRange,             // 超过调节范围！
    StepDiaphragmFirst,     // 请先选择正确的透射光阑。
    PlanFirst,              // 请先制定摄谱计划。
    PlanDone,               // 摄谱已完成。
    BandsExposed,           // 此哈特曼光阑所对应位置以有谱线被拍摄过…
    PhotographedNoDelete,   // 已经拍摄过的步骤不能删除。
    NoPlan,                 // 并没有制定摄谱计划。
    ElectrodesNotLevel,     // 电极没有调平。
    WrongStepDiaphragm,     // 所选透射光阑不对。
    HartmannNotPlanned,     // 所选用哈特曼光阑与计划不附。
    NoSpectrum,             // 请选择所拍谱线。
    SpectrumNotPlanned,     // 所选谱线与计划不附。
    AngleNotPlanned,        // 所选光栅转角与计划不附。
    FilterNotPlanned,       // 所选用滤色镜与计划不符。
    ChooseRow,              // 请用鼠标选择要修改的行。
    PhotographedNoInsert,   // 不能在已经拍摄过的步骤中插入。
    NineSteps,              // 摄谱应在九步内完成 !
};

const Cue &warning(Warning w);
// By number 1..18; other numbers throw std::out_of_range.
const Cue &warning(int number);
// The purpose of the experiment (100), the greeting at start and the introduction (both 101).
const Cue &targetCue();
const Cue &startCue();
const Cue &introCue();
// Every row of the table, for checks over all of it.
const QList<Cue> &allCues();

} // namespace media
