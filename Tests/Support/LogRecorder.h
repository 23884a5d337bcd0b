#pragma once

// Records every report and console line made on any thread while alive.
// Recorders nest: each one alive sees everything.

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

struct RecordedLog
{
    // The reported text; the line break the reporter puts before the (empty)
    // stack trace is dropped.
    std::string message;
    std::string file;
    int line;
    int mode;
    // The type the scripts' log callback would be given.
    int logType;
    int instanceID;
    int identifier;
};

class LogRecorder
{
public:
    static constexpr int kAnyLevel = -1;
    static constexpr int kAnyType = -1;
    // The console level of PrintConsole, as opposed to the reporter's 0..3.
    static constexpr int kPrintLevel = 5;

    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<RecordedLog> Logs() const;
    // The messages of one LogType, or of every type.
    std::vector<std::string> Messages(int logType = kAnyType) const;
    // The entries whose message is the text, or whose first lines are.
    std::vector<RecordedLog> WithMessage(const std::string& message) const;
    size_t Count(const std::string& message) const;
    // The entries whose message contains the text anywhere.
    std::vector<RecordedLog> Containing(const std::string& part) const;

    std::vector<std::string> ConsoleLines(int level = kAnyLevel) const;
    size_t CountConsole(const std::string& part, int level = kAnyLevel) const;
    // Every console line, joined as printed.
    std::string ConsoleText() const;

private:
    struct ConsoleLine
    {
        int level;
        std::string text;
    };

    static void RecordLog(const std::string& messageAndStackTrace, int errorNumber, const char* file, int line,
                          int mode, int instanceID, int identifier);
    static void RecordConsole(int level, const char* format, va_list arguments);

    LogRecorder* m_Previous;
    std::vector<RecordedLog> m_Logs;
    std::vector<ConsoleLine> m_ConsoleLines;
};
