#include "Runtime/GfxDevice/RenderBufferManagerAccess.h"

#include <gtest/gtest.h>

TEST(RenderBufferManagerAccess, ReturnsOnlyWhatWasStored)
{
    EXPECT_EQ(nullptr, GetRenderBufferManager());
    RenderBufferManager* pool = reinterpret_cast<RenderBufferManager*>(0x4000);
    SetRenderBufferManager(pool);
    EXPECT_EQ(pool, GetRenderBufferManager());
    SetRenderBufferManager(nullptr);
    EXPECT_EQ(nullptr, GetRenderBufferManager());
}
