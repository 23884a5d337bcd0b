#pragma once

// An 8 x 8 target cleared red with its left half green, and what its level 1
// holds once the mip chain is regenerated: a 4 x 4 RGBA image, green in its
// left two columns and red in the others.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"

inline void FillHalfGreenHalfRed(GfxDevice& device)
{
    device.SetViewport(0, 0, 8, 8);
    const float red[4] = {1, 0, 0, 1};
    const float green[4] = {0, 1, 0, 1};
    device.Clear(kGfxClearColor, red, 1.0f, 0);
    device.SetScissorRect(0, 0, 4, 8);
    device.Clear(kGfxClearColor, green, 1.0f, 0);
    device.DisableScissor();
}

inline void ExpectHalfGreenHalfRedLevel1(const std::vector<uint8_t>& level1)
{
    ASSERT_EQ(level1.size(), 4u * 4u * 4u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t* pixel = &level1[(y * 4 + x) * 4];
            SCOPED_TRACE(testing::Message() << "texel " << x << "," << y);
            EXPECT_EQ(pixel[0], x < 2 ? 0 : 255);
            EXPECT_EQ(pixel[1], x < 2 ? 255 : 0);
            EXPECT_EQ(pixel[3], 255);
        }
}
