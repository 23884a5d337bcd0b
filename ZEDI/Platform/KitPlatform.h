#pragma once
// The AR library's lowest platform services, as plain functions over opaque
// handles. Unless stated otherwise a function answers 0 on success and -1 on
// failure and leaves a platform error code.
//
// Sections: error code, system memory, mutexes and conditions, threads,
// clocks and local time, platform timers.

#include <cstddef>
#include <cstdint>

// ---- Error code -------------------------------------------------------------

enum KitErrorCodeValue : int32_t {
    kKitErrorNone = 0,
    kKitErrorInvalidArgument = 2,
    kKitErrorOutOfRange = 3,
    kKitErrorInvalidHandle = 4,
    kKitErrorInvalidState = 5,
    kKitErrorFailed = 6,
};

// Stores code (0..7, compared as unsigned); any other value stores 4 and fails.
int KitSetError(int32_t code);
// Answers the stored code and resets it to 0.
int32_t KitTakeError();
// Platform start-up step: clears the code.
int KitErrorInit();

// ---- System memory ----------------------------------------------------------

void* KitSystemMalloc(size_t size);
void KitSystemFree(void* block);
// An aligned block inside a larger system block; the pointer-sized word just
// before the aligned address holds the larger block's address. Alignment must
// be a power of two (code 2 otherwise); a failed allocation sets code 6.
void* KitSystemAlignedAlloc(size_t size, size_t alignment);
void KitSystemAlignedFree(void* address);

// ---- Mutexes and condition variables ----------------------------------------

struct KitMutexHandle;
struct KitCondHandle;

// Non-recursive mutex; null when the system mutex cannot be initialised.
KitMutexHandle* KitMutexCreate();
int KitMutexLock(KitMutexHandle* mutex);
int KitMutexUnlock(KitMutexHandle* mutex);
// 0 when acquired; -1 when held elsewhere (the error code is left alone).
int KitMutexTryLock(KitMutexHandle* mutex);
// Releases the handle in every case; -1 when the system destroy failed.
int KitMutexDestroy(KitMutexHandle* mutex);

KitCondHandle* KitCondCreate();
int KitCondDestroy(KitCondHandle* condition);
int KitCondSignal(KitCondHandle* condition);
int KitCondBroadcast(KitCondHandle* condition);
// The caller holds mutex.
int KitCondWait(KitCondHandle* condition, KitMutexHandle* mutex);

// ---- Threads ------------------------------------------------------------------

struct KitThreadHandle;
using KitThreadEntry = void* (*)(void* argument);

// Null when the thread cannot be created.
KitThreadHandle* KitThreadCreate(KitThreadEntry entry, void* argument);
// Waits for the thread's end; the handle stays allocated.
int KitThreadJoin(KitThreadHandle* thread);
// Frees a handle whose thread has been joined; null is accepted.
void KitThreadRelease(KitThreadHandle* thread);

// ---- Clocks and local time ----------------------------------------------------

// Wall-clock time since 1970 in nanoseconds, at microsecond resolution.
int64_t KitClockNanoseconds();
// Wall-clock time since 1970 in seconds, at microsecond resolution.
double KitClockSeconds();
// Any output may be null. Code 6 when the local-time conversion fails.
int KitLocalDateTime(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                     int32_t* second);
// Local offset from UTC in seconds, east positive; 0 with code 6 on failure.
int64_t KitUtcOffset();

// ---- Platform timers ----------------------------------------------------------

// A wall-clock reading split like the system's time value.
struct KitTimeValue {
    int64_t seconds;
    int32_t microseconds;
};

// later - earlier with the microseconds normalised to 0..999999.
KitTimeValue KitTimeDifference(const KitTimeValue& later, const KitTimeValue& earlier);
// A difference in microseconds; 0 when it is negative (the clock was set back).
uint64_t KitTimeValueMicroseconds(const KitTimeValue& difference);
KitTimeValue KitCurrentTimeValue();

struct KitPlatformTimer {
    uint8_t running;
    KitTimeValue start;
    KitTimeValue stop;
    KitTimeValue elapsed;
};

// Every live timer is kept in a process-wide list; a timer pointer is valid for
// the calls below only while it is in the list (code 4 otherwise).
KitPlatformTimer* KitPlatformTimerCreate();
int KitPlatformTimerDestroy(KitPlatformTimer* timer);
int KitPlatformTimerStart(KitPlatformTimer* timer);
// Writes the microseconds since the start; code 5 when the timer is not running.
int KitPlatformTimerStop(KitPlatformTimer* timer, uint64_t* elapsedMicroseconds);
// Microseconds since the start, whether or not the timer runs.
int KitPlatformTimerElapsed(KitPlatformTimer* timer, uint64_t* elapsedMicroseconds);
// Process exit: forgets every timer and frees the list.
void KitPlatformTimerListClear();
