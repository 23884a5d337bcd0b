#pragma once

// Managed exceptions raised from native code. Each sets the exception as
// pending on the calling thread and returns: the runtime throws it in the
// managed caller as soon as the internal call returns, so a body that raises
// simply returns a neutral value right after.

#include <cstdarg>

void RaiseNullException();
void RaiseNullExceptionWithMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void RaiseSystemException(const char* className, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));
void RaiseMonoException(const char* nameSpace, const char* className, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
// ZorvoEngine.ZorvoException from the engine assembly; nothing when it is not loaded.
void RaiseZorvoException(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Messages are cut to this buffer, terminator included.
constexpr int kScriptingExceptionMessageSize = 5120;
