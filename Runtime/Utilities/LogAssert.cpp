#include "Runtime/Utilities/LogAssert.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/Threads/Thread.h"

namespace
{
// Written by the main thread while any thread may be reporting.
std::atomic<LogCallback> s_LogCallback{nullptr};
std::atomic<bool> s_LogCallbackIsThreadSafe{false};
bool s_HasMainThread = false;
Thread::ThreadHandle s_MainThread;

LogEntryPreprocessor s_Preprocessor = nullptr;
std::vector<LogListener>* s_Listeners = nullptr;
LogObserver s_Observer = nullptr;
ConsoleHook s_ConsoleHook = nullptr;
OptionalLogHook s_OptionalLogHook = nullptr;

// Set while the thread is inside the reporter, so a report made from the
// log callback (or anything else it calls) is dropped instead of recursing.
thread_local bool t_IsReporting = false;

bool IsMainThread()
{
    return s_HasMainThread && Thread::IsCurrentThread(s_MainThread);
}

int ConsoleLevelFromMode(int mode)
{
    if (mode & 0x404)
        return 3;
    if (mode & 0x280)
        return 2;
    if (mode & 0x2)
        return 1;
    return 0;
}

void PrintConsoleLevel(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void PrintConsoleLevel(int level, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintConsoleV(level, format, arguments);
    va_end(arguments);
}

void NotifyListeners(const char* message, int errorNumber)
{
    if (s_Listeners == nullptr || s_Listeners->empty())
        return;
    const std::string entry = errorNumber != 0 ? FormatString("%s (Error: %d)\n\n", message, errorNumber)
                                               : FormatString("%s\n\n", message);
    for (LogListener listener : *s_Listeners)
        listener(entry);
}
} // namespace

LogType LogTypeFromMode(int mode)
{
    if (mode & 0x20000)
        return LogType_Exception;
    if (mode & 0x2951)
        return LogType_Error;
    if (mode & 0x2)
        return LogType_Assert;
    if (mode & 0x1280)
        return LogType_Warning;
    return LogType_Log;
}

void ReportMessageCore(const char* message, const char* stackTrace, const char* consoleTrace, int errorNumber,
                       const char* file, int line, int mode, int instanceID, int identifier)
{
    if (t_IsReporting)
        return;
    const LogType logType = LogTypeFromMode(mode);
    t_IsReporting = true;

    const LogCallback callback = s_LogCallback.load();
    if (callback != nullptr && (s_LogCallbackIsThreadSafe.load() || IsMainThread()))
        callback(message, stackTrace, logType);

    std::string consoleText = message;
    if (consoleTrace != nullptr)
    {
        consoleText += '\n';
        consoleText += consoleTrace;
    }

    NotifyListeners(message, errorNumber);

    const bool hasLineBreak = consoleText.find('\n') != std::string::npos;
    const int level = ConsoleLevelFromMode(mode);
    const long longLine = line;
    if (errorNumber != 0)
    {
        const long longError = errorNumber;
        if (hasLineBreak)
            PrintConsoleLevel(level, "%s \n(Error: %li Filename: %s Line: %li)\n\n", consoleText.c_str(), longError,
                              file, longLine);
        else
            PrintConsoleLevel(level, "%s (Error: %li Filename: %s Line: %li)\n", consoleText.c_str(), longError, file,
                              longLine);
    }
    else
    {
        if (hasLineBreak)
            PrintConsoleLevel(level, "%s \n(Filename: %s Line: %li)\n\n", consoleText.c_str(), file, longLine);
        else
            PrintConsoleLevel(level, "%s (Filename: %s Line: %li)\n", consoleText.c_str(), file, longLine);
    }

    if (s_Observer != nullptr)
    {
        std::string observed = message;
        if (consoleTrace != nullptr)
        {
            observed += '\n';
            observed += stackTrace;
        }
        s_Observer(observed, errorNumber, file, line, mode, instanceID, identifier);
    }

    t_IsReporting = false;
}

int ReportMessage(const char* message, int errorNumber, const char* file, int line, int mode, int instanceID,
                  int identifier)
{
    std::string stackTrace;
    std::string consoleTrace;
    std::string reportedFile = file != nullptr ? file : "";
    if (s_Preprocessor != nullptr)
        s_Preprocessor(message, stackTrace, consoleTrace, errorNumber, reportedFile, line, mode, instanceID);
    ReportMessageCore(message, stackTrace.c_str(), consoleTrace.c_str(), errorNumber, reportedFile.c_str(), line,
                      mode, instanceID, identifier);
    return 0;
}

int ReportMessageString(const std::string& message, int errorNumber, const char* file, int line, int mode,
                        int instanceID, int identifier)
{
    return ReportMessage(message.c_str(), errorNumber, file, line, mode, instanceID, identifier);
}

void SetLogCallback(LogCallback callback, bool threadSafe)
{
    s_LogCallback = callback;
    s_LogCallbackIsThreadSafe = threadSafe;
}

void RecordMainThreadForLogCallback()
{
    s_MainThread = Thread::CurrentThreadHandle();
    s_HasMainThread = true;
}

void SetLogEntryPreprocessor(LogEntryPreprocessor preprocessor)
{
    s_Preprocessor = preprocessor;
}

void AddLogListener(LogListener listener)
{
    if (s_Listeners == nullptr)
        s_Listeners = new std::vector<LogListener>();
    s_Listeners->push_back(listener);
}

void DeleteLogListeners()
{
    if (s_Listeners == nullptr)
        return;
    delete s_Listeners;
    s_Listeners = nullptr;
}

void SetLogObserver(LogObserver observer)
{
    s_Observer = observer;
}

void SetConsoleHook(ConsoleHook hook)
{
    s_ConsoleHook = hook;
}

void SetOptionalLogHook(OptionalLogHook hook)
{
    s_OptionalLogHook = hook;
}

void CallOptionalLogHook(int identifier)
{
    if (s_OptionalLogHook != nullptr)
        s_OptionalLogHook(identifier);
}

void PrintConsoleV(int level, const char* format, va_list arguments)
{
    // Looked up once; a process without standard output prints nothing.
    static FILE* const s_Console = stdout;
    if (s_Console == nullptr)
        return;
    if (s_ConsoleHook != nullptr)
    {
        va_list hookArguments;
        va_copy(hookArguments, arguments);
        s_ConsoleHook(level, format, hookArguments);
        va_end(hookArguments);
    }
    vfprintf(s_Console, format, arguments);
    fflush(s_Console);
}

void PrintConsole(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    PrintConsoleV(5, format, arguments);
    va_end(arguments);
}

void PrintConsoleLines(const char* text)
{
    const char* p = text;
    while (*p == '\r' || *p == '\n')
        ++p;
    while (*p != '\0')
    {
        const size_t length = strcspn(p, "\r\n");
        const std::string line(p, length);
        PrintConsole("%s\n", line.c_str());
        p += length;
        while (*p == '\r' || *p == '\n')
            ++p;
    }
}

void ResetLogStateForTests()
{
    s_LogCallback = nullptr;
    s_LogCallbackIsThreadSafe = false;
    s_HasMainThread = false;
    s_Preprocessor = nullptr;
    DeleteLogListeners();
    s_Observer = nullptr;
    s_ConsoleHook = nullptr;
    s_OptionalLogHook = nullptr;
}
