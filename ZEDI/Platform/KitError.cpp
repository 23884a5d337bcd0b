#include "ZEDI/Platform/KitPlatform.h"

#include <pthread.h>

namespace {

// Statically initialised so that a code set before the platform start-up is
// kept safely instead of racing on an uncreated mutex.
pthread_mutex_t g_errorMutex = PTHREAD_MUTEX_INITIALIZER;
int32_t g_errorCode = kKitErrorNone;

void StoreError(int32_t code)
{
    pthread_mutex_lock(&g_errorMutex);
    g_errorCode = code;
    pthread_mutex_unlock(&g_errorMutex);
}

}  // namespace

int KitSetError(int32_t code)
{
    constexpr uint32_t kHighestCode = 7;
    if (static_cast<uint32_t>(code) > kHighestCode) {
        StoreError(kKitErrorInvalidHandle);
        return -1;
    }
    StoreError(code);
    return 0;
}

int32_t KitTakeError()
{
    pthread_mutex_lock(&g_errorMutex);
    const int32_t code = g_errorCode;
    g_errorCode = kKitErrorNone;
    pthread_mutex_unlock(&g_errorMutex);
    return code;
}

int KitErrorInit()
{
    StoreError(kKitErrorNone);
    return 0;
}
