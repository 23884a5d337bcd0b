#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <chrono>

namespace
{
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

// Counters, tick totals and frame time; the frame timer's start and running
// flag belong to the run loop and stay with the destination.
void CopyCountersAndTimes(const FrameStats& source, FrameStats& destination)
{
    const double timerStart = destination.frameTimerStart;
    const bool timerRunning = destination.timerRunning;
    destination = source;
    destination.frameTimerStart = timerStart;
    destination.timerRunning = timerRunning;
}
}

double GetGfxTimeSinceStartup()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void GfxDeviceStats::RecordBatch(int primitives, int vertices, int objects, int64_t batchTicks)
{
    ++m_Stats.batches;
    m_Stats.batchedObjects += objects;
    m_Stats.batchedTriangles += primitives;
    m_Stats.batchedVertices += vertices;
    m_Stats.batchTicks += batchTicks;
}

void GfxDeviceStats::RecordVertexBufferUpload(int bytes)
{
    ++m_Stats.vertexBufferUploads;
    m_Stats.vertexBufferUploadBytes += bytes;
}

void GfxDeviceStats::RecordIndexBufferUpload(int bytes)
{
    ++m_Stats.indexBufferUploads;
    m_Stats.indexBufferUploadBytes += bytes;
}

void GfxDeviceStats::ResetFrame()
{
    CopyCountersAndTimes(FrameStats(), m_Stats);
}

void GfxDeviceStats::BeginFrameStats()
{
    m_Stats.timerRunning = true;
    m_Stats.frameTimerStart = GetGfxTimeSinceStartup();
}

void GfxDeviceStats::EndFrameStats()
{
    m_Stats.timerRunning = false;
    m_Stats.frameTime += static_cast<float>(GetGfxTimeSinceStartup() - m_Stats.frameTimerStart);
}

void GfxDeviceStats::Save()
{
    CopyCountersAndTimes(m_Stats, m_SavedStats);
}

void GfxDeviceStats::Restore()
{
    CopyCountersAndTimes(m_SavedStats, m_Stats);
}
