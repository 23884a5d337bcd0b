#include "ZEDI/Platform/KitPlatform.h"

#include "ZEDI/Platform/KitPlatformHandles.h"

KitMutexHandle* KitMutexCreate()
{
    return KitCreateHandle(&KitMutexHandle::mutex, &pthread_mutex_init);
}

int KitMutexLock(KitMutexHandle* mutex)
{
    return KitOnHandle(mutex, &KitMutexHandle::mutex, &pthread_mutex_lock);
}

int KitMutexUnlock(KitMutexHandle* mutex)
{
    return KitOnHandle(mutex, &KitMutexHandle::mutex, &pthread_mutex_unlock);
}

int KitMutexTryLock(KitMutexHandle* mutex)
{
    return KitOnHandle(mutex, &KitMutexHandle::mutex, &pthread_mutex_trylock);
}

int KitMutexDestroy(KitMutexHandle* mutex)
{
    const int result = KitOnHandle(mutex, &KitMutexHandle::mutex, &pthread_mutex_destroy);
    delete mutex;
    return result;
}
