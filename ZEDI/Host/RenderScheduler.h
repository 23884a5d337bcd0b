#pragma once
// The library's render thread: renders at a fixed rate, and at once when a
// render request signals its condition while it waits.

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <functional>

class RenderScheduler {
public:
    // Render runs on the render thread with the scheduler's mutex held.
    explicit RenderScheduler(std::function<void()> render);
    // Stops a running thread first: it must not outlive what it calls.
    ~RenderScheduler();
    RenderScheduler(const RenderScheduler&) = delete;
    RenderScheduler& operator=(const RenderScheduler&) = delete;

    // False when the thread runs already or cannot be created.
    bool start();
    // Waits for the running thread's end: at most one period and one render.
    void stop();

    pthread_mutex_t* mutexPtr() { return &mutex_; }
    pthread_cond_t* condPtr() { return &cond_; }
    bool exitRequested() const { return exitRequested_; }
    bool isRunning() const { return running_; }
    int32_t timerFrequencyHz() const { return timerFrequencyHz_; }
    // Takes effect at the next pass of the loop; 0 renders continuously.
    void setTimerFrequencyHz(int32_t hertz) { timerFrequencyHz_ = hertz; }

private:
    static void* threadEntry(void* scheduler);
    void loop();

    pthread_t threadID_ = {};
    pthread_mutex_t mutex_;
    pthread_cond_t cond_;
    std::atomic<int32_t> timerFrequencyHz_{0};
    bool running_ = false;
    std::atomic<bool> exitRequested_{false};
    std::function<void()> render_;
};
