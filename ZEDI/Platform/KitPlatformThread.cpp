#include "ZEDI/Platform/KitPlatform.h"

#include "ZEDI/Platform/KitPlatformHandles.h"

#include <pthread.h>

KitThreadHandle* KitThreadCreate(KitThreadEntry entry, void* argument)
{
    if (entry == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    auto* thread = new KitThreadHandle;
    if (pthread_create(&thread->thread, nullptr, entry, argument) != 0) {
        delete thread;
        return nullptr;
    }
    // The tracking library's own threads, apart in profilers and /proc.
    pthread_setname_np(thread->thread, "zedi");
    return thread;
}

int KitThreadJoin(KitThreadHandle* thread)
{
    if (thread == nullptr) {
        return KitFailInvalidHandle();
    }
    return pthread_join(thread->thread, nullptr) == 0 ? 0 : -1;
}

void KitThreadRelease(KitThreadHandle* thread)
{
    delete thread;
}
