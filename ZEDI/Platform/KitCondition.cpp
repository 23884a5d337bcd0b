#include "ZEDI/Platform/KitPlatform.h"

#include "ZEDI/Platform/KitPlatformHandles.h"

KitCondHandle* KitCondCreate()
{
    return KitCreateHandle(&KitCondHandle::condition, &pthread_cond_init);
}

int KitCondDestroy(KitCondHandle* condition)
{
    const int result = KitOnHandle(condition, &KitCondHandle::condition, &pthread_cond_destroy);
    delete condition;
    return result;
}

int KitCondSignal(KitCondHandle* condition)
{
    return KitOnHandle(condition, &KitCondHandle::condition, &pthread_cond_signal);
}

int KitCondBroadcast(KitCondHandle* condition)
{
    return KitOnHandle(condition, &KitCondHandle::condition, &pthread_cond_broadcast);
}

int KitCondWait(KitCondHandle* condition, KitMutexHandle* mutex)
{
    if (condition == nullptr || mutex == nullptr) {
        return KitFailInvalidHandle();
    }
    return pthread_cond_wait(&condition->condition, &mutex->mutex) == 0 ? 0 : -1;
}
