#pragma once
// The seven hot spots of the apparatus picture. Each has the place of its highlight picture
// relative to the picture origin; the lens (3) and the lens with the transmission diaphragm (4)
// are 15 px narrower on each side than their highlight pictures.
#include "app/ExperimentState.h"
#include "platform/Canvas.h"

#include <QPoint>

namespace view {

constexpr int hotSpotCount = 7;

QPoint highlightOffset(int i);
int sideInset(int i);
// The sensitive rectangle of hot spot i, in picture coordinates, for a highlight of w × h.
app::Rect16 hotRectFor(int i, app::Point16 origin, int w, int h);
// The first hot spot (1..7) strictly containing (x, y), or 0.
int hitTest(const app::Indexed<app::Rect16, 1, 7> &rects, int x, int y);
// The area the highlight of hot spot i covers.
platform::Rect highlightArea(int i, const app::Rect16 &r);

constexpr platform::Rect captionBox{300, 300, 500, 350};
constexpr QPoint tubePlace{235, 200};
constexpr int captionHeight = 50;

} // namespace view
