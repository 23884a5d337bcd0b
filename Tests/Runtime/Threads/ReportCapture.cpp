#include "Tests/Runtime/Threads/ReportCapture.h"

#include <algorithm>
#include <mutex>

#include "Runtime/Utilities/LogAssert.h"

namespace
{
std::mutex s_MessagesMutex;
std::vector<std::string> s_Messages;

void CollectMessage(const std::string& message, const std::string&, int)
{
    std::lock_guard<std::mutex> lock(s_MessagesMutex);
    s_Messages.push_back(message);
}
}

ReportCapture::ReportCapture()
{
    {
        std::lock_guard<std::mutex> lock(s_MessagesMutex);
        s_Messages.clear();
    }
    SetLogCallback(CollectMessage, true);
}

ReportCapture::~ReportCapture()
{
    SetLogCallback(nullptr, false);
}

std::vector<std::string> ReportCapture::Messages() const
{
    std::lock_guard<std::mutex> lock(s_MessagesMutex);
    return s_Messages;
}

bool ReportCapture::Contains(const std::string& message) const
{
    const std::vector<std::string> messages = Messages();
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}
