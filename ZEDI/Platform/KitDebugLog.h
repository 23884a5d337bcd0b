#pragma once
// One line of the AR library to the system console (standard error):
// "<LEVEL>/<tag>(<pid>) <message>".

#include <cstdarg>
#include <cstdint>

enum KitDebugLogLevel : int32_t {
    kKitLogOff = 0,
    kKitLogError = 1,
    kKitLogWarning = 2,
    kKitLogDebug = 3,
    kKitLogInfo = 4,
    kKitLogVerbose = 5,
};

// Platform start-up step: remembers the process identifier; always 0.
int KitLogInit();

// Missing format or tag: code 2, -1; level above 5: code 3, -1; level 0 writes
// nothing. A line longer than 1023 characters is cut.
int KitPlatformLog(int32_t level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
int KitPlatformLogV(int32_t level, const char* tag, const char* format, va_list arguments);
// Level "DEBUG", tag "AR".
void KitPlatformDebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
