#include "Runtime/Mono/MonoUtility.h"

#include <cstdlib>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
struct StackTraceEntry
{
    std::string file;
    int line;
};

// From position: "(at ", then the next ':'; the position moves to the ':'.
bool ExtractNextStackTraceLocation(const std::string& text, size_t& position, StackTraceEntry& entry)
{
    const size_t at = text.find("(at ", position);
    if (at == std::string::npos)
        return false;
    const size_t colon = text.find(':', at + 4);
    if (colon == std::string::npos)
        return false;
    entry.file = text.substr(at + 4, colon - (at + 4));
    BackslashesToSlashes(entry.file);
    entry.line = std::atoi(text.c_str() + colon + 1);
    position = colon;
    return true;
}

bool IsProjectRelativePath(const std::string& path)
{
    const std::string& baseFolder = GetBaseFolder();
    if (!baseFolder.empty() && path.compare(0, baseFolder.size(), baseFolder) == 0)
        return true;
    return !PathIsAbsolute(path);
}
}

void ExtractStackTraceLocation(const std::string& stackTrace, int& line, std::string& file)
{
    file.clear();
    line = -1;
    size_t position = 0;
    StackTraceEntry first;
    if (!ExtractNextStackTraceLocation(stackTrace, position, first))
        return;
    file = first.file;
    line = first.line;
    if (IsProjectRelativePath(first.file))
        return;
    StackTraceEntry next;
    while (ExtractNextStackTraceLocation(stackTrace, position, next))
    {
        if (!PathIsAbsolute(next.file))
        {
            file = next.file;
            line = next.line;
            return;
        }
    }
}

void PostprocessScriptingStackTrace(const std::string& stackTrace, std::string& output)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return;
    MonoMethod* postprocess = manager->GetCommonClasses().GetMethod(kCommonPostprocessStacktrace);
    if (postprocess == nullptr)
        return;
    MonoBoolean strip = true;
    void* arguments[] = {CppStringToScripting(stackTrace.c_str()), &strip};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(postprocess, nullptr, arguments, &exception);
    if (exception != nullptr)
    {
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    output = ScriptingStringToCpp(reinterpret_cast<MonoString*>(result));
}

void LogScriptThreadException(MonoObject* exception)
{
    LogException(exception, 0, "An exception ended a script thread: ");
}

void LogException(MonoException* exception, int contextInstanceID, const std::string& prefix)
{
    MonoString* message = nullptr;
    MonoString* rawStackTrace = nullptr;
    MonoManager* manager = GetMonoManagerPtr();
    MonoMethod* extract =
        manager != nullptr ? manager->GetCommonClasses().GetMethod(kCommonExtractStringFromExceptionInternal) : nullptr;
    if (extract != nullptr)
    {
        void* arguments[] = {exception, &message, &rawStackTrace};
        MonoObject* secondException = nullptr;
        mono_runtime_invoke(extract, nullptr, arguments, &secondException);
        if (secondException != nullptr)
        {
            const char* className = mono_class_get_name(mono_object_get_class(secondException));
            ErrorString(std::string("Couldn't extract exception string from exception (another exception of class '") +
                        className + "' was thrown while processing the stack trace)");
            return;
        }
    }

    std::string text = ScriptingStringToCpp(message);
    if (!prefix.empty())
        text = prefix + text;
    const std::string stackTrace = ScriptingStringToCpp(rawStackTrace);
    std::string processed;
    std::string file;
    int line = -1;
    if (!stackTrace.empty())
    {
        PostprocessScriptingStackTrace(stackTrace, processed);
        ExtractStackTraceLocation(processed, line, file);
    }
    ReportMessageCore(text.c_str(), processed.c_str(), stackTrace.c_str(), 0, file.c_str(), line,
                      kLogFlagScriptException, contextInstanceID, 0);
}
