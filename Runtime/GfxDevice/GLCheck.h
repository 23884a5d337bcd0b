#pragma once

// The check every GL call of the devices goes through. In debug builds it
// reads glGetError after the call and reports each pending error with the
// call's text, file and line; in release builds it is the bare call.

// The device's glGetError entry point.
typedef unsigned (*GLGetErrorFunction)();

// Reports every error GL has pending as "OpenGLES error 0x%04X in %s:%i"
// (error, file, line) followed by the call's text; returns how many there were.
int ReportPendingGLErrors(GLGetErrorFunction getError, const char* call, const char* file, int line);

// The symbolic name of a GL error code, or "GL_UNKNOWN_ERROR".
const char* GetGLErrorName(unsigned error);

#ifndef NDEBUG
#define GL_CHECKED_CALL(getError, call)                                   \
    do {                                                                  \
        call;                                                             \
        ReportPendingGLErrors((getError), #call, __FILE__, __LINE__);     \
    } while (0)
#else
#define GL_CHECKED_CALL(getError, call) \
    do {                                \
        call;                           \
    } while (0)
#endif
