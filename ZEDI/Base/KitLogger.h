#pragma once
// The AR library's single message log. Messages pass a level gate, lose one
// trailing newline, get a time stamp and go to the platform debug log under
// the tag "AR".

#include <cstdarg>
#include <cstdint>
#include <mutex>

class KitString;

enum KitLoggerFlags : uint32_t {
    kKitLogTimeStamp = 1,    // prefix a time stamp
    kKitLogPlatform = 2,     // write to the platform debug log
};

enum KitLogSeverity : int32_t {
    kKitLogSeverityError = 1,
    kKitLogSeverityWarning = 2,
    kKitLogSeverityInfo = 4,
};

class KitLogger {
public:
    static constexpr int kBufferSize = 1024;

    void Error(const char* message);
    void Warning(const char* message);
    void Info(const char* message);
    void ErrorFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WarningFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void InfoFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Sets the mask's bits when on is non-zero, clears them otherwise.
    void SetFlags(uint32_t mask, int on);
    uint32_t Flags() const;
    void SetLevel(int32_t level);
    int32_t Level() const;

    // Writes a message that has passed its gate.
    void Write(int32_t severity, const char* message);

private:
    friend KitLogger* GetKitLogger();
    KitLogger() = default;

    void WriteFormatted(int32_t severity, bool (*gate)(int32_t), const char* format, va_list arguments);
    void WritePlain(int32_t severity, bool (*gate)(int32_t), const char* message);
    void WriteLocked(int32_t severity, const char* message);

    // Several threads log (API, capture, render, request): the buffers are shared.
    mutable std::mutex mutex_;
    char formatBuffer_[kBufferSize] = {};
    char messageBuffer_[kBufferSize] = {};
    int32_t level_ = 3;
    uint32_t flags_ = kKitLogTimeStamp;
};

// Created on first use, never destroyed.
KitLogger* GetKitLogger();

// Local time as "%Y-%m-%d %H:%M:%S"; the string is left unchanged when the
// local time cannot be obtained.
void KitLogTimeStamp(KitString& out);
