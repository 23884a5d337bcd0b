#include "Runtime/Math/Rect.h"

#include <climits>

#include <gtest/gtest.h>

// A corner far below zero leaves no size, however far, and never wraps into a
// size that would read pixels.
TEST(PixelRect, CornersBelowZeroTakeTheirShareOfTheSizeWithoutWrapping)
{
    struct Case
    {
        int x, y, width, height;
        int clippedWidth, clippedHeight;
    };
    const Case cases[] = {
        {-1, 0, 10, 2, 4, 2},
        {INT_MIN, 0, -1, 1, INT_MIN, 1},
        {0, INT_MIN, 3, INT_MIN, 3, INT_MIN},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, -1, -1},
        {2, 3, 4, 4, 4, 4},
    };
    for (const Case& c : cases)
    {
        int x = c.x, y = c.y, width = c.width, height = c.height;
        ClipPixelRect(x, y, width, height, 4, 4);
        EXPECT_EQ(x, c.x < 0 ? 0 : c.x) << c.x;
        EXPECT_EQ(y, c.y < 0 ? 0 : c.y) << c.y;
        EXPECT_EQ(width, c.clippedWidth) << c.x << " " << c.width;
        EXPECT_EQ(height, c.clippedHeight) << c.y << " " << c.height;
    }
}
