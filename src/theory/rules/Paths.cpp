/*
 * Holds the end points of the dotted rays in picture pixels and selects them by scene or grating
 * position. sceneRays() returns a view of a static table, valid for the whole run, while beamsAt()
 * assembles a new array from eight fixed beams and three that depend on the position. Every
 * segment is listed from left to right, because DrawRay() reduces any other to a single dot.
 */
#include "theory/rules/Paths.h"

#include <algorithm>

namespace theory {

namespace {

using platform::rgb;

// The light source, 17 px below the axis.
constexpr QPoint S(30, 116);

// Rays bend at the lens columns x 70, 150 and 210. A table without a lens has no end point in that
// lens's column: withoutLens1 has none at 70.
constexpr RaySegment allLenses[] = {
    {S, {150, 69}},          {S, {70, 68}},          {S, {70, 130}},
    {{70, 68}, {210, 69}},   {{70, 130}, {150, 69}}, {{150, 69}, {370, 184}},
    {{150, 69}, {210, 129}}, {{210, 69}, {370, 184}}, {{210, 129}, {370, 184}},
};
constexpr RaySegment withoutLens1[] = {
    {S, {210, 89}},         {S, {150, 68}},         {S, {150, 130}},        {{150, 68}, {210, 82}},
    {{150, 130}, {210, 94}}, {{210, 82}, {380, 149}}, {{210, 94}, {385, 89}}, {{210, 89}, {385, 114}},
};
// Ends at y −1 lie one row above the picture; DrawRay() leaves out dots off the canvas.
constexpr RaySegment withoutLens2[] = {
    {S, {320, -1}}, {S, {70, 68}}, {S, {70, 130}}, {{70, 68}, {380, 66}}, {{70, 130}, {240, -1}},
};
constexpr RaySegment withoutLens3[] = {
    {S, {150, 69}},         {S, {70, 68}},           {S, {70, 130}},           {{70, 68}, {385, 69}},
    {{70, 130}, {150, 69}}, {{150, 69}, {370, 184}}, {{150, 69}, {270, 189}},
};

constexpr platform::Color white = rgb(255, 255, 255), red = rgb(255, 0, 0), magenta = rgb(255, 0, 255),
                          black = rgb(0, 0, 0), green = rgb(0, 255, 0), navy = rgb(0, 0, 128),
                          aqua = rgb(0, 255, 255);

constexpr std::array<Beam, 8> fixedBeams{{
    {"A", {275, 205}, {400, 270}, white, red, -1},
    {"B", {250, 195}, {260, 199}, white, red, -1},
    {"C", {210, 175}, {235, 187}, white, red, -1},
    {"D", {65, 153}, {210, 175}, white, red, -1},
    {"E", {65, 153}, {270, 140}, white, red, +1},
    {"F1", {65, 128}, {270, 140}, white, magenta, -1},
    {"F2", {70, 123}, {270, 140}, black, green, -1},
    {"F3", {57, 135}, {270, 140}, navy, aqua, -1},
}};

// Where G1, G2, G3 run for each grating position.
struct ScreenBeams {
    // G1 and G3 start at the same points for every position, so only G2 needs a start here.
    QPoint g1End, g2Start, g2End, g3End;
};
constexpr ScreenBeams toScreen[gratingPositions] = {
    {{340, 47}, {70, 123}, {325, 39}, {365, 56}},
    {{345, 48}, {70, 123}, {315, 39}, {360, 56}},
    {{335, 44}, {85, 123}, {310, 40}, {375, 60}},
    {{340, 46}, {85, 123}, {330, 42}, {370, 58}},
    {{340, 46}, {85, 123}, {320, 42}, {360, 55}},
};

} // namespace

std::span<const RaySegment> sceneRays(int scene)
{
    switch (scene) {
    case 1: return allLenses;
    case 2: return withoutLens1;
    case 3: return withoutLens2;
    case 4: return withoutLens3;
    default: return {};
    }
}

std::array<Beam, beamCount> beamsAt(int gratingStep)
{
    // Clamped, so −1 reads the first row and 7 the last.
    const ScreenBeams &g = toScreen[std::clamp(gratingStep, 0, gratingPositions - 1)];
    std::array<Beam, beamCount> beams{};
    // Fills 0 to 7; G1 to G3 follow at 8 to 10 in the colours of F1 to F3.
    std::copy(fixedBeams.begin(), fixedBeams.end(), beams.begin());
    beams[8] = {"G1", {65, 128}, g.g1End, white, magenta, +1};
    beams[9] = {"G2", g.g2Start, g.g2End, black, green, +1};
    beams[10] = {"G3", {57, 135}, g.g3End, navy, aqua, +1};
    return beams;
}

} // namespace theory
