#pragma once

// The engine's one reporter: every log line, warning, error, failed check and
// script exception goes through ReportMessageCore, which classifies it,
// hands it to the scripts' log callback and prints it to standard output.

#include <cstdarg>
#include <string>

#include "Runtime/Utilities/Word.h"

// The scripting API's LogType enumeration; the values cross into C#.
enum LogType
{
    LogType_Error = 0,
    LogType_Assert = 1,
    LogType_Warning = 2,
    LogType_Log = 3,
    LogType_Exception = 4
};

// Mode bits the engine passes to the reporter.
enum LogMessageFlags
{
    kLogFlagError = 0x1,
    kLogFlagAssert = 0x2,
    kLogFlagLog = 0x4,
    kLogFlagGraphicsError = 0x11,
    kLogFlagAssemblyError = 0x44,
    kLogFlagWarning = 0x200,
    kLogFlagScriptClassError = 0x804,
    kLogFlagFatalError = 0x8011,
    kLogFlagScriptingError = 0x4100,
    kLogFlagScriptingWarning = 0x4200,
    kLogFlagScriptingLog = 0x4400,
    kLogFlagScriptException = 0x20104
};

LogType LogTypeFromMode(int mode);

// Always returns 0.
int ReportMessage(const char* message, int errorNumber, const char* file, int line, int mode,
                  int instanceID = 0, int identifier = 0);
int ReportMessageString(const std::string& message, int errorNumber, const char* file, int line, int mode,
                        int instanceID = 0, int identifier = 0);
inline int ReportMessage(const std::string& message, int errorNumber, const char* file, int line, int mode,
                         int instanceID = 0, int identifier = 0)
{
    return ReportMessageString(message, errorNumber, file, line, mode, instanceID, identifier);
}
// stackTrace goes to the log callback; consoleTrace (null for none) is printed after the message.
void ReportMessageCore(const char* message, const char* stackTrace, const char* consoleTrace, int errorNumber,
                       const char* file, int line, int mode, int instanceID, int identifier);

// The scripts' log callback: (message, stack trace, log type). Unless it was
// registered as thread-safe it only runs for reports made on the main thread.
typedef void (*LogCallback)(const std::string& message, const std::string& stackTrace, int logType);
void SetLogCallback(LogCallback callback, bool threadSafe);

// Records the calling thread as the main thread for the log callback's check.
void RecordMainThreadForLogCallback();

// May fill the stack-trace and console-trace texts and change file and line
// of every entry reported through ReportMessage.
typedef void (*LogEntryPreprocessor)(const char* message, std::string& stackTrace, std::string& consoleTrace,
                                     int errorNumber, std::string& file, int& line, int mode, int instanceID);
void SetLogEntryPreprocessor(LogEntryPreprocessor preprocessor);

// Listeners receive "%s\n\n" (or "%s (Error: %d)\n\n") for every entry.
typedef void (*LogListener)(const std::string& formattedEntry);
void AddLogListener(LogListener listener);
void DeleteLogListeners();

// Called after the console line with the message and stack trace joined.
typedef void (*LogObserver)(const std::string& messageAndStackTrace, int errorNumber, const char* file, int line,
                            int mode, int instanceID, int identifier);
void SetLogObserver(LogObserver observer);

// Called before every console print with the print level (0..3 from the
// reporter, 5 from PrintConsole).
typedef void (*ConsoleHook)(int level, const char* format, va_list arguments);
void SetConsoleHook(ConsoleHook hook);

// The hook that runs when the script assemblies are reloaded.
typedef void (*OptionalLogHook)(int identifier);
void SetOptionalLogHook(OptionalLogHook hook);
void CallOptionalLogHook(int identifier);

void PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleV(int level, const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));
// Prints each non-empty line of text with "%s\n".
void PrintConsoleLines(const char* text);

// Restores the reporter's process-wide state (callbacks, hooks, main thread); for tests.
void ResetLogStateForTests();

#define ZORVO_REPORT(message, mode, instanceID) ReportMessage((message), 0, __FILE__, __LINE__, (mode), (instanceID), 0)

#define ErrorString(message) ZORVO_REPORT(message, kLogFlagError, 0)
#define WarningString(message) ZORVO_REPORT(message, kLogFlagWarning, 0)
#define LogString(message) ZORVO_REPORT(message, kLogFlagLog, 0)
#define ErrorStringObject(message, instanceID) ZORVO_REPORT(message, kLogFlagError, instanceID)
#define WarningStringObject(message, instanceID) ZORVO_REPORT(message, kLogFlagWarning, instanceID)
#define LogStringObject(message, instanceID) ZORVO_REPORT(message, kLogFlagLog, instanceID)

#define ErrorStringMsg(...) ReportMessageString(FormatString(__VA_ARGS__), 0, __FILE__, __LINE__, kLogFlagError, 0, 0)
#define WarningStringMsg(...) ReportMessageString(FormatString(__VA_ARGS__), 0, __FILE__, __LINE__, kLogFlagWarning, 0, 0)
#define LogStringMsg(...) ReportMessageString(FormatString(__VA_ARGS__), 0, __FILE__, __LINE__, kLogFlagLog, 0, 0)

// Checks report and continue; they never stop the program.
#define ErrorIf(condition)                                                                  \
    do {                                                                                    \
        if (condition)                                                                      \
            ZORVO_REPORT("Error: failed condition '" #condition "'", kLogFlagError, 0);            \
    } while (0)
#define AssertIf(condition)                                                                 \
    do {                                                                                    \
        if (condition)                                                                      \
            ZORVO_REPORT("Assertion failed on expression: '" #condition "'", kLogFlagAssert, 0);   \
    } while (0)
#define Assert(condition)                                                                   \
    do {                                                                                    \
        if (!(condition))                                                                   \
            ZORVO_REPORT("Assertion failed on expression: '" #condition "'", kLogFlagAssert, 0); \
    } while (0)
#define AssertString(message) ZORVO_REPORT(message, kLogFlagAssert, 0)
