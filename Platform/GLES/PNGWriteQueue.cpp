#include "Platform/GLES/PNGWriteQueue.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "Platform/GLES/GLESPNGWriter.h"

namespace GLES
{
namespace
{
// Below the frame's threads: the writers take what CPU the frame leaves, and
// the bounded queue still holds the frame back should they fall behind.
constexpr int kWriterNiceness = 10;

// The processors the player may run on, not all the machine has: pinned to
// two, two writers would take a core from the frame.
unsigned UsableProcessorCount()
{
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof(usable), &usable) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&usable), 1));
    return std::max(std::thread::hardware_concurrency(), 1u);
}
} // namespace

PNGWriteQueue::PNGWriteQueue(int workerCount, size_t capacity)
    : m_Capacity(std::max<size_t>(capacity, 1)), m_Slots(m_Capacity)
{
    // A frame of 640 x 960 encodes in about 10-16 ms, so one writer keeps up
    // with the demo's 30 frames a second and two with twice that; each more
    // holds a frame and its encoding buffers (about 7 MB) for no gain.
    if (workerCount <= 0)
        workerCount = static_cast<int>(std::clamp(UsableProcessorCount() / 2, 1u, 2u));
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (int i = 0; i < workerCount; ++i)
    {
        m_Workers.emplace_back([this] { Work(); });
        pthread_setname_np(m_Workers.back().native_handle(), "png-writer");
    }
    m_SpareBuffers.reserve(PoolSize());
    // Once this returns every writer runs at its lowered priority.
    m_WriterStarted.wait(lock, [this] { return m_StartedWriters == m_Workers.size(); });
}

PNGWriteQueue::~PNGWriteQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_FrameQueued.notify_all();
    for (std::thread& worker : m_Workers)
        worker.join();
}

std::vector<uint8_t> PNGWriteQueue::TakeBuffer()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_SpareBuffers.empty())
        return {};
    std::vector<uint8_t> buffer = std::move(m_SpareBuffers.back());
    m_SpareBuffers.pop_back();
    return buffer;
}

void PNGWriteQueue::Submit(const std::string& path, std::vector<uint8_t> topFirst, int width, int height,
                           CapturedPixels layout)
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_SlotFreed.wait(lock, [this] { return m_Queued < m_Capacity; });
        // The first frame sizes the whole pool, so that no later one has to
        // allocate however far the writers fall behind; their room is only
        // reserved, and pages never read into are never taken.
        if (!m_PoolMade)
        {
            m_PoolMade = true;
            for (size_t i = 1; i < PoolSize(); ++i)
            {
                m_SpareBuffers.emplace_back();
                m_SpareBuffers.back().reserve(topFirst.size());
            }
        }
        Frame& slot = m_Slots[(m_First + m_Queued) % m_Capacity];
        slot.path.assign(path);
        slot.pixels = std::move(topFirst);
        slot.width = width;
        slot.height = height;
        slot.layout = layout;
        ++m_Queued;
    }
    m_FrameQueued.notify_one();
}

bool PNGWriteQueue::Flush()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_SlotFreed.wait(lock, [this] { return m_Queued == 0 && m_Writing == 0; });
    const bool allWritten = !m_Failed;
    m_Failed = false;
    return allWritten;
}

void PNGWriteQueue::Work()
{
    // Lowering a thread's own priority needs no privilege; should it fail
    // the writer runs at the frame's.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWriterNiceness);
    // Kept from frame to frame: a steady capture filters into the same rows
    // and copies its paths into the same room.
    Frame frame;
    std::vector<uint8_t> filtered;
    std::unique_lock<std::mutex> lock(m_Mutex);
    ++m_StartedWriters;
    m_WriterStarted.notify_all();
    for (;;)
    {
        m_FrameQueued.wait(lock, [this] { return m_Stopping || m_Queued > 0; });
        if (m_Queued == 0)
            return;
        Frame& slot = m_Slots[m_First];
        frame.path.assign(slot.path);
        frame.pixels = std::move(slot.pixels);
        frame.width = slot.width;
        frame.height = slot.height;
        frame.layout = slot.layout;
        m_First = (m_First + 1) % m_Capacity;
        --m_Queued;
        ++m_Writing;
        lock.unlock();
        m_SlotFreed.notify_all();

        // Once filtered the pixels are free: the next frame reads into them
        // while this one is packed, rather than into a buffer of its own.
        if (frame.layout == CapturedPixels::kRGB565)
            FilterRGB565RowsForPNG(frame.width, frame.height, frame.pixels.data(), filtered);
        else
            FilterRGBARowsForPNG(frame.width, frame.height, frame.pixels.data(), filtered);
        lock.lock();
        if (m_SpareBuffers.size() < PoolSize())
            m_SpareBuffers.push_back(std::move(frame.pixels));
        lock.unlock();
        frame.pixels = {};

        std::string error;
        const bool written = WriteFilteredRowsToPNG(frame.path, frame.width, frame.height, filtered, error);
        if (!written)
            std::fprintf(stderr, "GL layer: %s\n", error.c_str());

        lock.lock();
        m_Failed = m_Failed || !written;
        --m_Writing;
        m_SlotFreed.notify_all();
    }
}
}
