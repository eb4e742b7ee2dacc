/*
 * Puts the electrode position into Chinese sentences. Heights are measured on projectionLayout,
 * the same coordinates the projection is drawn with, so words and picture move together; sideways
 * and axial offsets are read straight from the state. Small helpers phrase one distance, the
 * public functions join these phrases, and the levelling verdict is taken from
 * failingLevelCondition.
 */
#include "apparatus/rules/ElectrodeWords.h"

#include "apparatus/rules/Electrodes.h"

namespace apparatus {

using lab::ExperimentState;

namespace {

// Rows taken up by the upper tip's image; both the upper clearance and the gap are measured from
// its lower end.
constexpr int tipHeight = 15;

QString pixels(int n)
{
    return QStringLiteral("%1像素").arg(n);
}

// One tip against its edge of the hole: "上电极像离光阑孔上沿3像素".
QString clearanceWords(const QString &tip, const QString &edge, const QString &part, int clearance)
{
    // The sign chooses the wording and is then dropped: 3 reads as three pixels away from the
    // edge, -2 as two pixels of the hole covered.
    if (clearance > 0)
        return tip + QStringLiteral("离光阑孔") + edge + pixels(clearance);
    if (clearance == 0)
        return tip + QStringLiteral("紧贴光阑孔") + edge;
    return tip + QStringLiteral("遮住光阑孔") + part + pixels(-clearance);
}

QString offsetWords(const QString &tip, int x)
{
    if (x == 0)
        return tip + QStringLiteral("居中");
    return tip + (x < 0 ? QStringLiteral("偏左") : QStringLiteral("偏右")) + pixels(x < 0 ? -x : x);
}

QString upperHeight(const ExperimentState &s)
{
    return clearanceWords(QStringLiteral("上电极像"), QStringLiteral("上沿"), QStringLiteral("上部"),
                          upperClearance(s));
}

QString lowerHeight(const ExperimentState &s)
{
    return clearanceWords(QStringLiteral("下电极像"), QStringLiteral("下沿"), QStringLiteral("下部"),
                          lowerClearance(s));
}

} // namespace

int upperClearance(const ExperimentState &s)
{
    // Works out as 24 - upperY, so the levelled upperY of 23 leaves one row free.
    return holeTop - (projectionLayout(s).upperTip.y() + tipHeight);
}

int lowerClearance(const ExperimentState &s)
{
    // holeBottom is still a row of the hole, hence the + 1. With lowerY 160 the tip starts at row
    // 78, one row clear.
    return projectionLayout(s).lowerTip.y() - (holeBottom + 1);
}

int electrodeGap(const ExperimentState &s)
{
    // Works out as lowerY - upperY - 123: the levelled difference of 137 gives 14 rows, the 12 of
    // the hole and one free on either side.
    return projectionLayout(s).lowerTip.y() - (projectionLayout(s).upperTip.y() + tipHeight);
}

QString levellingWords(const ExperimentState &s)
{
    // The numbers follow the checking order of failingLevelCondition, so a new condition there
    // needs its own case here; the default now stands for condition 5.
    switch (failingLevelCondition(s)) {
    case 0: return QStringLiteral("调节成功");
    case 1: return QStringLiteral("尚未调平：电极隙没有略大于光阑孔");
    case 2: return QStringLiteral("尚未调平：下电极沿光轴方向没有对准上电极");
    case 3: return QStringLiteral("尚未调平：电极隙没有上下对称于光阑孔");
    case 4: return QStringLiteral("尚未调平：上下电极没有对在一条竖线上");
    default: return QStringLiteral("尚未调平：电极没有左右对称于光阑孔");
    }
}

QString heightWords(const ExperimentState &s)
{
    return upperHeight(s) + QStringLiteral("，") + lowerHeight(s);
}

QString sideWords(const ExperimentState &s)
{
    return offsetWords(QStringLiteral("上电极像"), s.upperX) + QStringLiteral("，") +
           offsetWords(QStringLiteral("下电极像"), s.lowerX);
}

QString axisWords(const ExperimentState &s)
{
    // The right edges of the holders in the side view: the upper one at upperZ + 92, the lower
    // one at lowerZ - 30 + 120.
    const int d = s.lowerZ - 2 - s.upperZ;
    // Zero is the same test as levelling condition 2, so these words and the verdict agree.
    if (d == 0)
        return QStringLiteral("下电极座与上电极座对齐");
    return QStringLiteral("下电极座比上电极座") + (d < 0 ? QStringLiteral("偏左") : QStringLiteral("偏右")) +
           pixels(d < 0 ? -d : d);
}

QString electrodeWords(const ExperimentState &s)
{
    return heightWords(s) + QStringLiteral("；") + sideWords(s) + QStringLiteral("；") + axisWords(s) +
           QStringLiteral("。") + levellingWords(s);
}

QString wheelReading(const ExperimentState &s, int wheel)
{
    switch (wheel) {
    case 1: return QStringLiteral("电极隙") + pixels(electrodeGap(s));
    case 2: return heightWords(s);
    case 3: return sideWords(s);
    case 4: return offsetWords(QStringLiteral("下电极像"), s.lowerX);
    case 6: return axisWords(s);
    default: return {};
    }
}

} // namespace apparatus
