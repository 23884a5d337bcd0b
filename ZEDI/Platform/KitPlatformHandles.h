#pragma once
// Contents of the platform's opaque handles; private to ZEDI/Platform.

#include "ZEDI/Platform/KitPlatform.h"

#include <pthread.h>

struct KitMutexHandle {
    pthread_mutex_t mutex;
};

struct KitCondHandle {
    pthread_cond_t condition;
};

struct KitThreadHandle {
    pthread_t thread;
};

// A null handle: code 4, -1.
inline int KitFailInvalidHandle()
{
    KitSetError(kKitErrorInvalidHandle);
    return -1;
}

// Runs a system operation on the primitive inside a handle; a null handle is
// refused with code 4.
template <typename Handle, typename Native>
int KitOnHandle(Handle* handle, Native Handle::*primitive, int (*operation)(Native*))
{
    if (handle == nullptr) {
        return KitFailInvalidHandle();
    }
    return operation(&(handle->*primitive)) == 0 ? 0 : -1;
}

// A new handle whose primitive is initialised with default attributes; null
// when the system refuses.
template <typename Handle, typename Native, typename Attributes>
Handle* KitCreateHandle(Native Handle::*primitive, int (*initialise)(Native*, const Attributes*))
{
    auto* handle = new Handle;
    if (initialise(&(handle->*primitive), nullptr) != 0) {
        delete handle;
        return nullptr;
    }
    return handle;
}
