/*
 * Fixed tables for the light path, with lookups that turn a 1-based knob position or a 0-based
 * filter index into a plate band, a list of holes or a wavelength band. The drawn band and the
 * opened holes come from one table, and position 1 with its three windows is a special case in
 * both lookups. The name lists are built on first use and handed out by reference.
 */
#include "apparatus/rules/Diaphragms.h"

namespace apparatus {

const QStringList &hdmNames()
{
    static const QStringList names = {
        QStringLiteral("C258"), QStringLiteral("C1"), QStringLiteral("C3"), QStringLiteral("C4"),
        QStringLiteral("C6"),   QStringLiteral("C7"), QStringLiteral("C9"), QStringLiteral("B1"),
        QStringLiteral("B2"),   QStringLiteral("B3"), QStringLiteral("B4"), QStringLiteral("B5"),
        QStringLiteral("B6"),   QStringLiteral("B7"), QStringLiteral("B8"), QStringLiteral("B9"),
        QStringLiteral("A10"),  QStringLiteral("A8"), QStringLiteral("A6"), QStringLiteral("A5"),
        QStringLiteral("A4"),   QStringLiteral("A3"), QStringLiteral("A2")};
    return names;
}

const QStringList &spectrumNames()
{
    static const QStringList names = {QStringLiteral("氢氘谱"), QStringLiteral("铁谱")};
    return names;
}

const QStringList &filterNames()
{
    static const QStringList names = {
        QStringLiteral("BB3(3250至10000)"), QStringLiteral("BB1(3000至10000)"),
        QStringLiteral("BB6(4000至10000)"), QStringLiteral("JB6(5200至10000)"),
        QStringLiteral("ZWB(3250)"),        QStringLiteral("无滤色镜")};
    return names;
}

FilterBand filterBand(int filterIndex)
{
    static constexpr FilterBand bands[6] = {
        {3250, 10000}, {3000, 10000}, {4000, 10000}, {5200, 10000}, {3250, 3250}, {0, 20000}};
    // An index outside 0..5 gets the unfiltered band 0..20000 instead of reading past the array.
    if (filterIndex < 0 || filterIndex > 5)
        return bands[noFilter];
    return bands[filterIndex];
}

namespace {
// Top and height in units of u; a half unit is written as 0.5 and taken as u div 2.
struct BandRule {
    int topUnits;
    bool topHalf;
    int heightUnits;
    int firstOffset, lastOffset;
};
// Row k - 1 belongs to position k, in the order of hdmNames, so the two lists must be changed
// together. In the one-hole rows after the first, the offset is topUnits + 1, because holes count
// from 1 and tops from 0.
constexpr BandRule rules[hartmannCount] = {
    {-1, false, 1, 0, 0}, // C258: windows 2, 5, 8
    {0, false, 1, 1, 1},  {2, false, 1, 3, 3}, {3, false, 1, 4, 4}, {5, false, 1, 6, 6},
    {6, false, 1, 7, 7},  {8, false, 1, 9, 9}, {0, false, 1, 1, 1}, {1, false, 1, 2, 2},
    {2, false, 1, 3, 3},  {3, false, 1, 4, 4}, {4, false, 1, 5, 5}, {5, false, 1, 6, 6},
    {6, false, 1, 7, 7},  {7, false, 1, 8, 8}, {8, false, 1, 9, 9}, {1, false, 7, 2, 8},
    {1, true, 6, 2, 8},   {2, false, 5, 3, 7}, {2, true, 4, 3, 7},  {3, false, 3, 4, 6},
    {3, true, 2, 4, 6},   {4, false, 1, 5, 5}};
} // namespace

HartmannBand hartmannBand(int position, int u)
{
    // An unknown position still yields a band one unit high at the top, whereas plateBandOffsets
    // opens no hole for it.
    if (position < 1 || position > hartmannCount)
        return {0, std::int16_t(u)};
    const BandRule &r = rules[position - 1];
    if (r.topUnits < 0)
        return {-1, std::int16_t(u)};
    // Position 18 has top 1.5 and height 6: with u = 10 the band starts at 15 and is 60 high.
    const int top = r.topUnits * u + (r.topHalf ? u / 2 : 0);
    return {std::int16_t(top), std::int16_t(r.heightUnits * u)};
}

std::vector<int> plateBandOffsets(int position)
{
    if (position < 1 || position > hartmannCount)
        return {};
    if (position == 1)
        return {2, 5, 8};
    const BandRule &r = rules[position - 1];
    std::vector<int> out;
    // Both ends are included: position 19 gives 3, 4, 5, 6 and 7.
    for (int k = r.firstOffset; k <= r.lastOffset; ++k)
        out.push_back(k);
    return out;
}

int nextCell(int cell, int cells)
{
    // Comparing with >= also brings a cell that is too large back to 1; with 8 cells, 7 gives 8
    // and 8 gives 1.
    return cell >= cells ? 1 : cell + 1;
}

int previousCell(int cell, int cells)
{
    return cell <= 1 ? cells : cell - 1;
}

} // namespace apparatus
