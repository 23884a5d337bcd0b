#include "ZEDI/Platform/KitPlatform.h"

#include "ZEDI/Platform/KitPlatformHandles.h"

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
