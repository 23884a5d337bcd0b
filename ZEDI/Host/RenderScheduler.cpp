#include "ZEDI/Host/RenderScheduler.h"

#include <cerrno>
#include <ctime>

#include <pthread.h>

RenderScheduler::RenderScheduler(std::function<void()> render) : render_(std::move(render))
{
    pthread_mutex_init(&mutex_, nullptr);
    // Deadlines on the monotonic clock, so a wall-clock change neither stalls
    // nor floods the loop.
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&cond_, &attributes);
    pthread_condattr_destroy(&attributes);
}

RenderScheduler::~RenderScheduler()
{
    stop();
    pthread_cond_destroy(&cond_);
    pthread_mutex_destroy(&mutex_);
}

bool RenderScheduler::start()
{
    exitRequested_ = false;
    if (running_) {
        return false;
    }
    if (pthread_create(&threadID_, nullptr, &RenderScheduler::threadEntry, this) != 0) {
        return false;
    }
    pthread_setname_np(threadID_, "zedi-render");
    running_ = true;
    return true;
}

void RenderScheduler::stop()
{
    if (!running_) {
        return;
    }
    exitRequested_ = true;
    pthread_join(threadID_, nullptr);
    running_ = false;
}

void* RenderScheduler::threadEntry(void* scheduler)
{
    static_cast<RenderScheduler*>(scheduler)->loop();
    return nullptr;
}

void RenderScheduler::loop()
{
    pthread_mutex_lock(&mutex_);
    while (!exitRequested_) {
        // Measured from the end of the previous pass: the real interval is
        // one period plus one render.
        const int32_t hertz = timerFrequencyHz_;
        const long periodMicroseconds = hertz == 0 ? 0 : 1000000L / hertz;
        timespec deadline = {};
        clock_gettime(CLOCK_MONOTONIC, &deadline);
        long microseconds = deadline.tv_nsec / 1000 + periodMicroseconds;
        deadline.tv_sec += microseconds / 1000000;
        microseconds %= 1000000;
        if (microseconds < 0) {
            microseconds += 1000000;
            deadline.tv_sec -= 1;
        }
        deadline.tv_nsec = microseconds * 1000;
        // A request and a timeout both render.
        if (pthread_cond_timedwait(&cond_, &mutex_, &deadline) != EINVAL) {
            render_();
        }
    }
    pthread_mutex_unlock(&mutex_);
}
