#pragma once
// The purpose of the experiment, as the notebook's first page shows it (its picture is drawn
// from this text at build time) and as the experiment report repeats it.
#include <QString>

namespace lab {

inline QString purposeText()
{
    return QStringLiteral("了解平面光栅射谱仪的设计原理、结构、使用方法，并且学习拍摄氢氘原子光谱巴尔末线系的实验方法。");
}

} // namespace lab
