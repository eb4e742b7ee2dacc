#pragma once
// Where the light runs in the two demonstration windows: the rays of each scene of the
// three-lens system and the beams of the spectrograph for each grating position.
#include "platform/Canvas.h"

#include <QPoint>
#include <array>
#include <span>

namespace theory {

struct RaySegment {
    QPoint from, to;
};

// ---- Three-lens system, on a 434 × 198 picture with the optical axis at y 99. ----------------

constexpr int lensCount = 3;
// Top-left corners of the lenses (7 × 66 pictures).
constexpr std::array<QPoint, lensCount> lensCorners{QPoint(70, 66), QPoint(150, 66), QPoint(210, 66)};
// Scene 1 has every lens; scene k = 2..4 has lens k − 1 taken away.
constexpr int firstScene = 1, lastScene = 4;
// Index 0..2 of the lens taken away in a scene, or −1 when all are in place.
constexpr int removedLens(int scene) { return scene >= 2 && scene <= 4 ? scene - 2 : -1; }
// The rays of a scene in drawing order; none for a scene that does not exist.
std::span<const RaySegment> sceneRays(int scene);

// ---- Grating rotation, on a 450 × 300 picture. ------------------------------------------------

constexpr int gratingPositions = 5;

struct Beam {
    const char *name;
    QPoint p1, p2; // left end, right end
    platform::Color color1, color2;
    int phaseSign; // −1: the light runs from p2 to p1
};
constexpr int beamCount = 11;
// Beams A, B, C, D, E, F1, F2, F3 and G1, G2, G3 of the position (clamped to 0..4), in drawing
// order.
std::array<Beam, beamCount> beamsAt(int gratingStep);

} // namespace theory
