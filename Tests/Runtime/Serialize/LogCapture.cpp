#include "Tests/Runtime/Serialize/LogCapture.h"

#include <algorithm>

#include "Runtime/Utilities/LogAssert.h"

namespace
{
std::vector<std::string> s_Messages;

void Record(const std::string& messageAndStackTrace, int, const char*, int, int, int, int)
{
    s_Messages.push_back(messageAndStackTrace);
}
}

LogCapture::LogCapture()
{
    s_Messages.clear();
    SetLogObserver(&Record);
}

LogCapture::~LogCapture()
{
    SetLogObserver(nullptr);
    s_Messages.clear();
}

const std::vector<std::string>& LogCapture::Messages() const
{
    return s_Messages;
}

size_t LogCapture::Count(const std::string& message) const
{
    // The observer sees the message followed by its (possibly empty) stack trace.
    return static_cast<size_t>(std::count_if(s_Messages.begin(), s_Messages.end(), [&](const std::string& entry) {
        return entry.compare(0, message.size(), message) == 0 &&
               (entry.size() == message.size() || entry[message.size()] == '\n');
    }));
}
