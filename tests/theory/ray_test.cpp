// The dotted ray: where its dots fall, which of them carry the running colour, and what it
// does with rays that leave the picture or do not run rightwards.
#include "support/NamedRows.h"
#include "support/QtPrint.h"
#include "theory/rules/Ray.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {

constexpr Color c1 = rgb(255, 0, 0), c2 = rgb(0, 0, 255);

// Every dot of the picture as "x,y:colour" (colour 1 or 2), column by column.
std::string dots(const Bitmap &b)
{
    std::string out;
    for (int x = 0; x < b.width(); ++x)
        for (int y = 0; y < b.height(); ++y) {
            const Color c = pixelColor(b.image(), x, y);
            if (c == clWhite)
                continue;
            if (!out.empty())
                out += ' ';
            out += std::to_string(x) + ',' + std::to_string(y) + ':' + (c == c1 ? '1' : c == c2 ? '2' : '?');
        }
    return out;
}

struct RayCase : testing_support::NamedRow {
    QPoint from, to;
    int phase;
    const char *expected; // on a 26 × 10 white picture
};

class Rays : public ::testing::TestWithParam<RayCase> {};

TEST_P(Rays, DrawTheirDotsEveryFivePixels)
{
    const RayCase &c = GetParam();
    Bitmap b(26, 10);
    Canvas canvas = b.canvas();
    theory::DrawRay(canvas, c.from, c.to, c1, c2, c.phase);
    EXPECT_EQ(dots(b), c.expected);
}

// From x 1 the dots are k = 0..4 at x 1, 6, 11, 16, 21; colour 1 falls on k ≡ phase + 2 (mod 3),
// so a rising phase moves it forwards and a falling one backwards.
INSTANTIATE_TEST_SUITE_P(
    Table, Rays,
    ::testing::Values(
        RayCase{{"Phase0"}, {1, 2}, {21, 2}, 0, "1,2:2 6,2:2 11,2:1 16,2:2 21,2:2"},
        RayCase{{"Phase1MovesTheLightForwards"}, {1, 2}, {21, 2}, 1, "1,2:1 6,2:2 11,2:2 16,2:1 21,2:2"},
        RayCase{{"Phase2"}, {1, 2}, {21, 2}, 2, "1,2:2 6,2:1 11,2:2 16,2:2 21,2:1"},
        RayCase{{"Phase3IsPhase0"}, {1, 2}, {21, 2}, 3, "1,2:2 6,2:2 11,2:1 16,2:2 21,2:2"},
        RayCase{{"PhaseMinus1MovesItBackwards"}, {1, 2}, {21, 2}, -1, "1,2:2 6,2:1 11,2:2 16,2:2 21,2:1"},
        RayCase{{"PhaseMinus2"}, {1, 2}, {21, 2}, -2, "1,2:1 6,2:2 11,2:2 16,2:1 21,2:2"},
        RayCase{{"PhaseMinus4IsMinus1"}, {1, 2}, {21, 2}, -4, "1,2:2 6,2:1 11,2:2 16,2:2 21,2:1"},
        RayCase{{"StartColumnCountsInThePattern"}, {0, 2}, {20, 2}, 0, "0,2:1 5,2:2 10,2:2 15,2:1 20,2:2"},
        RayCase{{"LastDotIsTheFirstAtOrBeyondTheEnd"}, {1, 2}, {17, 2}, 0, "1,2:2 6,2:2 11,2:1 16,2:2 21,2:2"},
        RayCase{{"EndOnADotEndsThere"}, {1, 2}, {16, 2}, 0, "1,2:2 6,2:2 11,2:1 16,2:2"},
        // 1 + 0.7 (x − 1): rows 1, 4.5 and 8
        RayCase{{"SlopedRowsTruncate"}, {1, 1}, {11, 8}, 0, "1,1:2 6,4:2 11,8:1"},
        RayCase{{"LastDotMayLieOnTheExtension"}, {1, 1}, {9, 5}, 0, "1,1:2 6,3:2 11,6:1"},
        // 1 − 0.3 (x − 1): at x 6 the height −0.5 truncates to row 0, not −1
        RayCase{{"TruncatesTowardsZeroAboveThePicture"}, {1, 1}, {11, -2}, 0, "1,1:2 6,0:2"},
        RayCase{{"EndingOneRowAboveStaysOutside"}, {1, 4}, {21, -1}, 0, "1,4:2 6,2:2 11,1:1 16,0:2"},
        RayCase{{"LeavingThePictureRightwards"}, {15, 3}, {60, 3}, 0, "15,3:1 20,3:2 25,3:2"},
        RayCase{{"StartingLeftOfThePicture"}, {-9, 3}, {11, 3}, 0, "1,3:2 6,3:1 11,3:2"},
        RayCase{{"NoLengthIsOneDot"}, {10, 3}, {10, 3}, 0, "10,3:2"},
        RayCase{{"LeftwardsIsOneDot"}, {10, 3}, {4, 8}, 1, "10,3:1"}),
    testing_support::RowName());

} // namespace
