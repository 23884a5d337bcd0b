#include "ZEDI/Platform/KitDebugLog.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kLineBufferSize = 1024;
constexpr const char* kLevelNames[] = {"", "ERROR", "WARNING", "DEBUG", "INFO", "VERBOSE"};

std::atomic<int32_t> g_processId{0};

// The caller's text is formatted on its own and the prefix added as data, so
// a tag can never act as a conversion.
void WriteLine(int32_t level, const char* tag, const char* format, va_list arguments)
{
    char line[kLineBufferSize];
    int used = std::snprintf(line, sizeof line, "%s/%s(%d) ", kLevelNames[level], tag, g_processId.load());
    if (used < 0) {
        return;
    }
    if (used < kLineBufferSize - 1) {
        std::vsnprintf(line + used, sizeof line - size_t(used), format, arguments);
    }
    const size_t length = std::strlen(line);
    // One entry per call; like the system log, a missing final newline is added.
    flockfile(stderr);
    std::fwrite(line, 1, length, stderr);
    if (length == 0 || line[length - 1] != '\n') {
        std::fputc('\n', stderr);
    }
    funlockfile(stderr);
    std::fflush(stderr);
}

}  // namespace

int KitLogInit()
{
    g_processId.store(static_cast<int32_t>(getpid()));
    return 0;
}

int KitPlatformLogV(int32_t level, const char* tag, const char* format, va_list arguments)
{
    if (format == nullptr || tag == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return -1;
    }
    if (level < kKitLogOff || level > kKitLogVerbose) {
        KitSetError(kKitErrorOutOfRange);
        return -1;
    }
    if (level == kKitLogOff) {
        return 0;
    }
    WriteLine(level, tag, format, arguments);
    return 0;
}

int KitPlatformLog(int32_t level, const char* tag, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = KitPlatformLogV(level, tag, format, arguments);
    va_end(arguments);
    return result;
}

void KitPlatformDebugLog(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    KitPlatformLogV(kKitLogDebug, "AR", format, arguments);
    va_end(arguments);
}
