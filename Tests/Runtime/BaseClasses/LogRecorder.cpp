#include "Tests/Runtime/BaseClasses/LogRecorder.h"

#include "Runtime/Utilities/LogAssert.h"

namespace
{
std::vector<RecordedLog> s_Logs;

void Record(const std::string& message, int, const char* file, int line, int mode, int instanceID, int)
{
    // The reporter appends the stack trace after a line break.
    s_Logs.push_back(RecordedLog{message.substr(0, message.find('\n')), file, mode, instanceID, line});
}
}

LogRecorder::LogRecorder()
{
    s_Logs.clear();
    SetLogObserver(Record);
}

LogRecorder::~LogRecorder()
{
    SetLogObserver(nullptr);
    s_Logs.clear();
}

const std::vector<RecordedLog>& LogRecorder::Logs() const
{
    return s_Logs;
}

std::vector<RecordedLog> LogRecorder::WithMessage(const std::string& message) const
{
    std::vector<RecordedLog> found;
    for (const RecordedLog& log : s_Logs)
    {
        if (log.message == message)
            found.push_back(log);
    }
    return found;
}
