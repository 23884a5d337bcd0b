#include "Platform/GLES/PNGWriteQueue.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>

#include "Platform/GLES/GLESPNGWriter.h"

namespace GLES
{
PNGWriteQueue::PNGWriteQueue(int workerCount, size_t capacity)
    : m_Capacity(std::max<size_t>(capacity, 1)), m_Slots(m_Capacity)
{
    m_SpareBuffers.reserve(m_Capacity);
    // A frame of 640 x 960 encodes in about 16 ms, so two writers keep up
    // with twice the demo's 30 frames a second; each more holds a frame and
    // its encoding buffers (about 7 MB) for no gain.
    if (workerCount <= 0)
        workerCount = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 2u));
    for (int i = 0; i < workerCount; ++i)
    {
        m_Workers.emplace_back([this] { Work(); });
        pthread_setname_np(m_Workers.back().native_handle(), "png-writer");
    }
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

void PNGWriteQueue::Submit(const std::string& path, std::vector<uint8_t> rgbaTopFirst, int width, int height)
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_SlotFreed.wait(lock, [this] { return m_Queued < m_Capacity; });
        Frame& slot = m_Slots[(m_First + m_Queued) % m_Capacity];
        slot.path.assign(path);
        slot.pixels = std::move(rgbaTopFirst);
        slot.width = width;
        slot.height = height;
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
    // Kept from frame to frame: a steady capture filters into the same rows
    // and copies its paths into the same room.
    Frame frame;
    std::vector<uint8_t> filtered;
    std::unique_lock<std::mutex> lock(m_Mutex);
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
        m_First = (m_First + 1) % m_Capacity;
        --m_Queued;
        ++m_Writing;
        lock.unlock();
        m_SlotFreed.notify_all();

        // Once filtered the pixels are free: the next frame reads into them
        // while this one is packed, rather than into a buffer of its own.
        FilterRGBARowsForPNG(frame.width, frame.height, frame.pixels.data(), filtered);
        lock.lock();
        if (m_SpareBuffers.size() < m_Capacity)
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
