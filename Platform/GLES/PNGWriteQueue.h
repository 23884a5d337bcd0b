#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace GLES
{
// How a captured frame's pixels are laid out: RGBA8, or RGB 5-6-5 in native
// 16-bit words as a 16-bit drawable reads back without widening.
enum class CapturedPixels
{
    kRGBA8,
    kRGB565
};

// Writes captured frames as PNG files on worker threads, so encoding stays
// off the frame's path. The queue is bounded: a frame submitted while it is
// full waits for a slot rather than being dropped. Pixel buffers come back
// to the queue once their rows are filtered, before the packing and the
// write, and the queue's slots keep their paths' room, so a steady capture
// reads into few buffers and allocates nothing.
class PNGWriteQueue
{
public:
    // Worker count 0 picks one from the processor count.
    explicit PNGWriteQueue(int workerCount = 0, size_t capacity = 2);
    // Writes everything still queued.
    ~PNGWriteQueue();

    PNGWriteQueue(const PNGWriteQueue&) = delete;
    PNGWriteQueue& operator=(const PNGWriteQueue&) = delete;

    // A buffer for the next frame's pixels: one of the pool the first frame
    // made, or an empty one before it.
    std::vector<uint8_t> TakeBuffer();
    // Queues pixels, first row at the top, to be written to path.
    void Submit(const std::string& path, std::vector<uint8_t> topFirst, int width, int height,
                CapturedPixels layout = CapturedPixels::kRGBA8);
    // Waits until every submitted frame is written; false when any write
    // since the last call failed (each failure is also logged as it happens).
    bool Flush();

private:
    struct Frame
    {
        std::string path;
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        CapturedPixels layout = CapturedPixels::kRGBA8;
    };

    void Work();
    // Buffers enough that a frame always finds one spare: one being read,
    // one in each slot, one with each writer.
    size_t PoolSize() const { return m_Capacity + m_Workers.size() + 1; }

    const size_t m_Capacity;
    std::mutex m_Mutex;
    std::condition_variable m_FrameQueued;
    std::condition_variable m_SlotFreed;
    std::condition_variable m_WriterStarted;
    size_t m_StartedWriters = 0;
    // A ring of m_Capacity slots, m_Queued of them from m_First waiting.
    std::vector<Frame> m_Slots;
    size_t m_First = 0;
    size_t m_Queued = 0;
    std::vector<std::vector<uint8_t>> m_SpareBuffers;
    bool m_PoolMade = false;
    size_t m_Writing = 0;
    bool m_Failed = false;
    bool m_Stopping = false;
    std::vector<std::thread> m_Workers;
};
}
