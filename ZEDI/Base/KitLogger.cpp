#include "ZEDI/Base/KitLogger.h"

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Platform/KitDebugLog.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr const char* kLogTag = "AR";

bool ErrorGate(int32_t level)
{
    return level > 0;
}

bool WarningGate(int32_t level)
{
    return level >= 2;
}

bool InfoGate(int32_t level)
{
    return level > 2;
}

}  // namespace

KitLogger* GetKitLogger()
{
    static KitLogger* logger = new KitLogger();
    return logger;
}

void KitLogTimeStamp(KitString& out)
{
    constexpr size_t kStampCapacity = 48;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        return;
    }
    char stamp[kStampCapacity];
    const size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    out.Assign(stamp, uint32_t(length));
}

void KitLogger::Error(const char* message)
{
    WritePlain(kKitLogSeverityError, ErrorGate, message);
}

void KitLogger::Warning(const char* message)
{
    WritePlain(kKitLogSeverityWarning, WarningGate, message);
}

void KitLogger::Info(const char* message)
{
    WritePlain(kKitLogSeverityInfo, InfoGate, message);
}

void KitLogger::ErrorFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteFormatted(kKitLogSeverityError, ErrorGate, format, arguments);
    va_end(arguments);
}

void KitLogger::WarningFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteFormatted(kKitLogSeverityWarning, WarningGate, format, arguments);
    va_end(arguments);
}

void KitLogger::InfoFormat(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteFormatted(kKitLogSeverityInfo, InfoGate, format, arguments);
    va_end(arguments);
}

void KitLogger::SetFlags(uint32_t mask, int on)
{
    std::lock_guard lock(mutex_);
    flags_ = on != 0 ? (flags_ | mask) : (flags_ & ~mask);
}

uint32_t KitLogger::Flags() const
{
    std::lock_guard lock(mutex_);
    return flags_;
}

void KitLogger::SetLevel(int32_t level)
{
    std::lock_guard lock(mutex_);
    level_ = level;
}

int32_t KitLogger::Level() const
{
    std::lock_guard lock(mutex_);
    return level_;
}

void KitLogger::WriteFormatted(int32_t severity, bool (*gate)(int32_t), const char* format, va_list arguments)
{
    if (format == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (!gate(level_)) {
        return;
    }
    // vsnprintf cuts a message that does not fit; nothing is written past the buffer.
    std::vsnprintf(formatBuffer_, sizeof formatBuffer_, format, arguments);
    if (!gate(level_)) {
        return;
    }
    WriteLocked(severity, formatBuffer_);
}

void KitLogger::WritePlain(int32_t severity, bool (*gate)(int32_t), const char* message)
{
    if (message == nullptr) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (!gate(level_)) {
        return;
    }
    WriteLocked(severity, message);
}

void KitLogger::Write(int32_t severity, const char* message)
{
    std::lock_guard lock(mutex_);
    WriteLocked(severity, message);
}

void KitLogger::WriteLocked(int32_t severity, const char* message)
{
    std::snprintf(messageBuffer_, sizeof messageBuffer_, "%s", message);
    const size_t length = std::strlen(messageBuffer_);
    if (length != 0 && messageBuffer_[length - 1] == '\n') {
        messageBuffer_[length - 1] = '\0';
    }
    if ((flags_ & kKitLogPlatform) == 0) {
        return;
    }
    if ((flags_ & kKitLogTimeStamp) != 0) {
        KitString stamp;
        KitLogTimeStamp(stamp);
        KitPlatformLog(severity, kLogTag, "%s: %s\n", stamp.CStr(), messageBuffer_);
    } else {
        KitPlatformLog(severity, kLogTag, "%s\n", messageBuffer_);
    }
}
