#include "platform/Canvas.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Canvas, ColourNumberIsRedPlus256GreenPlus65536Blue)
{
    EXPECT_EQ(rgb(128, 128, 255), 128u + 256u * 128u + 65536u * 255u);
    EXPECT_EQ(fromQColor(toQColor(rgb(1, 2, 3))), rgb(1, 2, 3));
}
