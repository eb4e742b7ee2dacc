#pragma once
// The purpose of the experiment, as the notebook's first page shows it (its picture is drawn
// from this text at build time) and as the experiment report repeats it; the introduction.
#include <QString>

namespace lab {

inline QString purposeText()
{
    return QStringLiteral("了解平面光栅射谱仪的设计原理、结构、使用方法，并且学习拍摄氢氘原子光谱巴尔末线系的实验方法。");
}

// The introduction window's text (its picture is drawn from it as well).
inline QString introductionText()
{
    return QStringLiteral("原子受激发后只发出若干特定波长的光，形成线状光谱。玻尔认为，原子中的电子只能处在分立的能级上，"
                          "跃迁时发出频率由两能级差决定的光：hν＝E₂－E₁。氢原子跃迁到第二能级时发出的谱线组成巴尔末线系。"
                          "氘核较重，氘的谱线比氢的稍向短波移动。本实验用平面光栅摄谱仪，以铁谱为波长标准拍摄氢氘光谱，"
                          "测定里德伯常数和氘与氢的质量比。");
}

} // namespace lab
