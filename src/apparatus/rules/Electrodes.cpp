/*
 * Holds the electrode geometry as functions over ExperimentState. A wheel step is a set of unit
 * changes that shiftElectrodes adds with a sign; the caller then asks electrodesInRange and
 * applies the opposite sign to undo a step that went too far. The layout functions turn the same
 * offsets into picture coordinates, and the compose functions draw at those points. Wheel cells
 * and the level flag are left to the caller.
 */
#include "apparatus/rules/Electrodes.h"

#include <cstdlib>

namespace apparatus {

using lab::ExperimentState;
using platform::CopyMode;

ElectrodeShift wheelShift(int wheel)
{
    switch (wheel) {
    // Rows count downwards, so -1 raises the upper electrode and widens the gap by one while the
    // lower one stays.
    case 1: return {.upperY = -1};
    case 2: return {.upperY = 1, .lowerY = 1};
    case 3: return {.upperX = 1, .lowerX = 1};
    case 4: return {.lowerX = 1};
    case 6: return {.lowerZ = 1};
    default: return {};
    }
}

void shiftElectrodes(ExperimentState &s, int wheel, int sign)
{
    // A number that is no wheel gives a zero shift and leaves the position as it was. The steps
    // are whole numbers, so a second call with the opposite sign restores it exactly.
    const ElectrodeShift d = wheelShift(wheel);
    s.upperX = std::int16_t(s.upperX + sign * d.upperX);
    s.upperY = std::int16_t(s.upperY + sign * d.upperY);
    s.lowerX = std::int16_t(s.lowerX + sign * d.lowerX);
    s.lowerY = std::int16_t(s.lowerY + sign * d.lowerY);
    s.lowerZ = std::int16_t(s.lowerZ + sign * d.lowerZ);
}

std::int16_t *wheelCell(ExperimentState &s, int wheel)
{
    switch (wheel) {
    case 1: return &s.b1Cell;
    case 2: return &s.b2Cell;
    case 3: return &s.b3Cell;
    case 4: return &s.b4Cell;
    case 6: return &s.b6Cell;
    default: return nullptr;
    }
}

const std::int16_t *wheelCell(const ExperimentState &s, int wheel)
{
    // The other overload takes an address and writes nothing; dropping const here lets both share
    // one switch, and the result is const again.
    return wheelCell(const_cast<ExperimentState &>(s), wheel);
}

QString wheelHint(int wheel)
{
    switch (wheel) {
    case 1: return QStringLiteral("手轮1调节电极垂直方向上的距离");
    case 2: return QStringLiteral("手轮2调节电极中心的高度");
    case 3: return QStringLiteral("手轮3使上下电极在水平面转动");
    case 4: return QStringLiteral("手轮5使下电极在水平面转动");
    case 6: return QStringLiteral("手轮6使下电极沿光轴方向移动");
    default: return {};
    }
}

bool electrodesInRange(const ExperimentState &s)
{
    // The missing limits follow from the others: lowerY up to 164 with a difference of at least
    // 135 keeps upperY at 29 or less, and upperY from 12 keeps lowerY at 147 or more.
    return std::abs(s.upperX) <= 20 && std::abs(s.lowerX) <= 20 && s.upperY >= 12
        && s.lowerY - s.upperY >= 135 && s.lowerY <= 164 && s.lowerZ >= -10 && s.lowerZ <= 15;
}

bool electrodesLevelled(const ExperimentState &s)
{
    return failingLevelCondition(s) == 0;
}

int failingLevelCondition(const ExperimentState &s)
{
    // Conditions 1 and 3 together fix upperY at 23. The upper tip then ends at row 63 and the
    // lower one starts at row 78, which leaves rows 64 and 77 free around the hole.
    if (s.lowerY - s.upperY != 137)
        return 1;
    if (s.lowerZ - 2 != s.upperZ)
        return 2;
    if (s.lowerY != 160)
        return 3;
    if (s.upperX != s.lowerX)
        return 4;
    if (s.upperX != 0)
        return 5;
    return 0;
}

ProjectionLayout projectionLayout(const ExperimentState &s)
{
    // Both tips share the left origin 53, so equal X offsets put them on one vertical line.
    return {{53 + s.upperX, 26 + s.upperY}, {53 + s.lowerX, s.lowerY - 82}};
}

FrontLayout frontLayout(const ExperimentState &s)
{
    // The column is cut where the clamps sit, so that each clamp follows its electrode.
    FrontLayout f;
    // Levelled, with upperY 23 and lowerY 160, the bands land on 13..188, 175..235 and 220..300. A
    // later band paints over the end of the one before, so their order matters.
    f.bands[0] = {{0, 0, viewWidth, 165}, {0, s.upperY - 10, viewWidth, s.upperY + 165}};
    f.bands[1] = {{0, 165, viewWidth, 220}, {0, s.lowerY + 15, viewWidth, s.lowerY + 75}};
    f.bands[2] = {{0, 220, viewWidth, 290}, {0, 220, viewWidth, 300}};
    f.upperRod = {73 + s.upperX, s.upperY + 5};
    f.lowerRod = {73 + s.lowerX, s.lowerY - 20};
    return f;
}

SideLayout sideLayout(const ExperimentState &s)
{
    return {{s.upperZ, s.upperY + 25}, {s.lowerZ - 30, s.lowerY - 25}};
}

namespace {

void drawSprite(platform::Canvas &c, QPoint at, const Sprite &sprite)
{
    // The mask clears the sprite's outline where its bits are 0 and keeps the background where
    // they are 1; OR then fills the cleared shape. Swapping the two steps would mask the picture
    // itself.
    c.setCopyMode(CopyMode::And);
    c.draw(at.x(), at.y(), sprite.mask);
    c.setCopyMode(CopyMode::Or);
    c.draw(at.x(), at.y(), sprite.picture);
    // Back to plain copying, so that what is drawn next on this canvas does not blend with it.
    c.setCopyMode(CopyMode::Copy);
}

void fillBackground(platform::Canvas &c, int width)
{
    c.setCopyMode(CopyMode::Copy);
    c.setBrushClear(false);
    c.setBrushColor(viewBackground);
    c.fillRect({0, 0, width, 290});
}

} // namespace

QImage composeProjection(const ElectrodePictures &p, const ExperimentState &s)
{
    platform::Bitmap face(projectionWidth, projectionHeight);
    platform::Canvas c = face.canvas();
    c.setCopyMode(CopyMode::Copy);
    c.draw(0, 0, p.diaphragm);
    const ProjectionLayout l = projectionLayout(s);
    c.draw(l.upperTip.x(), l.upperTip.y(), p.upperTip);
    c.draw(l.lowerTip.x(), l.lowerTip.y(), p.lowerTip);
    return face.image();
}

void composeElectrodeView(platform::Canvas &buffer, const ElectrodePictures &p,
                          const ExperimentState &s)
{
    if (s.electrodeView == 1) {
        fillBackground(buffer, viewWidth);
        const FrontLayout f = frontLayout(s);
        for (const StandBand &band : f.bands)
            buffer.copyRect(band.destination, p.stand, band.source);
        // The rods go on after the bands, which would otherwise cover them.
        drawSprite(buffer, f.upperRod, p.upperRod);
        drawSprite(buffer, f.lowerRod, p.lowerRod);
    } else {
        fillBackground(buffer, 90);
        buffer.draw(0, 0, p.housing);
        const SideLayout l = sideLayout(s);
        drawSprite(buffer, l.upperHolder, p.upperHolder);
        drawSprite(buffer, l.lowerHolder, p.lowerHolder);
    }
}

} // namespace apparatus
