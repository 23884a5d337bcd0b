#pragma once

// What the device drew this frame: every GL draw of the vertex buffers and
// of immediate mode, and every static or dynamic batch.

#include <cstdint>
#include <ctime>

// Ticks of the monotonic clock (nanoseconds). Read twice around every draw,
// so inline and without the conversions of a library clock.
inline int64_t GetGfxTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
// Seconds of the monotonic clock since the process started.
double GetGfxTimeSinceStartup();

struct FrameStats
{
    int renderTargetChanges = 0;
    int vertexBufferUploads = 0;
    int vertexBufferUploadBytes = 0;
    int indexBufferUploads = 0;
    int indexBufferUploadBytes = 0;
    int drawCalls = 0;
    int triangles = 0;
    int trianglesSent = 0;
    int vertices = 0;
    int batches = 0;
    int batchedObjects = 0;
    int batchedTriangles = 0;
    int batchedVertices = 0;
    int64_t drawTicks = 0;
    int64_t batchTicks = 0;
    double frameTimerStart = 0.0;
    float frameTime = 0.0f;
    bool timerRunning = false;
};

class GfxDeviceStats
{
public:
    // One draw; primitivesSent 0 counts the primitives as sent. Inline: every draw records.
    void RecordDrawStats(int primitives, int vertices, int64_t drawTicks, int primitivesSent)
    {
        ++m_Stats.drawCalls;
        m_Stats.triangles += primitives;
        m_Stats.vertices += vertices;
        m_Stats.drawTicks += drawTicks;
        m_Stats.trianglesSent += primitivesSent > 0 ? primitivesSent : primitives;
    }
    void RecordBatch(int primitives, int vertices, int objects, int64_t batchTicks);
    void CountRenderTargetChange() { ++m_Stats.renderTargetChanges; }
    void RecordVertexBufferUpload(int bytes);
    void RecordIndexBufferUpload(int bytes);

    // Zeroes every counter and both tick totals of the current record.
    void ResetFrame();
    void BeginFrameStats();
    void EndFrameStats();
    void Save();
    void Restore();

    const FrameStats& GetStats() const { return m_Stats; }
    const FrameStats& GetSavedStats() const { return m_SavedStats; }

private:
    FrameStats m_Stats;
    FrameStats m_SavedStats;
};
