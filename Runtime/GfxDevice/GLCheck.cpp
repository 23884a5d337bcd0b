#include "Runtime/GfxDevice/GLCheck.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr unsigned kGLNoError = 0;
// glGetError keeps one flag per error kind; a broken context answering the
// same error forever must not hang the caller.
constexpr int kMaxErrorsPerCall = 8;
}

const char* GetGLErrorName(unsigned error)
{
    switch (error)
    {
        case 0x0500: return "GL_INVALID_ENUM";
        case 0x0501: return "GL_INVALID_VALUE";
        case 0x0502: return "GL_INVALID_OPERATION";
        case 0x0503: return "GL_STACK_OVERFLOW";
        case 0x0504: return "GL_STACK_UNDERFLOW";
        case 0x0505: return "GL_OUT_OF_MEMORY";
        case 0x0506: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default: return "GL_UNKNOWN_ERROR";
    }
}

int ReportPendingGLErrors(GLGetErrorFunction getError, const char* call, const char* file, int line)
{
    int count = 0;
    for (unsigned error = getError(); error != kGLNoError && count < kMaxErrorsPerCall; error = getError())
    {
        ++count;
        std::string message = FormatString("OpenGLES error 0x%04X in %s:%i", error, file, line);
        message += FormatString("\n%s: %s", GetGLErrorName(error), call);
        ReportMessageString(message, 0, file, line, kLogFlagError, 0, 0);
    }
    return count;
}
