#include "Runtime/Graphics/RenderBufferManager.h"

#include <gtest/gtest.h>

#include "Runtime/Graphics/RenderTexture.h"
#include "Tests/Runtime/Graphics/RenderTargetTestDevice.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
class RenderBufferManagerTest : public RenderTargetTest
{
protected:
    void TearDown() override
    {
        pool.Cleanup();
        RenderTargetTest::TearDown();
    }
    RenderTexture* Get(int width = 64, int height = 64, bool discardHint = false)
    {
        return pool.GetTempBuffer(width, height, kDepthFormat16, kRTFormatARGB32, false, discardHint,
                                  kRTReadWriteDefault);
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            pool.GarbageCollect();
    }
    static bool Exists(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }

    RenderBufferManager pool;
};

TEST_F(RenderBufferManagerTest, NewTexturesAreNamedHiddenAndCarryTheRequest)
{
    RenderTexture* texture = pool.GetTempBuffer(128, 32, kDepthFormatNone, kRTFormatDefault, false, false,
                                                kRTReadWriteDefault);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetName(), "TempBuffer 1");
    EXPECT_EQ(texture->GetHideFlags(), DontSave);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 32);
    EXPECT_EQ(texture->GetDepthFormat(), kDepthFormatNone);
    EXPECT_EQ(texture->GetColorFormat(), device.GetDefaultRTFormat());
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(Get()->GetName(), "TempBuffer 2");
}

TEST_F(RenderBufferManagerTest, SizesFromACameraOrImpossibleCubemapsGiveNull)
{
    // No render manager, so no current camera to take the size from.
    EXPECT_EQ(pool.GetTempBuffer(-1, -1, 0, kRTFormatARGB32, false, false, 0), nullptr);
    EXPECT_EQ(pool.GetTempBuffer(0, 64, 0, kRTFormatARGB32, true, false, 0), nullptr);
    EXPECT_EQ(pool.GetTempBuffer(48, 48, 0, kRTFormatARGB32, true, false, 0), nullptr);
    EXPECT_EQ(pool.GetTempBuffer(64, 32, 0, kRTFormatARGB32, true, false, 0), nullptr);
    EXPECT_NE(pool.GetTempBuffer(64, 64, 0, kRTFormatARGB32, true, false, 0), nullptr);
}

TEST_F(RenderBufferManagerTest, RequestsInOneFrameGetDifferentTexturesAndTheFirstReleasedIsReusedFirst)
{
    RenderTexture* first = Get();
    RenderTexture* second = Get();
    ASSERT_NE(first, second);
    EXPECT_EQ(pool.GetTakenCount(), 2);
    pool.ReleaseTempBuffer(first);
    pool.ReleaseTempBuffer(second);
    EXPECT_EQ(pool.GetFreeCount(), 2);
    EXPECT_EQ(Get(), first);
    EXPECT_EQ(Get(), second);
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST_F(RenderBufferManagerTest, OnlyIdenticalParametersAreReused)
{
    RenderTexture* texture = Get();
    pool.ReleaseTempBuffer(texture);
    EXPECT_NE(Get(64, 32), texture);
    EXPECT_NE(pool.GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32, false, false, 0), texture);
    EXPECT_NE(pool.GetTempBuffer(64, 64, kDepthFormat16, kRTFormatRGB565, false, false, 0), texture);
    EXPECT_EQ(Get(), texture);
}

TEST_F(RenderBufferManagerTest, ReusedTexturesGetDefaultSettingsAndTheDiscardHint)
{
    RenderTexture* texture = Get();
    texture->Create();
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->GetSettings().m_WrapMode = kTexWrapRepeat;
    pool.ReleaseTempBuffer(texture);
    ASSERT_EQ(Get(64, 64, true), texture);
    EXPECT_EQ(texture->GetFilterMode(), kTexFilterBilinear);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    EXPECT_TRUE(texture->GetDiscardHint());
    EXPECT_EQ(device.discarded.size(), 2u);
}

TEST_F(RenderBufferManagerTest, ReleasedTextureLivesFifteenFramesAndIsDestroyedInTheSixteenth)
{
    RenderTexture* texture = Get();
    const int id = texture->GetInstanceID();
    pool.ReleaseTempBuffer(texture);
    RunFrames(15);
    EXPECT_TRUE(Exists(id));
    EXPECT_EQ(Get(), texture);
    pool.ReleaseTempBuffer(texture);
    RunFrames(15);
    EXPECT_TRUE(Exists(id));
    RunFrames(1);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_NE(Get(), nullptr);
}

TEST_F(RenderBufferManagerTest, TexturesHandedOutAreNeverCollected)
{
    RenderTexture* texture = Get();
    RunFrames(40);
    EXPECT_TRUE(Exists(texture->GetInstanceID()));
}

TEST_F(RenderBufferManagerTest, DestroyedFreeTexturesAreSkipped)
{
    RenderTexture* first = Get();
    RenderTexture* second = Get();
    pool.ReleaseTempBuffer(first);
    pool.ReleaseTempBuffer(second);
    Object::Delete(first);
    EXPECT_EQ(Get(), second);
}

TEST_F(RenderBufferManagerTest, ReleasingAForeignTextureOnlyReports)
{
    RenderTexture* texture = Get();
    pool.ReleaseTempBuffer(texture);
    LogRecorder logs;
    pool.ReleaseTempBuffer(texture);
    pool.ReleaseTempBuffer(nullptr);
    const auto reports = logs.WithMessage("Attempting to release RenderTexture that were not gotten as a temp buffer");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].instanceID, texture->GetInstanceID());
    EXPECT_EQ(pool.GetFreeCount(), 1);
}

TEST_F(RenderBufferManagerTest, CleanupDestroysEveryPooledTexture)
{
    RenderTexture* taken = Get();
    RenderTexture* free = Get();
    pool.ReleaseTempBuffer(free);
    const int takenID = taken->GetInstanceID();
    const int freeID = free->GetInstanceID();
    pool.Cleanup();
    EXPECT_FALSE(Exists(takenID));
    EXPECT_FALSE(Exists(freeID));
    EXPECT_EQ(pool.GetFreeCount() + pool.GetTakenCount(), 0);
}
}
