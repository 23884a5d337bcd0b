#include "Runtime/Scripting/ScriptingExceptions.h"

#include <cstdio>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoManager.h"

namespace
{
void RaiseFromImage(MonoImage* image, const char* nameSpace, const char* className, const char* format,
                    va_list arguments)
{
    char message[kScriptingExceptionMessageSize];
    vsnprintf(message, sizeof(message), format, arguments);
    if (image == nullptr)
        return;
    MonoException* exception = mono_exception_from_name_msg(image, nameSpace, className, message);
    if (exception != nullptr)
        mono_runtime_set_pending_exception(exception, false);
}

void RaiseCorlib(const char* nameSpace, const char* className, const char* format, va_list arguments)
{
    RaiseFromImage(mono_get_corlib(), nameSpace, className, format, arguments);
}
}

void RaiseNullException()
{
    // The runtime's own null-reference exception carries a default text; ours is empty.
    MonoException* exception = mono_exception_from_name_msg(mono_get_corlib(), "System", "NullReferenceException", "");
    mono_runtime_set_pending_exception(exception, false);
}

// The formatted raisers of the core library's exceptions differ only in the class.
#define ZORVO_DEFINE_CORLIB_RAISER(function, nameSpace, className) \
    void function(const char* format, ...)                           \
    {                                                                \
        va_list arguments;                                           \
        va_start(arguments, format);                                 \
        RaiseCorlib(nameSpace, className, format, arguments);        \
        va_end(arguments);                                           \
    }

ZORVO_DEFINE_CORLIB_RAISER(RaiseNullExceptionWithMessage, "System", "NullReferenceException")
ZORVO_DEFINE_CORLIB_RAISER(RaiseArgumentException, "System", "ArgumentException")
ZORVO_DEFINE_CORLIB_RAISER(RaiseOutOfRangeException, "System", "IndexOutOfRangeException")
ZORVO_DEFINE_CORLIB_RAISER(RaiseSecurityException, "System.Security", "SecurityException")
#undef ZORVO_DEFINE_CORLIB_RAISER

void RaiseSystemException(const char* className, const char* format, va_list arguments)
{
    RaiseCorlib("System", className, format, arguments);
}

void RaiseMonoException(const char* nameSpace, const char* className, const char* format, va_list arguments)
{
    RaiseCorlib(nameSpace, className, format, arguments);
}

void RaiseZorvoException(const char* format, ...)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoImage* engineImage = manager != nullptr ? manager->GetEngineImage() : nullptr;
    va_list arguments;
    va_start(arguments, format);
    RaiseFromImage(engineImage, "ZorvoEngine", "ZorvoException", format, arguments);
    va_end(arguments);
}
