#pragma once
// Base of the library's worker threads. A derived Run polls IsStopRequested
// and returns when it is set; the owner calls RequestStop, then Join, before
// deleting the object.

#include <atomic>
#include <cstdint>

struct KitThreadHandle;

class KitThread {
public:
    KitThread() = default;
    KitThread(const KitThread&) = delete;
    KitThread& operator=(const KitThread&) = delete;
    virtual ~KitThread();

    virtual void Run() = 0;

    // 1 when the thread runs; 0 when the platform could not create it.
    int Start();
    void RequestStop();
    bool IsRunning() const;
    bool IsStopRequested() const;
    int Join();

private:
    static void* Entry(void* thread);

    // Written by one thread and read by another: atomics keep that defined.
    std::atomic<uint8_t> running_{0};
    std::atomic<uint8_t> stopRequested_{0};
    KitThreadHandle* handle_ = nullptr;
};
