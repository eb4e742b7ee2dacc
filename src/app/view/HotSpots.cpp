/*
 * Turns hot spot numbers into places and captions on the apparatus picture, and pointer positions
 * into numbers. hotRectFor builds the sensitive rectangles that hitTest searches, and
 * highlightArea widens one back to its full highlight. pointOn goes from a number to a point that
 * hitTest gives to it.
 */
#include "app/view/HotSpots.h"

namespace view {

QPoint highlightOffset(int i)
{
    static const QPoint offsets[hotSpotCount] = {{2, 167},   {148, 204}, {210, 155}, {258, 144},
                                                 {291, 129}, {333, 159}, {390, 126}};
    if (i < 1 || i > hotSpotCount)
        return {};
    return offsets[i - 1];
}

int sideInset(int i)
{
    return (i == lens || i == stepDiaphragmLens) ? 15 : 0;
}

lab::Rect16 hotRectFor(int i, lab::Point16 origin, int w, int h)
{
    const QPoint o = highlightOffset(i);
    const int inset = sideInset(i);
    // With origin (100, 20) and w = 60, the lens gets left 100 + 210 + 15 = 325 and right 310 + 60
    // - 15 = 355; highlightArea restores 310 and 370.
    const int left = origin.x + o.x() + inset;
    const int top = origin.y + o.y();
    const int right = origin.x + o.x() + w - inset;
    const int bottom = top + h;
    return {std::int16_t(left), std::int16_t(top), std::int16_t(right), std::int16_t(bottom)};
}

int hitTest(const lab::Indexed<lab::Rect16, 1, 7> &rects, int x, int y)
{
    // Rising order settles overlaps: the lowest number wins.
    for (int i = 1; i <= hotSpotCount; ++i) {
        const lab::Rect16 &r = rects[i];
        if (r.left < x && x < r.right && r.top < y && y < r.bottom)
            return i;
    }
    return 0;
}

platform::Rect highlightArea(int i, const lab::Rect16 &r)
{
    const int inset = sideInset(i);
    return {r.left - inset, r.top, r.right + inset, r.bottom};
}

QString hotSpotCaption(int i)
{
    static const char *const captions[hotSpotCount] = {"电极架", "废渣盘", "透镜", "透镜及透射光阑",
                                                       "哈特曼光阑", "光栅转角调整", "拍摄光屏"};
    if (i < 1 || i > hotSpotCount)
        return {};
    return QString::fromUtf8(captions[i - 1]);
}

std::optional<QPoint> pointOn(const lab::Indexed<lab::Rect16, 1, 7> &rects, int i)
{
    if (i < 1 || i > hotSpotCount)
        return std::nullopt;
    const lab::Rect16 &r = rects[i];
    const QPoint middle((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    if (hitTest(rects, middle.x(), middle.y()) == i)
        return middle;
    // Starts one pixel in and stops before the far edges, since hitTest rejects edge points; an
    // empty rectangle skips the loops and yields nothing.
    for (int y = r.top + 1; y < r.bottom; ++y)
        for (int x = r.left + 1; x < r.right; ++x)
            if (hitTest(rects, x, y) == i)
                return QPoint(x, y);
    return std::nullopt;
}

} // namespace view
