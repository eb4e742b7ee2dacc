#pragma once
// The electrodes in words, for a student who cannot see the two views: where the tips' images
// stand against the middle hole of the intermediate diaphragm, how the holders meet in the side
// view, what each hand wheel has changed, and which condition of the levelling still fails.
// The distances are pixels of the drawings, as the pictures show them.
#include "state/ExperimentState.h"

#include <QString>

namespace apparatus {

// The middle hole of the diaphragm in the projection: rows 65..76, 12 rows high.
constexpr int holeTop = 65, holeBottom = 76;

// Rows left free between the upper tip's image and the top of the hole (negative: the tip
// covers that many rows of the hole), and between the bottom of the hole and the lower tip.
int upperClearance(const lab::ExperimentState &s);
int lowerClearance(const lab::ExperimentState &s);
// Rows between the two tips' images.
int electrodeGap(const lab::ExperimentState &s);

// "调节成功" when level, else what still fails, e.g. "尚未调平：电极隙没有略大于光阑孔".
QString levellingWords(const lab::ExperimentState &s);

// "上电极像离光阑孔上沿3像素，下电极像遮住光阑孔下部2像素".
QString heightWords(const lab::ExperimentState &s);
// "上电极像居中，下电极像偏右1像素".
QString sideWords(const lab::ExperimentState &s);
// "下电极座与上电极座对齐" or "下电极座比上电极座偏左2像素" (side view).
QString axisWords(const lab::ExperimentState &s);

// The whole picture: the projection, the holders along the axis, and the levelling, e.g.
// "上电极像离光阑孔上沿1像素，下电极像离光阑孔下沿1像素；上电极像居中，下电极像居中；
// 下电极座与上电极座对齐。调节成功".
QString electrodeWords(const lab::ExperimentState &s);

// What hand wheel `wheel` reads: the part of the picture it moves ("电极隙14像素" for wheel 1,
// both heights for wheel 2, both sides for wheel 3, the lower side for the fourth wheel, the
// holders for wheel 6); empty for a number that is no wheel.
QString wheelReading(const lab::ExperimentState &s, int wheel);

} // namespace apparatus
