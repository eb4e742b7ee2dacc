#pragma once
// The seven hot spots of the apparatus picture. Each has the place of its highlight picture
// relative to the picture origin; the lens (3) and the lens with the transmission diaphragm (4)
// are 15 px narrower on each side than their highlight pictures.
#include "state/ExperimentState.h"
#include "platform/Canvas.h"

#include <QPoint>
#include <QString>

#include <optional>

namespace view {

constexpr int hotSpotCount = 7;
enum HotSpot : int {
    electrodeStand = 1,
    slagTray = 2,
    lens = 3,
    stepDiaphragmLens = 4, // the lens with the transmission diaphragm
    hartmannDiaphragm = 5,
    gratingAdjustment = 6,
    plateCamera = 7,       // the photographing screen
};

QPoint highlightOffset(int i);
int sideInset(int i);
// The sensitive rectangle of hot spot i, in picture coordinates, for a highlight of w × h.
lab::Rect16 hotRectFor(int i, lab::Point16 origin, int w, int h);
// The first hot spot (1..7) strictly containing (x, y), or 0.
int hitTest(const lab::Indexed<lab::Rect16, 1, 7> &rects, int x, int y);
// The area the highlight of hot spot i covers.
platform::Rect highlightArea(int i, const lab::Rect16 &r);

// The caption of hot spot i, as the caption strip shows it.
QString hotSpotCaption(int i);
// A point that the hit test gives to hot spot i: the middle of its rectangle unless a hot spot
// with a lower number covers that, or nothing when no point of the rectangle reaches i.
std::optional<QPoint> pointOn(const lab::Indexed<lab::Rect16, 1, 7> &rects, int i);

// What the apparatus picture keeps of itself: where the apparatus is drawn, a clean copy of it
// to restore a highlight from, the seven sensitive rectangles with their highlight pictures, and
// the hot spot under the pointer (0 none).
constexpr lab::Point16 pictureOrigin{100, 20};
struct PictureState {
    lab::Point16 pictureOrigin = view::pictureOrigin;
    platform::Bitmap apparatusBitmap;
    lab::Indexed<lab::Rect16, 1, hotSpotCount> hotRect;
    lab::Indexed<platform::Bitmap, 1, hotSpotCount> hotBitmap;
    std::int16_t hotSpot = 0;
};

constexpr platform::Rect captionBox{300, 300, 500, 350};
// The discharge tube stands on the bench at (135, 180) of the apparatus picture.
constexpr QPoint tubePlace{235, 200};
constexpr int captionHeight = 50;
// The title banner is drawn centred at this row, below the apparatus.
constexpr int titleTop = 380;

} // namespace view
