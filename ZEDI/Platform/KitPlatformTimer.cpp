#include "ZEDI/Platform/KitPlatform.h"

#include <pthread.h>

#include <cstring>

namespace {

// Stopwatches come and go on tracker threads while stage timers run on the
// capture and GL threads, so the list and the timers it holds are locked.
pthread_mutex_t g_timerListMutex = PTHREAD_MUTEX_INITIALIZER;
KitPlatformTimer** g_timers = nullptr;
uint32_t g_timerCount = 0;
uint32_t g_timerCapacity = 0;

class TimerListLock {
public:
    TimerListLock() { pthread_mutex_lock(&g_timerListMutex); }
    ~TimerListLock() { pthread_mutex_unlock(&g_timerListMutex); }
    TimerListLock(const TimerListLock&) = delete;
    TimerListLock& operator=(const TimerListLock&) = delete;
};

int FindTimer(const KitPlatformTimer* timer)
{
    for (uint32_t i = 0; i < g_timerCount; ++i) {
        if (g_timers[i] == timer) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AppendTimer(KitPlatformTimer* timer)
{
    if (g_timerCount == g_timerCapacity) {
        constexpr uint32_t kGrowth = 16;
        const uint32_t capacity = g_timerCapacity + kGrowth;
        auto* grown = static_cast<KitPlatformTimer**>(KitSystemMalloc(capacity * sizeof(KitPlatformTimer*)));
        if (grown == nullptr) {
            return false;
        }
        if (g_timerCount != 0) {
            std::memcpy(grown, g_timers, g_timerCount * sizeof(KitPlatformTimer*));
        }
        KitSystemFree(g_timers);
        g_timers = grown;
        g_timerCapacity = capacity;
    }
    g_timers[g_timerCount++] = timer;
    return true;
}

bool IsListed(const KitPlatformTimer* timer)
{
    if (timer == nullptr || FindTimer(timer) < 0) {
        KitSetError(kKitErrorInvalidHandle);
        return false;
    }
    return true;
}

bool IsListedWithOutput(const KitPlatformTimer* timer, const uint64_t* output)
{
    if (!IsListed(timer)) {
        return false;
    }
    if (output == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return false;
    }
    return true;
}

}  // namespace

KitPlatformTimer* KitPlatformTimerCreate()
{
    auto* timer = new KitPlatformTimer{};
    TimerListLock lock;
    if (!AppendTimer(timer)) {
        delete timer;
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    return timer;
}

int KitPlatformTimerDestroy(KitPlatformTimer* timer)
{
    TimerListLock lock;
    if (!IsListed(timer)) {
        return -1;
    }
    const uint32_t index = static_cast<uint32_t>(FindTimer(timer));
    for (uint32_t i = index + 1; i < g_timerCount; ++i) {
        g_timers[i - 1] = g_timers[i];
    }
    --g_timerCount;
    delete timer;
    return 0;
}

int KitPlatformTimerStart(KitPlatformTimer* timer)
{
    TimerListLock lock;
    if (!IsListed(timer)) {
        return -1;
    }
    *timer = KitPlatformTimer{};
    timer->running = 1;
    timer->start = KitCurrentTimeValue();
    return 0;
}

int KitPlatformTimerStop(KitPlatformTimer* timer, uint64_t* elapsedMicroseconds)
{
    TimerListLock lock;
    if (!IsListedWithOutput(timer, elapsedMicroseconds)) {
        return -1;
    }
    if (timer->running == 0) {
        KitSetError(kKitErrorInvalidState);
        return -1;
    }
    timer->running = 0;
    timer->stop = KitCurrentTimeValue();
    timer->elapsed = KitTimeDifference(timer->stop, timer->start);
    *elapsedMicroseconds = KitTimeValueMicroseconds(timer->elapsed);
    return 0;
}

int KitPlatformTimerElapsed(KitPlatformTimer* timer, uint64_t* elapsedMicroseconds)
{
    TimerListLock lock;
    if (!IsListedWithOutput(timer, elapsedMicroseconds)) {
        return -1;
    }
    *elapsedMicroseconds = KitTimeValueMicroseconds(KitTimeDifference(KitCurrentTimeValue(), timer->start));
    return 0;
}

void KitPlatformTimerListClear()
{
    TimerListLock lock;
    g_timerCount = 0;
    g_timerCapacity = 0;
    KitSystemFree(g_timers);
    g_timers = nullptr;
}
