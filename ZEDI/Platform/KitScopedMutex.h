#pragma once
// Holds a kit mutex for the lifetime of a scope.

#include "ZEDI/Platform/KitPlatform.h"

class KitScopedMutex {
public:
    explicit KitScopedMutex(KitMutexHandle* mutex) : mutex_(mutex) { KitMutexLock(mutex_); }
    ~KitScopedMutex() { KitMutexUnlock(mutex_); }
    KitScopedMutex(const KitScopedMutex&) = delete;
    KitScopedMutex& operator=(const KitScopedMutex&) = delete;

private:
    KitMutexHandle* mutex_;
};
