#include "Tests/Support/LogRecorder.h"

#include <algorithm>
#include <mutex>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Guards the recorders and what they hold: worker threads report too.
std::mutex s_Mutex;
// The latest recorder; each one links to the one alive before it.
LogRecorder* s_Latest = nullptr;

bool HasMessage(const RecordedLog& log, const std::string& message)
{
    return log.message.compare(0, message.size(), message) == 0 &&
           (log.message.size() == message.size() || log.message[message.size()] == '\n');
}
}

LogRecorder::LogRecorder()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    m_Previous = s_Latest;
    s_Latest = this;
    SetLogObserver(&RecordLog);
    SetConsoleHook(&RecordConsole);
}

LogRecorder::~LogRecorder()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_Latest = m_Previous;
    if (s_Latest != nullptr)
        return;
    SetLogObserver(nullptr);
    SetConsoleHook(nullptr);
}

void LogRecorder::RecordLog(const std::string& messageAndStackTrace, int, const char* file, int line, int mode,
                            int instanceID, int identifier)
{
    std::string message = messageAndStackTrace;
    if (!message.empty() && message.back() == '\n')
        message.pop_back();
    const RecordedLog log{message, file != nullptr ? file : "", line, mode, LogTypeFromMode(mode),
                          instanceID, identifier};
    std::lock_guard<std::mutex> lock(s_Mutex);
    for (LogRecorder* recorder = s_Latest; recorder != nullptr; recorder = recorder->m_Previous)
        recorder->m_Logs.push_back(log);
}

void LogRecorder::RecordConsole(int level, const char* format, va_list arguments)
{
    const ConsoleLine line{level, VFormat(format, arguments)};
    std::lock_guard<std::mutex> lock(s_Mutex);
    for (LogRecorder* recorder = s_Latest; recorder != nullptr; recorder = recorder->m_Previous)
        recorder->m_ConsoleLines.push_back(line);
}

std::vector<RecordedLog> LogRecorder::Logs() const
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    return m_Logs;
}

std::vector<std::string> LogRecorder::Messages(int logType) const
{
    std::vector<std::string> messages;
    for (const RecordedLog& log : Logs())
    {
        if (logType == kAnyType || log.logType == logType)
            messages.push_back(log.message);
    }
    return messages;
}

std::vector<RecordedLog> LogRecorder::WithMessage(const std::string& message) const
{
    std::vector<RecordedLog> found;
    for (const RecordedLog& log : Logs())
    {
        if (HasMessage(log, message))
            found.push_back(log);
    }
    return found;
}

size_t LogRecorder::Count(const std::string& message) const
{
    return WithMessage(message).size();
}

std::vector<RecordedLog> LogRecorder::Containing(const std::string& part) const
{
    std::vector<RecordedLog> found;
    for (const RecordedLog& log : Logs())
    {
        if (log.message.find(part) != std::string::npos)
            found.push_back(log);
    }
    return found;
}

std::vector<std::string> LogRecorder::ConsoleLines(int level) const
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    std::vector<std::string> lines;
    for (const ConsoleLine& line : m_ConsoleLines)
    {
        if (level == kAnyLevel || line.level == level)
            lines.push_back(line.text);
    }
    return lines;
}

size_t LogRecorder::CountConsole(const std::string& part, int level) const
{
    const std::vector<std::string> lines = ConsoleLines(level);
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

std::string LogRecorder::ConsoleText() const
{
    std::string text;
    for (const std::string& line : ConsoleLines())
        text += line;
    return text;
}
