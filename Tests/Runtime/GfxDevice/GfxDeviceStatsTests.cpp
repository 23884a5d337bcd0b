#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

TEST(GfxDeviceStats, DrawRecordsCountSentTrianglesFromThePrimitivesWhenNoneAreGiven)
{
    GfxDeviceStats stats;
    // An immediate-mode strip of 10 vertices.
    stats.RecordDrawStats(8, 10, 0, 0);
    EXPECT_EQ(1, stats.GetStats().drawCalls);
    EXPECT_EQ(8, stats.GetStats().triangles);
    EXPECT_EQ(8, stats.GetStats().trianglesSent);
    EXPECT_EQ(10, stats.GetStats().vertices);

    stats.RecordDrawStats(12, 24, 500, 10);
    EXPECT_EQ(2, stats.GetStats().drawCalls);
    EXPECT_EQ(20, stats.GetStats().triangles);
    EXPECT_EQ(18, stats.GetStats().trianglesSent);
    EXPECT_EQ(34, stats.GetStats().vertices);
    EXPECT_EQ(500, stats.GetStats().drawTicks);
}

TEST(GfxDeviceStats, UploadsBatchesAndTargetChanges)
{
    GfxDeviceStats stats;
    stats.RecordVertexBufferUpload(320);
    stats.RecordVertexBufferUpload(64);
    stats.RecordIndexBufferUpload(72);
    stats.CountRenderTargetChange();
    stats.RecordBatch(12, 24, 3, 900);
    stats.RecordBatch(2, 8, 2, 100);
    const FrameStats& s = stats.GetStats();
    EXPECT_EQ(2, s.vertexBufferUploads);
    EXPECT_EQ(384, s.vertexBufferUploadBytes);
    EXPECT_EQ(1, s.indexBufferUploads);
    EXPECT_EQ(72, s.indexBufferUploadBytes);
    EXPECT_EQ(1, s.renderTargetChanges);
    EXPECT_EQ(2, s.batches);
    EXPECT_EQ(5, s.batchedObjects);
    EXPECT_EQ(14, s.batchedTriangles);
    EXPECT_EQ(32, s.batchedVertices);
    EXPECT_EQ(1000, s.batchTicks);
}

TEST(GfxDeviceStats, ResetLeavesTheSavedCopyAndRestoreBringsItBack)
{
    GfxDeviceStats stats;
    stats.RecordDrawStats(4, 6, 10, 0);
    stats.Save();
    stats.ResetFrame();
    EXPECT_EQ(0, stats.GetStats().drawCalls);
    EXPECT_EQ(0, stats.GetStats().drawTicks);
    EXPECT_EQ(1, stats.GetSavedStats().drawCalls);
    stats.RecordDrawStats(1, 3, 0, 0);
    stats.Restore();
    EXPECT_EQ(1, stats.GetStats().drawCalls);
    EXPECT_EQ(4, stats.GetStats().triangles);
}

TEST(GfxDeviceStats, FrameTimerAccumulatesBetweenBeginAndEnd)
{
    GfxDeviceStats stats;
    stats.BeginFrameStats();
    EXPECT_TRUE(stats.GetStats().timerRunning);
    const double start = stats.GetStats().frameTimerStart;
    while (GetGfxTimeSinceStartup() == start)
    {
    }
    stats.EndFrameStats();
    EXPECT_FALSE(stats.GetStats().timerRunning);
    const float first = stats.GetStats().frameTime;
    EXPECT_GT(first, 0.0f);
    stats.BeginFrameStats();
    stats.EndFrameStats();
    EXPECT_GE(stats.GetStats().frameTime, first);
    // The run loop's timer is not part of one frame's counters.
    stats.BeginFrameStats();
    stats.ResetFrame();
    EXPECT_TRUE(stats.GetStats().timerRunning);
    EXPECT_EQ(0.0f, stats.GetStats().frameTime);
}

TEST(GfxDeviceStats, DeviceOperationsReachTheRecords)
{
    RecordingGfxDevice device;
    device.GetFrameStats().RecordDrawStats(2, 4, 0, 0);
    device.SaveFrameStats();
    device.ResetFrameStats();
    EXPECT_EQ(0, device.GetFrameStats().GetStats().drawCalls);
    device.RestoreFrameStats();
    EXPECT_EQ(1, device.GetFrameStats().GetStats().drawCalls);
}
