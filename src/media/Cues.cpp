/*
 * Keeps the cues in one constant table and hands out references to its rows. Lookups go by
 * position, not by searching for the number, so the order of the rows is part of the contract: a
 * row inserted or moved shifts what the functions below return.
 */
#include "media/Cues.h"

#include <stdexcept>

namespace media {

using platform::MessageKind;

static QString soundFile(const char *name)
{
    return QStringLiteral("sound/") + QLatin1String(name);
}

const QList<Cue> &allCues()
{
    // Built on the first call and never changed, so the references handed out stay valid until the
    // program ends. Rows 1 to 18 must stay first and in number order.
    static const QList<Cue> table = {
        {1, soundFile("warn01.wav"), MessageKind::Plain, QStringLiteral("调节成功！")},
        {2, soundFile("warn02.wav"), MessageKind::Plain, QStringLiteral("超过调节范围！")},
        {3, soundFile("warn03.wav"), MessageKind::Error, QStringLiteral("请先选择正确的透射光阑。")},
        {4, soundFile("warn04.wav"), MessageKind::Error, QStringLiteral("请先制定摄谱计划。")},
        {5, soundFile("warn05.wav"), MessageKind::Information, QStringLiteral("摄谱已完成。")},
        {6, soundFile("warn06.wav"), MessageKind::Error,
         QStringLiteral("此哈特曼光阑所对应位置以有谱线被拍摄过，不能重复选用 ！")},
        {7, soundFile("warn07.wav"), MessageKind::Error, QStringLiteral("已经拍摄过的步骤不能删除。")},
        {8, soundFile("warn08.wav"), MessageKind::Error, QStringLiteral("并没有制定摄谱计划。")},
        {9, soundFile("warn09.wav"), MessageKind::Error, QStringLiteral("电极没有调平。")},
        {10, soundFile("warn10.wav"), MessageKind::Error, QStringLiteral("所选透射光阑不对。")},
        {11, soundFile("warn11.wav"), MessageKind::Error, QStringLiteral("所选用哈特曼光阑与计划不附。")},
        {12, soundFile("warn12.wav"), MessageKind::Error, QStringLiteral("请选择所拍谱线。")},
        {13, soundFile("warn13.wav"), MessageKind::Error, QStringLiteral("所选谱线与计划不附。")},
        {14, soundFile("warn14.wav"), MessageKind::Error, QStringLiteral("所选光栅转角与计划不附。")},
        {15, soundFile("warn15.wav"), MessageKind::Error, QStringLiteral("所选用滤色镜与计划不符。")},
        {16, soundFile("warn16.wav"), MessageKind::Error, QStringLiteral("请用鼠标选择要修改的行。")},
        {17, soundFile("warn17.wav"), MessageKind::Error, QStringLiteral("不能在已经拍摄过的步骤中插入。")},
        {18, soundFile("warn18.wav"), MessageKind::Error, QStringLiteral("摄谱应在九步内完成 ! ")},
        {100, soundFile("target.wav"), std::nullopt, {}},
        {101, soundFile("start.wav"), std::nullopt, {}},
        {101, soundFile("intro.wav"), std::nullopt, {}},
    };
    return table;
}

const Cue &warning(int number)
{
    // Without this check 19 would return the first narration row instead of failing.
    if (number < 1 || number > 18)
        throw std::out_of_range("no such warning cue");
    // Numbers start at 1 and rows at 0: warning(5) reads row 4, warn05.wav.
    return allCues().at(number - 1);
}

const Cue &warning(Warning w)
{
    // The cast selects the int overload, whose range check also covers enum values made by a cast.
    return warning(int(w));
}

const Cue &targetCue()
{
    return allCues().at(18);
}

const Cue &startCue()
{
    return allCues().at(19);
}

const Cue &introCue()
{
    // Position tells this row from the start cue, as both carry 101.
    return allCues().at(20);
}

} // namespace media
